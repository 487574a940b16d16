#include "engine/render/mm_resource_manager.h"
#include "engine/render/mm_texture_read_back.h"

#include "support/gl/render_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

using texture_read_back_test = render_fixture;

mm_resource_texture* texture_of(mm_resource_manager& manager, mm_file_system& files, uint32_t w, uint32_t h,
                                const std::vector<uint8_t>& texels)
{
    mm_texture_description d;
    mm_resource_texture* t = manager.get_texture(d);
    t->set_pixels(2, w, h, texels.data());
    manager.create_pending(files);
    return t;
}

// The texels come back byte for byte in the order they were given, which is the image's
// bottom row first, at the texture's size and whatever the image held before.
TEST_F(texture_read_back_test, level_0_comes_back_as_rgba_bottom_row_first)
{
    const uint32_t w = 3;
    const uint32_t h = 2;
    std::vector<uint8_t> texels(w * h * 4);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = uint8_t(7 * i + 1);
    const mm_resource_texture* t = texture_of(manager, files, w, h, texels);
    ASSERT_NE(t->gl_name, 0u);

    mm_image image;
    image.allocate(mm_image_format_rgba, 9, 9);
    ASSERT_TRUE(texture_read_back(*t, image, mm_color8{15, 22, 32, 255}));
    EXPECT_EQ(image.format, mm_image_format_rgba);
    EXPECT_EQ(image.width, w);
    EXPECT_EQ(image.height, h);
    ASSERT_EQ(image.stride, w * 4);
    ASSERT_GE(image.pixels.size, texels.size());
    EXPECT_EQ(std::memcmp(image.pixels.data, texels.data(), texels.size()), 0);
}

// Without a GL object, or with a side past the cap, nothing is read and the image stays.
TEST_F(texture_read_back_test, a_texture_it_cannot_read_leaves_the_image)
{
    const std::vector<uint8_t> texels(4 * 4, 0x55);
    mm_resource_texture* t = texture_of(manager, files, 2, 2, texels);
    ASSERT_NE(t->gl_name, 0u);
    mm_resource_texture empty;
    mm_image image;
    image.allocate(mm_image_format_rgba, 1, 1);
    image.fill(mm_color8{1, 2, 3, 4});

    t->width = texture_read_back_max_side + 1;
    EXPECT_FALSE(texture_read_back(*t, image, mm_color8{}));
    EXPECT_FALSE(texture_read_back(empty, image, mm_color8{}));
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.pixels.data[0], 1);
    EXPECT_EQ(image.pixels.data[3], 4);
    t->width = 2;
}

} // namespace
