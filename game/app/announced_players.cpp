/*
 * Finds a peer's entry by walking the list, and appends a fresh one only after that search misses,
 * so lookups here add no duplicate ids.
 */
#include "game/app/announced_players.h"

announced_player* c_announced_players::find(uint16_t peer_id) const
{
    for (announced_player* player : players)
        if (player->peer_id == peer_id)
            return player;
    return nullptr;
}

announced_player& c_announced_players::find_or_add(uint16_t peer_id)
{
    if (announced_player* player = find(peer_id))
        return *player;
    auto* added = new announced_player();
    added->peer_id = peer_id;
    players.push_back_owned(added);
    return *added;
}
