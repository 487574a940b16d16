#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"

#include <cstdint>

// A school of herring as the renderer draws it: one skinned school mesh at the school's
// transform, posed at a frame of the herring rig's first clip. Nothing in the world moves
// schools yet; the renderer draws whichever the world lists.
struct herring_school
{
    mm_mat4_f64 transform;
    uint16_t frame = 0;
};
