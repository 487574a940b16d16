#pragma once

#include "engine/foundation/system/mm_log_interval.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

// What one addon's script may put into one player's update in one tick, through the API
// functions that talk to the players. Without a bound a loop well within the time limit
// queues a million events for every player: the host's memory goes by the gigabyte and every
// update outgrows its packet. The game's own rescue mission, as the journeys play it, sends a
// player at most a marker, a notification and the four removals of a mark in a tick: a
// handful of events in well under a kibibyte. The bounds leave that a wide margin, for addons
// that draw a map for a player who joins.
//
// The budget is renewed when the script manager's tick begins, so the callbacks raised
// between two ticks (a chat line, a command, a player joining) share the budget of the tick
// before them. What did not fit is dropped and told in one line a second at most, at the
// start of a tick, naming the addon by its folder path.
//
// Events that carry a state the player's copy takes whole (the money, a tile's store, a
// character's death, the ocean's wave) are not dropped, which would leave the player's world
// out of step with the host's: the addon's next one of a kind and key takes the place of its
// last in the player's update, so a loop over one leaves one event a key. Each player's table
// of keys holds max_merged_per_tick; a new key past it goes under the budget.
class c_playlist_script_event_budget
{
public:
    static constexpr uint32_t max_events_per_tick = 1024;
    static constexpr uint32_t max_bytes_per_tick = 256u << 10;
    static constexpr uint32_t max_merged_per_tick = 1024;

    // The line that tells of events dropped, once a second at most.
    mm_log_interval dropped_log;

    // Whether one API call's `events` of `bytes` (their entries in the update) for the player
    // `peer_id` still fit this tick's budget; they are counted when they do.
    bool take(uint16_t peer_id, uint32_t events, uint32_t bytes);
    // Whether they would fit, counting nothing.
    bool fits(uint16_t peer_id, uint32_t events, uint32_t bytes) const;
    // The event this addon last sent the player under the kind and key in its update of
    // `network_tick`; null when there is none.
    const void* merged(uint16_t peer_id, uint32_t network_tick, uint32_t kind, uint64_t key) const;
    // Remembers `event` as that one; false, remembering nothing, for a new key past the
    // player's room.
    bool merge(uint16_t peer_id, uint32_t network_tick, uint32_t kind, uint64_t key, const void* event);
    // A call's events that did not fit, counted for the next line.
    void drop(uint32_t events) { dropped_ += events; }
    // A new tick: every player's budget is whole again, and the dropped events are told
    // when the last line is a second old.
    void renew(const mm_string& addon_path);
    // Tells the dropped events not told yet; with `now` set, whatever the last line's age
    // (the script goes).
    void report_dropped(const mm_string& addon_path, bool now);

private:
    struct player_use
    {
        uint16_t peer_id = 0;
        uint32_t events = 0;
        uint32_t bytes = 0;
        uint32_t merged = 0;
    };
    struct merge_key
    {
        uint16_t peer_id = 0;
        uint32_t kind = 0;
        uint64_t key = 0;
        bool operator==(const merge_key&) const = default;
    };
    struct merge_key_hash
    {
        std::size_t operator()(const merge_key& k) const;
    };
    struct merged_event
    {
        uint32_t network_tick = 0;
        const void* event = nullptr;
    };
    player_use& use_of(uint16_t peer_id);
    const player_use* find_use(uint16_t peer_id) const;
    // The players the script has sent to in this tick.
    mm_queue<player_use> players_;
    std::unordered_map<merge_key, merged_event, merge_key_hash> merged_;
    uint32_t dropped_ = 0;
};
