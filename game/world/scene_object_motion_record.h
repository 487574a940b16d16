#pragma once

#include "engine/foundation/mm_mat4_f64.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// The movement state animals and creatures keep beside their scene object: where they
// were last placed, two counters and two lists of points. Props carry an empty one so that
// every dynamic object has the same shape; it is filled only by the animals' movement.
struct scene_object_motion_record
{
    mm_mat4_f64 transform;
    uint32_t counters[2] = {};
    mm_queue<mm_vec3_f64> points[2];
};
