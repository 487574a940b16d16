#include "game/editors/vehicle/paint/paint_zones.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

bool paint_color_near_key(mm_color8 color, mm_color8 key)
{
    return std::abs(int32_t(color.r) - int32_t(key.r)) < 3 && std::abs(int32_t(color.g) - int32_t(key.g)) < 3 &&
           std::abs(int32_t(color.b) - int32_t(key.b)) < 3;
}

uint32_t paint_zone_of_texel(mm_color8 texel)
{
    if (paint_color_near_key(texel, paint_key_second))
        return 1;
    if (paint_color_near_key(texel, paint_key_third))
        return 2;
    return 0;
}

uint32_t paint_sign_pixel(float x, float z, uint8_t mirror_flags)
{
    // 36 pixels to the metre: nine across the quarter-metre face.
    const float sx = (mirror_flags & 1) != 0 ? -1.0f : 1.0f;
    const float sz = (mirror_flags & 4) != 0 ? -1.0f : 1.0f;
    const auto cell = [](float v) {
        const float f = std::floor(36.0f * (v + 0.125f));
        // A NaN from a degenerate hit lands on the first pixel.
        return f >= 0.0f ? uint32_t(std::min(f, 8.0f)) : 0u;
    };
    return cell(sx * x) + 9 * cell(sz * z);
}
