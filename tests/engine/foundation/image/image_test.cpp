/*
 * Checks when an image keeps or replaces its pixel storage and which bytes a fill writes, given
 * that grey rows are padded to a multiple of 4 bytes.
 */
#include "engine/foundation/image/mm_image.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

TEST(image, storage_is_kept_while_its_byte_size_is_unchanged)
{
    mm_image image;
    image.allocate(mm_image_format_grey, 5, 3);
    const uint8_t* first = image.pixels.data;
    image.pixels.data[0] = 77;
    image.allocate(mm_image_format_grey, 5, 3);
    EXPECT_EQ(image.pixels.data, first);
    // 6 wide pads to the same 8-byte stride.
    image.allocate(mm_image_format_grey, 6, 3);
    EXPECT_EQ(image.pixels.data, first);
    // Reused storage is not cleared, so old pixels show through until overwritten.
    EXPECT_EQ(image.pixels.data[0], 77);
    image.allocate(mm_image_format_grey, 9, 3);
    // 9 pads to 12 bytes a row, times 3 rows.
    EXPECT_EQ(image.pixels.size, 36u);
}

TEST(image, fill_covers_every_pixel_and_nothing_else)
{
    // Grey 3 wide has one padding byte per row, which fill leaves alone.
    mm_image image;
    image.allocate(mm_image_format_grey, 3, 2);
    // Zeroed first so that an untouched padding byte can be told from a filled one.
    std::fill(image.pixels.data, image.pixels.data + image.pixels.size, 0);
    image.fill({200, 0, 0, 0});
    const uint8_t expected[8] = {200, 200, 200, 0, 200, 200, 200, 0};
    EXPECT_TRUE(std::equal(expected, expected + 8, image.pixels.data));

    mm_image rgba;
    rgba.allocate(mm_image_format_rgba, 4, 2);
    rgba.fill({1, 2, 3, 4});
    ASSERT_EQ(rgba.pixels.size, 32u);
    for (uint32_t i = 0; i < rgba.pixels.size; ++i)
        EXPECT_EQ(rgba.pixels.data[i], 1 + i % 4);

    mm_image none;
    // Format 9 gets no storage, and filling such an image does nothing.
    none.allocate(9, 4, 2);
    none.fill({1, 2, 3, 4});
    EXPECT_EQ(none.pixels.size, 0u);
}

} // namespace
