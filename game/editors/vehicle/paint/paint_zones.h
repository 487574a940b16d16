#pragma once

#include "engine/foundation/image/mm_color8.h"

#include <cstdint>

// The paint key colours component meshes are modelled in: a vertex near one of them takes
// the matching paint colour of its block.
constexpr mm_color8 paint_key_first{255, 125, 0, 255};
constexpr mm_color8 paint_key_second{155, 125, 0, 255};
constexpr mm_color8 paint_key_third{55, 125, 0, 255};

// Whether red, green and blue each differ from the key's by less than 3 (alpha ignored).
bool paint_color_near_key(mm_color8 color, mm_color8 key);

// Colours compared byte by byte, alpha included.
inline bool paint_colors_equal(mm_color8 a, mm_color8 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Which base colour paints a mesh texel: 1 `color_base_2`, 2 `color_base_3`, 0 `color_base`.
uint32_t paint_zone_of_texel(mm_color8 texel);

// The sign pixel (column + 9 row) under a point of its face, relative to the voxel centre
// in metres; a set bit 0 or bit 2 of the mirror flags turns x or z round.
uint32_t paint_sign_pixel(float x, float z, uint8_t mirror_flags);
