#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"

#include <cstdint>

// What the host last sent one peer about one replicated object (an animal, creature, drill
// rod or fish), and when.
struct c_motion_peer_state
{
    uint16_t peer_id = 0;
    // The network tick of the last send to this peer.
    uint32_t last_tick = 0;
    // The world transform last sent.
    mm_mat4_f64 transform;
    // The grounding last sent, in the layout of the motion record's standing-on words:
    // vehicle id, body index, then the position in that body's frame as f32 bit patterns.
    uint32_t grounding[5] = {};
};
