#pragma once

#include "engine/net/transport/mm_network_api.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <vector>

// The peers one replication pass works for, taken from the session once per pass: the ids
// of every joined peer (whose records are kept) and the joined peers that receive motion
// states this tick (not the host's own player, and only inside a server update).
class motion_replication_peers
{
public:
    explicit motion_replication_peers(const mm_network_api& session);

    bool is_joined(uint16_t peer_id) const;

    // Removes every record whose peer is no longer joined, the others keeping their order;
    // whether any went.
    template <class record_t>
    bool purge(mm_queue<record_t>& records) const
    {
        bool removed = false;
        for (uint32_t i = 0; i < records.size();)
        {
            if (is_joined(records.get(i).peer_id))
                ++i;
            else
            {
                records.erase(i);
                removed = true;
            }
        }
        return removed;
    }

    std::vector<uint16_t> joined_ids;
    std::vector<c_network_peer*> receivers;
};

// The peer's record: the last one with its id, else a new one appended with that id.
template <class record_t>
record_t& motion_peer_record(mm_queue<record_t>& records, uint16_t peer_id)
{
    for (uint32_t i = records.size(); i-- > 0;)
        if (records.get(i).peer_id == peer_id)
            return records.get(i);
    record_t* added = records.emplace_back();
    added->peer_id = peer_id;
    return *added;
}
