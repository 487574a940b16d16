#pragma once

#include "engine/foundation/system/mm_log_interval.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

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
class c_playlist_script_event_budget
{
public:
    static constexpr uint32_t max_events_per_tick = 1024;
    static constexpr uint32_t max_bytes_per_tick = 256u << 10;

    // The line that tells of events dropped, once a second at most.
    mm_log_interval dropped_log;

    // Whether one API call's `events` of `bytes` (their entries in the update) for the player
    // `peer_id` still fit this tick's budget; they are counted when they do.
    bool take(uint16_t peer_id, uint32_t events, uint32_t bytes);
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
    };
    // The players the script has sent to in this tick.
    mm_queue<player_use> players_;
    uint32_t dropped_ = 0;
};
