/*
 * Checks the in-memory image by itself: how allocate sizes rows and storage, where a pixel lands
 * in the bytes, and what each format gives back. Rows are padded to four bytes and stored
 * bottom-up, so expected offsets follow from the stride. Pixels outside the image and rows too
 * wide for the stride mark the edges, where earlier contents must stay or the image must end up
 * without storage.
 */
#include "engine/foundation/mm_image.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

bool same(const mm_color8& a, const mm_color8& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(image, stride_pads_rows_to_four_bytes)
{
    struct
    {
        int32_t format;
        uint16_t width;
        uint16_t stride;
    } cases[] = {
        {mm_image_format_grey8, 5, 8}, {mm_image_format_rgb8, 5, 16}, {mm_image_format_rgba8, 5, 20},
        {mm_image_format_grey8, 0, 0}, {mm_image_format_rgb8, 1, 4},
    };
    // For example, 5 RGB pixels take 15 bytes and are padded to 16, while a width of 0 gives a
    // stride of 0 and no storage.
    for (const auto& c : cases)
    {
        mm_image image;
        image.allocate(c.format, c.width, 3);
        EXPECT_EQ(image.stride, c.stride) << c.format << " " << c.width;
        EXPECT_EQ(image.pixels.size, 3u * c.stride);
    }
}

TEST(image, storage_is_kept_while_its_byte_size_is_unchanged)
{
    mm_image image;
    image.allocate(mm_image_format_grey8, 5, 3);
    const uint8_t* first = image.pixels.data;
    image.pixels.data[0] = 77;
    image.allocate(mm_image_format_grey8, 5, 3);
    EXPECT_EQ(image.pixels.data, first);
    // Width 6 pads to a stride of 8 just as 5 does, so 24 bytes are still enough and the old
    // contents stay. Width 9 needs a stride of 12, so 36 bytes.
    image.allocate(mm_image_format_grey8, 6, 3);
    EXPECT_EQ(image.pixels.data, first);
    EXPECT_EQ(image.pixels.data[0], 77);
    image.allocate(mm_image_format_grey8, 9, 3);
    EXPECT_EQ(image.pixels.size, 36u);
    EXPECT_EQ(image.width, 9);
}

TEST(image, other_formats_change_only_format_and_size)
{
    mm_image image;
    image.allocate(mm_image_format_rgb8, 4, 4);
    // Stride and storage stay those of the 4 x 4 RGB image: 4 * 3 = 12 bytes a row, 48 in all.
    image.allocate(7, 2, 2);
    EXPECT_EQ(image.format, 7);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.stride, 12);
    EXPECT_EQ(image.pixels.size, 48u);

    mm_color8 out{1, 2, 3, 4};
    // With a format it can't read, get_pixel leaves the output alone.
    image.get_pixel(0, 0, out);
    EXPECT_TRUE(same(out, {1, 2, 3, 4}));
}

TEST(image, rows_are_stored_bottom_up)
{
    mm_image image;
    image.allocate(mm_image_format_rgba8, 2, 2);
    image.fill({0, 0, 0, 0});
    image.set_pixel(0, 0, {10, 20, 30, 40});
    // The top-left pixel is the first one of the last stored row.
    EXPECT_EQ(image.pixels.data[8], 10);
    EXPECT_EQ(image.pixels.data[11], 40);
    mm_color8 out;
    image.get_pixel(0, 0, out);
    EXPECT_TRUE(same(out, {10, 20, 30, 40}));
}

TEST(image, pixels_read_back_by_format)
{
    struct
    {
        int32_t format;
        mm_color8 expected;
    } cases[] = {
        {mm_image_format_grey8, {9, 9, 9, 255}},
        {mm_image_format_rgb8, {9, 8, 7, 255}},
        {mm_image_format_rgba8, {9, 8, 7, 6}},
    };
    for (const auto& c : cases)
    {
        mm_image image;
        image.allocate(c.format, 3, 2);
        image.set_pixel(2, 1, {9, 8, 7, 6});
        mm_color8 out;
        image.get_pixel(2, 1, out);
        EXPECT_TRUE(same(out, c.expected)) << c.format;
    }
}

TEST(image, fill_covers_every_pixel_and_nothing_else)
{
    // Grey 3 wide has one padding byte per row, which fill leaves alone.
    mm_image image;
    image.allocate(mm_image_format_grey8, 3, 2);
    std::fill(image.pixels.data, image.pixels.data + image.pixels.size, 0);
    image.fill({200, 0, 0, 0});
    const uint8_t expected[8] = {200, 200, 200, 0, 200, 200, 200, 0};
    EXPECT_TRUE(std::equal(expected, expected + 8, image.pixels.data));

    mm_image rgba;
    rgba.allocate(mm_image_format_rgba8, 4, 2);
    rgba.fill({1, 2, 3, 4});
    // Four RGBA pixels fill 16 bytes with no padding, so the pattern 1, 2, 3, 4 runs through the
    // whole storage.
    for (uint32_t i = 0; i < rgba.pixels.size; ++i)
        EXPECT_EQ(rgba.pixels.data[i], 1 + i % 4);
}

TEST(image, out_of_range_pixels_and_overwide_rows_touch_nothing)
{
    mm_image image;
    image.allocate(mm_image_format_rgb8, 2, 2);
    image.fill({5, 5, 5, 5});
    // 2 is one past the last column and, in the next call, one past the last row.
    image.set_pixel(2, 0, {1, 1, 1, 1});
    image.set_pixel(0, 2, {1, 1, 1, 1});
    mm_color8 out{42, 42, 42, 42};
    image.get_pixel(65535, 65535, out);
    EXPECT_EQ(out.r, 42);

    // 3 bytes x 30000 pixels do not fit a 16-bit row stride.
    image.allocate(mm_image_format_rgb8, 30000, 2);
    EXPECT_EQ(image.format, mm_image_format_none);
    EXPECT_EQ(image.pixels.size, 0u);
    // Filling an image without storage has to return without writing.
    image.fill({1, 1, 1, 1});
}

} // namespace
