#pragma once

#include "engine/foundation/mm_mat4_f64.h"
#include "game/data/motion_state_buffer.h"

#include <cstdint>

// The replicated motion that animals, creatures, fish and props keep beside their scene
// object: where they were last placed and the snapshots the host sent. Props carry one so
// that every dynamic object has the same shape.
struct scene_object_motion_record
{
    uint32_t flags = 0;
    mm_mat4_f64 transform;
    uint32_t words[5] = {};
    // Filled by the snapshot appliers, newest tick last.
    motion_state_buffer snapshots;
    // Kept free for the interpolation code that plays the snapshots back.
    motion_state_buffer played;
    uint32_t last_tick = 0;

    // Identity transform, zero words and empty queues.
    void construct();
    // Frees both queues; the record may be constructed again.
    void clear();
};
