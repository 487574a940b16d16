#include "game/world/addons/c_playlist_script_event_budget.h"

#include "engine/foundation/system/mm_log_output.h"

#include <cstdio>

bool c_playlist_script_event_budget::take(uint16_t peer_id, uint32_t events, uint32_t bytes)
{
    player_use* use = nullptr;
    for (player_use& entry : players_)
        if (entry.peer_id == peer_id)
            use = &entry;
    if (use == nullptr)
    {
        use = players_.emplace_back();
        use->peer_id = peer_id;
    }
    if (events > max_events_per_tick - use->events || bytes > max_bytes_per_tick - use->bytes)
        return false;
    use->events += events;
    use->bytes += bytes;
    return true;
}

void c_playlist_script_event_budget::renew(const mm_string& addon_path)
{
    players_.clear();
    report_dropped(addon_path, false);
}

void c_playlist_script_event_budget::report_dropped(const mm_string& addon_path, bool now)
{
    if (dropped_ == 0)
        return;
    uint32_t reports = 0;
    if (!dropped_log.pass(reports) && !now)
        return;
    char line[512];
    const char* path = addon_path.c_str();
    std::snprintf(line, sizeof line,
                  "addon %.300s: %u events for the players dropped, past %u events or %u KiB a player in a tick",
                  path != nullptr ? path : "", unsigned(dropped_), unsigned(max_events_per_tick),
                  unsigned(max_bytes_per_tick >> 10));
    log_output_write(log_level_file, line);
    dropped_ = 0;
}
