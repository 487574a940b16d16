#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"

#include <cstdint>

// What the host last sent one peer about one vehicle body or wheel head, and when it looks
// at it again for that peer.
struct c_vehicle_body_peer_state
{
    // The main body's world transform; any other body's or wheel's relative to the main body.
    mm_mat4_f64 transform;
    uint16_t peer_id = 0;
    // The network tick from which the vehicle is evaluated again for this peer.
    uint32_t next_tick = 0;
    // The update interval in ticks in force since the last send.
    uint32_t interval = 0;
};
