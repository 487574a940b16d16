#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"

#include <cstdint>

// A rock on the sea floor of a tile: which of the renderer's seabed rock meshes it shows (0 to
// 6 the big ones, 7 to 11 the medium ones) and where.
struct seabed_rock
{
    uint32_t kind = 0;
    mm_mat4_f64 transform;
};
