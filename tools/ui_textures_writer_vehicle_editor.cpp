// The vehicle editor's pictures for ui_textures_writer: the backdrop its thumbnails are drawn
// over, a dark blue-grey with a faint grid of voxel cells.

#include "tools/tool_png.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t backdrop_side = 512;
// 16 cells across.
constexpr uint32_t backdrop_cell = 32;
constexpr uint8_t backdrop_color[3] = {38, 44, 54};
constexpr uint8_t backdrop_line[3] = {52, 60, 72};

std::vector<uint8_t> thumbnail_backdrop()
{
    std::vector<uint8_t> rgba(std::size_t(backdrop_side) * backdrop_side * 4);
    for (uint32_t y = 0; y < backdrop_side; ++y)
        for (uint32_t x = 0; x < backdrop_side; ++x)
        {
            const bool line = x % backdrop_cell == 0 || y % backdrop_cell == 0;
            uint8_t* p = &rgba[(std::size_t(y) * backdrop_side + x) * 4];
            const uint8_t* color = line ? backdrop_line : backdrop_color;
            p[0] = color[0];
            p[1] = color[1];
            p[2] = color[2];
            p[3] = 255;
        }
    return rgba;
}

// The microcontroller picture's backdrop: a dark slate gradient, lighter at the top, with a
// faint grid of 16 cells; the corners are cut round and left transparent.
constexpr float slate_top[3] = {58, 64, 72};
constexpr float slate_bottom[3] = {26, 30, 36};
constexpr float slate_line_lift = 10.0f;
constexpr float slate_corner = 48.0f;

std::vector<uint8_t> microcontroller_backdrop()
{
    std::vector<uint8_t> rgba(std::size_t(backdrop_side) * backdrop_side * 4);
    const float side = float(backdrop_side);
    for (uint32_t y = 0; y < backdrop_side; ++y)
        for (uint32_t x = 0; x < backdrop_side; ++x)
        {
            uint8_t* p = &rgba[(std::size_t(y) * backdrop_side + x) * 4];
            // Distance into the nearest corner's square, measured from its rounding centre.
            const float cx = std::min(float(x) + 0.5f, side - float(x) - 0.5f);
            const float cy = std::min(float(y) + 0.5f, side - float(y) - 0.5f);
            const float dx = slate_corner - cx, dy = slate_corner - cy;
            if (dx > 0.0f && dy > 0.0f && dx * dx + dy * dy > slate_corner * slate_corner)
                continue;
            const float t = float(y) / (side - 1.0f);
            const bool grid = x % backdrop_cell == 0 || y % backdrop_cell == 0;
            for (int c = 0; c < 3; ++c)
                p[c] = uint8_t(slate_top[c] + (slate_bottom[c] - slate_top[c]) * t + (grid ? slate_line_lift : 0.0f));
            p[3] = 255;
        }
    return rgba;
}
}

// 0 when written, 1 when the file could not be; -1 for a name that is not one of these.
int write_vehicle_editor_picture(const char* name, const std::string& png)
{
    if (std::strcmp(name, "vehicle_thumbnail") == 0)
        return tool_write_png("ui_textures_writer", png, microcontroller_backdrop(), backdrop_side, backdrop_side) ? 0
                                                                                                                 : 1;
    if (std::strcmp(name, "vehicle_thumbnail_advanced") != 0)
        return -1;
    return tool_write_png("ui_textures_writer", png, thumbnail_backdrop(), backdrop_side, backdrop_side) ? 0 : 1;
}
