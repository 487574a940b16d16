/*
 * Checks how a packed colour and an opacity become four floats.
 */
#include "engine/ui/draw/mm_material_ui_quad.h"

#include <gtest/gtest.h>

namespace
{

TEST(ui_quad_color, the_alpha_byte_is_scaled_by_the_opacity_and_truncated)
{
    float c[4];
    ui_quad_color(0xff8040c0u, 0.5f, c);
    EXPECT_FLOAT_EQ(c[0], 192.0f / 255.0f);
    EXPECT_FLOAT_EQ(c[1], 64.0f / 255.0f);
    EXPECT_FLOAT_EQ(c[2], 128.0f / 255.0f);
    // 255 * 0.5 is 127.5, cut to 127.
    EXPECT_FLOAT_EQ(c[3], 127.0f / 255.0f);
    ui_quad_color(0x80ffffffu, 1.0f, c);
    EXPECT_FLOAT_EQ(c[3], 128.0f / 255.0f);
}

} // namespace
