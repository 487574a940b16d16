#pragma once

#include "engine/foundation/image/mm_image.h"

#include <cstdint>
#include <vector>

// A 1024 x 1024 map picture of noise: in nine of ten cells of an 8 px grid a red square of
// 5 to 7 px at random, on black. Thousands of small regions, each just long enough to be
// kept as a loop, whose outlines together pass a map layer's list limit.
inline mm_image map_noise_picture()
{
    uint32_t seed = 12345;
    std::vector<uint8_t> sides(128 * 128);
    for (uint8_t& side : sides)
    {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t r = seed >> 16;
        side = r % 10u < 9u ? uint8_t(5 + (r / 10u) % 3u) : 0;
    }
    mm_image image;
    image.allocate(mm_image_format_rgba, 1024, 1024);
    image.fill({0, 0, 0, 255});
    for (uint32_t y = 0; y < 1024; ++y)
        for (uint32_t x = 0; x < 1024; ++x)
        {
            const uint8_t side = sides[size_t(y / 8) * 128 + size_t(x / 8)];
            if (x % 8 < side && y % 8 < side)
                image.set_pixel(x, y, {255, 0, 0, 255});
        }
    return image;
}
