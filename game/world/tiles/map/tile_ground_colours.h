#pragma once

// The ground colours the tiles' terrain is painted with, held once for the world generator
// that paints them and the tile editor's map bake that traces them back into map layers.

#include <cstdint>

// A ground colour and the brightness shift painted over it: at each vertex the generator
// adds one amount of up to `shade` to red, green and blue alike, each clamped to 0..255.
struct tile_ground_colour
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t shade = 0;

    // Opaque RGBA8, red in the lowest byte.
    constexpr uint32_t word() const
    {
        return 0xff000000u | uint32_t(b) << 16 | uint32_t(g) << 8 | uint32_t(r);
    }
};

// The generator's single shift: three times its colour noise, rounded. That noise is a mean
// of gradient noise below 3 * sqrt(2) in size, doubled, so the shift never passes 25.
constexpr uint8_t tile_ground_shade_step = 25;

constexpr tile_ground_colour tile_ground_sand{137, 118, 51, tile_ground_shade_step};
constexpr tile_ground_colour tile_ground_grass{54, 64, 7, tile_ground_shade_step};
constexpr tile_ground_colour tile_ground_arid_rock{36, 29, 25, tile_ground_shade_step};
constexpr tile_ground_colour tile_ground_snow{250, 250, 250, tile_ground_shade_step};
// Arid sand, the red-rock gravel bands and the grey rock of the other lands carry twice the
// shift.
constexpr tile_ground_colour tile_ground_arid_sand{190, 145, 98, 2 * tile_ground_shade_step};
constexpr tile_ground_colour tile_ground_gravel_light{155, 74, 34, 2 * tile_ground_shade_step};
constexpr tile_ground_colour tile_ground_gravel_dark{108, 18, 9, 2 * tile_ground_shade_step};
constexpr tile_ground_colour tile_ground_rock{104, 100, 94, 2 * tile_ground_shade_step};

// Half the width of a contour line of the map, in metres.
constexpr float tile_map_contour_half_width = 0.8f;
