#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"

#include "support/test_files.h"
#include "support/test_png.h"
#include "support/user_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// Any single allocation of 256 MiB or more ends this test program with a report: a picture
// whose header claims a huge size must never get as far as being decoded.
extern "C" const char* __asan_default_options()
{
    return "max_allocation_size_mb=256";
}
#endif

namespace
{

// Images in a context with a resource manager but no GL, reading thumbnails from a user
// folder of the test's own.
class widget_image : public test_user_files
{
protected:
    widget_image() { ctx.resources = &manager; }

    ~widget_image() override
    {
        for (auto& image : images)
            image->release(ctx);
    }

    // An image of the user file `name`, initialised.
    c_ui_element_image* from_file(const std::string& name)
    {
        c_ui_element_image* image = c_ui_element_image::make_from_file(
            0.0f, 0.0f, 0.5f, 0.5f, mm_string(name.c_str()), &files, mm_file_root_user_data, mm_color8{});
        images.emplace_back(image);
        image->init(ctx);
        return image;
    }

    // A picture of one colour written as a PNG into the user folder.
    void put_picture(const std::string& name, uint32_t side, mm_color8 colour)
    {
        mm_image picture;
        picture.allocate(mm_image_format_rgba, side, side);
        for (uint32_t y = 0; y < side; ++y)
            for (uint32_t x = 0; x < side; ++x)
                picture.set_pixel(x, y, colour);
        user_file_write_png(files, picture, mm_string(name.c_str()));
    }

    static bool is_placeholder(const mm_resource_texture* texture)
    {
        return texture != nullptr && texture->source.root == mm_file_root_rom &&
               texture->source.path.equals(mm_string("graphics/placeholder_file.txtr"));
    }

    mm_resource_manager manager;
    mm_ui_context ctx;
    std::vector<std::unique_ptr<c_ui_element_image>> images;
};

TEST_F(widget_image, a_thumbnail_of_512_pixels_gets_its_own_texture_and_anything_else_the_placeholder)
{
    put_picture("good.png", 512, mm_color8{10, 200, 30, 255});
    put_picture("small.png", 256, mm_color8{10, 200, 30, 255});
    test_write_file(in_user("corrupt.png"), "\x89PNG\r\n\x1a\n not a picture");
    // About 30 KB claiming 16000 x 16000 at one bit a pixel: a gigabyte of RGBA if decoded.
    test_write_file(in_user("huge.png"), test_build_flat_grey_png(16000, 16000, 1));

    c_ui_element_image* good = from_file("good.png");
    ASSERT_NE(good->owned_texture, nullptr);
    EXPECT_TRUE(good->owned_texture->source.path.empty());
    ASSERT_NE(good->owned_texture->pending, nullptr);
    EXPECT_EQ(good->owned_texture->pending->width, 512u);
    EXPECT_EQ(good->owned_texture->pending->height, 512u);
    const uint8_t* texel = good->owned_texture->pending->levels.get(0).data;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(texel), 4), std::string("\x0a\xc8\x1e\xff", 4));
    EXPECT_EQ(good->anchor, 1u);

    for (const char* name : {"small.png", "missing.png", "corrupt.png", "huge.png", "../good.png", ""})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(is_placeholder(from_file(name)->owned_texture));
    }
    // One placeholder texture serves every image; release gives each reference back.
    mm_resource_texture* placeholder = images.back()->owned_texture;
    EXPECT_EQ(placeholder->reference_count, 6);
    images.back()->release(ctx);
    EXPECT_EQ(images.back()->owned_texture, nullptr);
    EXPECT_EQ(placeholder->reference_count, 5);
}

TEST_F(widget_image, an_image_with_any_other_source_reads_no_file)
{
    put_picture("good.png", 512, mm_color8{1, 2, 3, 255});
    mm_resource_texture* empty_holder = nullptr;
    mm_resource_texture* some_texture = manager.get_texture({mm_file_path(mm_file_root_rom, ""), 0, 0, 0});

    auto* held = c_ui_element_image::make_with_shared_texture(0, 0, 1, 1, 4, &empty_holder, mm_color8{});
    auto* textured = c_ui_element_image::make_with_texture(0, 0, 1, 1, some_texture, mm_color8{});
    for (c_ui_element_image* image : {held, textured})
    {
        images.emplace_back(image);
        image->path = mm_string("good.png");
        image->file_system = &files;
        image->root_kind = mm_file_root_user_data;
        image->init(ctx);
        EXPECT_EQ(image->owned_texture, nullptr);
    }
    EXPECT_EQ(held->anchor, 4u);
    EXPECT_EQ(textured->anchor, 1u);
    manager.textures.release(some_texture);
}

} // namespace
