#pragma once

#include "engine/foundation/mm_mat4_f64.h"
#include "engine/foundation/mm_string.h"
#include "engine/foundation/mm_vec_int.h"

#include <cstdint>

struct c_playlist_location;

// Where one placement of an addon location went: its cell and the cell's world transform.
struct addon_location_placement
{
    c_playlist_location* location = nullptr;
    mm_string playlist_path;
    uint32_t playlist_index = 0;
    mm_vec2_s32 cell{};
    mm_mat4_f64 transform;
};
