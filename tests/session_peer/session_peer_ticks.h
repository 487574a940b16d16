#pragma once

// The session ticks' record: "ticks.txt" (each vehicle's main body at every network tick and
// the drops a host's player is told of) and what the steps read of it on the main thread.
#include "engine/foundation/math/mm_vec3_f64.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>

class c_application_data;
class c_application_state_game;

namespace session_peer
{

// What the session ticks saw, written on the logic thread and read by the frame observer.
struct tick_record
{
    std::FILE* file = nullptr;
    uint32_t last_tick = 0;
    bool written = false;
    // The newest vehicle's main body over the last ticks (on a client once it moved).
    uint32_t watched_vehicle = 0;
    std::deque<mm_vec3_f64> recent;
    std::atomic<bool> vehicle_moved{false};
    std::atomic<bool> vehicle_at_rest{false};
    // A drop of another player told to this host's own player: its peer and reason.
    std::atomic<int32_t> drop_reason{-1};
    std::atomic<uint32_t> drop_peer{0};
    std::atomic<uint32_t> network_tick{0};
    // On a client, per vehicle, the stamps of the main body's last two motion states (the
    // earlier 0 until a second one came).
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> stamps;
    // The benchmark's picture: wanted once the simulation shows; the world is then set to a
    // fixed ocean time and hour and held (1 while the tick that applies them runs, 2 held).
    std::atomic<bool> hold_wanted{false};
    std::atomic<int> hold_step{0};
    // The network ticks at whose end the player's own character held the forward control, as
    // the world read its input: how long W was held, whatever the frames took.
    std::atomic<uint32_t> forward_ticks{0};
};

extern tick_record ticks;

// Called at the end of every session tick under the logic lock: one line for a tick that
// moved on while vehicles exist, and the rest check of the newest vehicle.
void observe_tick(c_application_state_game& game, c_application_data& data);

} // namespace session_peer
