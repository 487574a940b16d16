/*
 * Limits what a script may put into each player's update during a tick. take charges events and
 * bytes against a player's record, while merge and merged remember events by player, kind and key
 * so that a later one can find the earlier. renew empties both for the next tick, and
 * report_dropped logs the count of dropped events.
 */
#include "game/world/addons/c_playlist_script_event_budget.h"

#include "engine/foundation/system/mm_log_output.h"
#include "engine/foundation/text/mm_log_text.h"

#include <cstdio>
#include <functional>

const c_playlist_script_event_budget::player_use* c_playlist_script_event_budget::find_use(uint16_t peer_id) const
{
    for (const player_use& entry : players_)
        if (entry.peer_id == peer_id)
            return &entry;
    return nullptr;
}

// Adds a record on first use. fits looks through find_use instead, so merely asking adds nothing.
c_playlist_script_event_budget::player_use& c_playlist_script_event_budget::use_of(uint16_t peer_id)
{
    for (player_use& entry : players_)
        if (entry.peer_id == peer_id)
            return entry;
    player_use* use = players_.emplace_back();
    use->peer_id = peer_id;
    return *use;
}

bool c_playlist_script_event_budget::fits(uint16_t peer_id, uint32_t events, uint32_t bytes) const
{
    const player_use* use = find_use(peer_id);
    const player_use none;
    if (use == nullptr)
        use = &none;
    // Subtracting from the limit keeps a huge request from overflowing a sum. It relies on the use
    // never passing the limit, which take ensures by checking first. With 90 used of a limit of
    // 100, 10 more fit and 11 do not.
    return events <= max_events_per_tick - use->events && bytes <= max_bytes_per_tick - use->bytes;
}

bool c_playlist_script_event_budget::take(uint16_t peer_id, uint32_t events, uint32_t bytes)
{
    if (!fits(peer_id, events, bytes))
        return false;
    player_use& use = use_of(peer_id);
    use.events += events;
    use.bytes += bytes;
    return true;
}

std::size_t c_playlist_script_event_budget::merge_key_hash::operator()(const merge_key& k) const
{
    // The shift leaves the low 16 bits to the peer id: kind 2 and peer 5 give 131077.
    return std::hash<uint64_t>()(k.key * 0x9E3779B97F4A7C15ull ^ (uint64_t(k.kind) << 16 | k.peer_id));
}

const void* c_playlist_script_event_budget::merged(uint16_t peer_id, uint32_t network_tick, uint32_t kind,
                                                   uint64_t key) const
{
    const auto found = merged_.find({peer_id, kind, key});
    // An entry of another network tick counts as absent, so its old event pointer is not handed
    // out.
    return found != merged_.end() && found->second.network_tick == network_tick ? found->second.event : nullptr;
}

bool c_playlist_script_event_budget::merge(uint16_t peer_id, uint32_t network_tick, uint32_t kind, uint64_t key,
                                           const void* event)
{
    const merge_key k{peer_id, kind, key};
    if (const auto found = merged_.find(k); found != merged_.end())
    {
        // Replacing a known key costs nothing and works even for a player at the merge limit; a
        // new key there is refused and not stored.
        found->second = {network_tick, event};
        return true;
    }
    player_use& use = use_of(peer_id);
    if (use.merged >= max_merged_per_tick)
        return false;
    ++use.merged;
    merged_.emplace(k, merged_event{network_tick, event});
    return true;
}

void c_playlist_script_event_budget::renew(const mm_string& addon_path)
{
    // Both are cleared together, as each player's merged count stands for entries in merged_. The
    // dropped count carries over until it is logged.
    players_.clear();
    merged_.clear();
    report_dropped(addon_path, false);
}

void c_playlist_script_event_budget::report_dropped(const mm_string& addon_path, bool now)
{
    if (dropped_ == 0)
        return;
    uint32_t reports = 0;
    // A line held back keeps the count: 7 dropped now and 3 later are told as 10.
    if (!dropped_log.pass(reports) && !now)
        return;
    char line[512];
    // Capping the path at 300 characters leaves room in the buffer for the numbers after it.
    std::snprintf(line, sizeof line,
                  "addon %.300s: %u events for the players dropped, past %u events or %u KiB a player in a tick",
                  log_text_escaped(addon_path).c_str(), unsigned(dropped_), unsigned(max_events_per_tick),
                  unsigned(max_bytes_per_tick >> 10));
    log_output_write(log_level_file, line);
    dropped_ = 0;
}
