// The vehicle editor's pictures for ui_textures_writer: the backdrop its thumbnails are drawn
// over, a dark blue-grey with a faint grid of voxel cells.

#include "tools/tool_png.h"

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
}

// 0 when written, 1 when the file could not be; -1 for a name that is not one of these.
int write_vehicle_editor_picture(const char* name, const std::string& png)
{
    if (std::strcmp(name, "vehicle_thumbnail_advanced") != 0)
        return -1;
    return tool_write_png("ui_textures_writer", png, thumbnail_backdrop(), backdrop_side, backdrop_side) ? 0 : 1;
}
