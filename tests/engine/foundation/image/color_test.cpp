/*
 * Fixes how 8-bit colours are laid out in memory and how they are made from HSV, a blend, a
 * palette index or a float vector. The exact bytes matter: fractions are cut off, not rounded, and
 * out-of-range input is clamped by some conversions and wrapped by others.
 */
#include "engine/foundation/image/mm_color8.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

namespace
{

void expect_colour(const mm_color8& c, int r, int g, int b, int a)
{
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
    EXPECT_EQ(c.a, a);
}

} // namespace

TEST(color8, memory_order_is_red_green_blue_alpha)
{
    uint32_t word = 0xff0080ffu; // little-endian: red 255, green 128, blue 0, alpha 255
    expect_colour(std::bit_cast<mm_color8>(word), 255, 128, 0, 255);
}

TEST(color8, from_hsv)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Hue and saturation are clamped, not wrapped: hue -0.5 gives red, where wrapping would give
    // cyan, and a NaN hue also gives red. Half brightness is 127.5, cut to 127.
    struct
    {
        float h, s, v;
        int r, g, b;
    } cases[] = {
        {0.0f, 1.0f, 1.0f, 255, 0, 0},
        {1.0f, 1.0f, 1.0f, 255, 0, 0},
        {1.0f / 3.0f, 1.0f, 1.0f, 0, 255, 0},
        {2.0f / 3.0f, 1.0f, 1.0f, 0, 0, 255},
        {0.5f, 1.0f, 0.5f, 0, 127, 127},
        {0.25f, 0.0f, 0.6f, 153, 153, 153},
        {-0.5f, 1.0f, 1.0f, 255, 0, 0},
        {0.0f, 2.0f, 1.0f, 255, 0, 0},
        {nan, 1.0f, 1.0f, 255, 0, 0},
        {0.1f, 1.0f, 1.0f, 255, 152, 0},
        {0.75f, 1.0f, 1.0f, 127, 0, 255},
        {0.9f, 1.0f, 1.0f, 255, 0, 153},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.h << " " << c.s << " " << c.v);
        mm_color8 out;
        expect_colour(math_color8_from_hsv(out, c.h, c.s, c.v), c.r, c.g, c.b, 255);
    }
}

TEST(color8, lerp_palette_and_from_vec3)
{
    mm_color8 out;
    // The scaled difference is cut towards zero before it is added to the start: 0 + 127 = 127,
    // but 255 - 127 = 128.
    expect_colour(math_color8_lerp({0, 255, 10, 200}, {255, 0, 10, 100}, 0.5f, out), 127, 128, 10, 150);
    expect_colour(math_color8_lerp({1, 2, 3, 4}, {9, 8, 7, 6}, 0.0f, out), 1, 2, 3, 4);
    expect_colour(math_color8_lerp({1, 2, 3, 4}, {9, 8, 7, 6}, 1.0f, out), 9, 8, 7, 6);
    // Outside [0, 1] the channel keeps the low 8 bits of the sum.
    expect_colour(math_color8_lerp({200, 0, 0, 0}, {250, 0, 0, 0}, 2.0f, out), 44, 0, 0, 0);

    expect_colour(math_color8_from_palette(out, 12), 41, 173, 255, 255);
    expect_colour(math_color8_from_palette(out, 16), 255, 241, 232, 255);
    expect_colour(math_color8_from_palette(out, 31), 255, 204, 170, 255);

    expect_colour(math_color8_from_vec3(out, {1.0f, 0.5f, 0.0f}), 255, 127, 0, 255);
    // Nothing is clamped here: 2.0 becomes 510 and -0.01 becomes -2, and both leave 254 in the low
    // 8 bits.
    expect_colour(math_color8_from_vec3(out, {2.0f, -0.01f, 0.999f}), 254, 254, 254, 255);
}
