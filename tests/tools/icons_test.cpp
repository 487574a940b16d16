#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_texture_data.h"

#include <gtest/gtest.h>

namespace
{

// The overlay's sprite sheet made at build time: each sprite's rectangle (y counted from
// the bottom row, as texture coordinates run) holds its image, and texels between sprites
// stay clear.
TEST(overlay_icons, every_sprite_sits_inside_its_rectangle)
{
    mm_file_system files;
    mm_texture_data icons;
    ASSERT_FALSE(icons.load(files, mm_file_path(mm_file_root_system, "icons.txtr")));
    ASSERT_EQ(icons.kind, mm_texture_kind_rgba8);
    ASSERT_EQ(icons.width, 64);
    const uint8_t* texels = icons.levels.get(0).data;
    auto alpha = [&](uint32_t x, uint32_t y) { return texels[(y * 64 + x) * 4 + 3]; };

    struct sprite
    {
        uint32_t x0, x1, y0, y1;
    };
    const sprite sprites[] = {{1, 51, 1, 16}, {23, 32, 17, 26}, {11, 22, 17, 26}, {1, 10, 17, 26}};
    for (const sprite& s : sprites)
    {
        uint32_t cx = (s.x0 + s.x1) / 2, cy = (s.y0 + s.y1) / 2;
        EXPECT_EQ(alpha(cx, cy), 255) << s.x0 << "," << s.y0;
        EXPECT_EQ(alpha(cx, s.y1), 0) << "above " << s.x0 << "," << s.y0;
    }
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(40, 40), 0);
}

} // namespace
