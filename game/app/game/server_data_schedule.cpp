#include "game/app/game/server_data_schedule.h"

bool server_data_schedule::due(uint64_t now_ns, uint32_t players) const
{
    // A clock that stepped back counts as time gone by rather than stalling the data.
    return !sent || players != sent_players || now_ns < sent_ns || now_ns - sent_ns >= interval_ns;
}

void server_data_schedule::published(uint64_t now_ns, uint32_t players)
{
    sent = true;
    sent_ns = now_ns;
    sent_players = players;
}
