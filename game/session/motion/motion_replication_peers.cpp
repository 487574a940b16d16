/*
 * Sorts a session's joined peers once, at construction, into the ids of all of them and the peers
 * that can be sent to.
 */
#include "game/session/motion/motion_replication_peers.h"

#include <algorithm>

motion_replication_peers::motion_replication_peers(const mm_network_api& session)
{
    joined_ids.reserve(session.joined_peers.size());
    for (c_network_peer* peer : session.joined_peers)
    {
        // Recorded before the filter, so a local peer still counts as joined.
        joined_ids.push_back(peer->peer_id);
        if (!peer->is_local && peer->current_update != nullptr)
            receivers.push_back(peer);
    }
}

bool motion_replication_peers::is_joined(uint16_t peer_id) const
{
    return std::find(joined_ids.begin(), joined_ids.end(), peer_id) != joined_ids.end();
}
