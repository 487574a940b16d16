#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// A placed item of a tile's definition as the tile keeps it: its world transform (the tile's
// times the item's own), a second transform, two words and its name.
struct tile_placement_record
{
    tile_placement_record() { name.reserve(32); }

    mm_mat4_f64 transform;
    mm_mat4_f64 second_transform;
    uint32_t first_word = 0;
    uint32_t second_word = 0;
    mm_string name;
};
