#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// One scripted map object as the logic saw it at a tick, for its marker in the 3D view: the
// object's marker kind, its label and where it stood.
struct hud_marker_entry
{
    int32_t kind = 0;
    mm_string label;
    mm_vec3_f64 position{};
};
