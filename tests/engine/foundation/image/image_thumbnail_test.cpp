#include "engine/foundation/image/mm_image_thumbnail.h"

#include <gtest/gtest.h>

namespace
{

mm_image thumbnail_source(uint16_t width, uint16_t height)
{
    mm_image image;
    image.allocate(mm_image_format_rgba, width, height);
    // Each pixel's red is its column and green its row from the top, so what a thumbnail
    // pixel averages can be read off.
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            image.set_pixel(x, y, mm_color8{uint8_t(x), uint8_t(y), 7, 255});
    return image;
}

} // namespace

// A wide picture gives its middle square; each pixel averages the block it covers.
TEST(image_thumbnail, a_wide_picture_gives_its_middle_square_averaged)
{
    const mm_image wide = thumbnail_source(8, 4);
    mm_image out;
    ASSERT_TRUE(image_square_thumbnail(wide, 2, out));
    ASSERT_EQ(out.width, 2u);
    ASSERT_EQ(out.height, 2u);
    // The middle square is columns 2 to 5: blocks of 2 x 2, so the averages of 2 and 3 (2.5,
    // rounded up) and of 4 and 5; rows 0 and 1 at the top, 2 and 3 below.
    const struct
    {
        uint32_t x, y;
        uint8_t red, green;
    } expected[] = {{0, 0, 3, 1}, {1, 0, 5, 1}, {0, 1, 3, 3}, {1, 1, 5, 3}};
    for (const auto& e : expected)
    {
        mm_color8 c{};
        out.get_pixel(e.x, e.y, c);
        EXPECT_EQ(c.r, e.red) << e.x << ", " << e.y;
        EXPECT_EQ(c.g, e.green) << e.x << ", " << e.y;
        EXPECT_EQ(c.b, 7);
        EXPECT_EQ(c.a, 255);
    }
    // A tall picture gives its middle rows.
    ASSERT_TRUE(image_square_thumbnail(thumbnail_source(3, 9), 3, out));
    mm_color8 c{};
    out.get_pixel(0, 0, c);
    EXPECT_EQ(c.g, 3);
    EXPECT_EQ(c.r, 0);
    // From a smaller square each source pixel is repeated.
    ASSERT_TRUE(image_square_thumbnail(thumbnail_source(4, 2), 4, out));
    for (const uint32_t x : {0u, 1u, 2u, 3u})
    {
        out.get_pixel(x, 3, c);
        EXPECT_EQ(c.r, x < 2 ? 1 : 2) << x;
        EXPECT_EQ(c.g, 1) << x;
    }
}

TEST(image_thumbnail, pictures_it_cannot_make_leave_the_output_alone)
{
    mm_image out;
    out.allocate(mm_image_format_rgba, 1, 1);
    mm_image grey;
    grey.allocate(mm_image_format_grey, 8, 8);
    EXPECT_FALSE(image_square_thumbnail(grey, 2, out));
    EXPECT_FALSE(image_square_thumbnail(thumbnail_source(8, 8), 0, out));
    EXPECT_FALSE(image_square_thumbnail(mm_image{}, 2, out));
    EXPECT_EQ(out.width, 1u);
}
