/*
 * Checks how a UI context registers atlas pages and the sprites cut from them, and when the pages
 * get their textures. Pages come from an XML atlas or from direct calls, and a sprite keeps the
 * index of its page and its edges as fractions of that page's size. The order matters: a page has
 * to be registered before its sprites, and before init, which requests textures just for the pages
 * present at that moment. release_resources gives them up again.
 */
#include "engine/ui/mm_ui_context.h"

#include "support/data_folder.h"

#include <gtest/gtest.h>

namespace
{

using ui_context_sprites = test_data_files;

TEST_F(ui_context_sprites, atlas_regions_land_on_whole_pixels_of_their_page)
{
    put("rom/graphics/ui/atlas.xml",
        "<atlas name=\"graphics/ui/page.txtr\" width=\"256\" height=\"128\"><regions>"
        "<region name=\"band\" l=\"0.1\" r=\"0.35\" b=\"0.25\" t=\"0.5\"/>"
        "<region name=\"band\" l=\"0\" r=\"1\" b=\"0\" t=\"1\"/>"
        "<region name=\"tiny\" l=\"0.001\" r=\"0.003\" b=\"0.999\" t=\"1e30\"/>"
        "</regions></atlas>");
    mm_ui_context ctx;
    // Takes index 0, so the sprites of the file must refer to page 1 and not to a fixed first
    // page.
    ctx.add_atlas(mm_string("graphics/ui/before.txtr"), 64, 64);
    ctx.load_atlas(m_files, mm_string("graphics/ui/atlas.xml"));

    ASSERT_EQ(ctx.atlases.size(), 2u);
    EXPECT_STREQ(ctx.atlases.get(1).name.c_str(), "graphics/ui/page.txtr");
    EXPECT_EQ(ctx.atlases.get(1).texture, nullptr);
    ASSERT_EQ(ctx.sprites.size(), 3u);

    // floor(25.6 + 0.5) = 26, floor(89.6 + 0.5) = 90; a duplicate name finds the first.
    const mm_ui_sprite* band = ctx.find_sprite(mm_string("band"));
    ASSERT_EQ(band, &ctx.sprites.get(0));
    EXPECT_EQ(band->atlas, 1u);
    EXPECT_EQ(band->u_left, 26.0f / 256.0f);
    EXPECT_EQ(band->u_right, 90.0f / 256.0f);
    EXPECT_EQ(band->v_bottom, 32.0f / 128.0f);
    EXPECT_EQ(band->v_top, 64.0f / 128.0f);

    // Fractions of a pixel round to the nearest edge; absurd values saturate.
    const mm_ui_sprite* tiny = ctx.find_sprite(mm_string("tiny"));
    ASSERT_NE(tiny, nullptr);
    // The left edge is 0.001 * 256 = 0.256, which rounds to pixel 0; the right one is 0.003 * 256
    // = 0.768, which rounds to 1. Rounding both down would leave the sprite without width.
    EXPECT_EQ(tiny->u_left, 0.0f);
    EXPECT_EQ(tiny->u_right, 1.0f / 256.0f);
    EXPECT_EQ(tiny->v_bottom, 128.0f / 128.0f);
    // 1e30 is clamped to the largest int32 before the division; converting it unclamped would be
    // undefined.
    EXPECT_EQ(tiny->v_top, float(INT32_MAX) / 128.0f);

    // Names match as a whole, not by prefix.
    EXPECT_EQ(ctx.find_sprite(mm_string("ban")), nullptr);
}

// A file that cannot be loaded still takes up a page index, with size 1 x 1, so pages added after
// it are numbered as if it had loaded.
TEST_F(ui_context_sprites, a_missing_atlas_gives_one_empty_page_and_no_sprite)
{
    mm_ui_context ctx;
    ctx.load_atlas(m_files, mm_string("graphics/ui/none.xml"));
    ASSERT_EQ(ctx.atlases.size(), 1u);
    EXPECT_STREQ(ctx.atlases.get(0).name.c_str(), "");
    EXPECT_EQ(ctx.atlases.get(0).width, 1u);
    EXPECT_EQ(ctx.atlases.get(0).height, 1u);
    EXPECT_TRUE(ctx.sprites.empty());
}

TEST(ui_context, sprites_divide_by_their_page_size_and_need_a_page)
{
    mm_ui_context ctx;
    EXPECT_EQ(ctx.add_atlas(mm_string("a.txtr"), 200, 100), 0u);
    EXPECT_EQ(ctx.add_atlas(mm_string("empty.txtr"), 0, 0), 1u);
    // The edges come in pixels as left, right, bottom, top: 50 / 200 = 0.25 and 150 / 200 = 0.75
    // across, 25 / 100 and 75 / 100 upwards.
    ctx.add_sprite(mm_string("s"), 0, 50, 150, 25, 75);
    ctx.add_sprite(mm_string("on_empty"), 1, 3, 4, 5, 6);
    // Only pages 0 and 1 exist, so this sprite is dropped and its name is not found later.
    ctx.add_sprite(mm_string("nowhere"), 2, 0, 1, 0, 1);

    const mm_ui_sprite* s = ctx.find_sprite(mm_string("s"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->u_left, 0.25f);
    EXPECT_EQ(s->u_right, 0.75f);
    EXPECT_EQ(s->v_bottom, 0.25f);
    EXPECT_EQ(s->v_top, 0.75f);
    // A page of size 0 counts as 1 rather than dividing by zero.
    const mm_ui_sprite* on_empty = ctx.find_sprite(mm_string("on_empty"));
    ASSERT_NE(on_empty, nullptr);
    EXPECT_EQ(on_empty->u_left, 3.0f);
    EXPECT_EQ(ctx.find_sprite(mm_string("nowhere")), nullptr);
    // Pages get their textures at init; before it every sprite's is null.
    EXPECT_EQ(ctx.sprite_texture(*s), nullptr);
}

TEST(ui_context, init_requests_the_textures_of_the_pages_registered_so_far)
{
    test_data_folder data;
    mm_file_system files;
    mm_resource_manager manager;
    // Declared after the manager and so destroyed before it, while the manager that init stores in
    // it still exists.
    mm_ui_context ctx;
    ctx.add_atlas(mm_string("graphics/ui/one.txtr"), 8, 8);
    ctx.load_atlas(files, mm_string("graphics/ui/missing.xml"));
    ctx.init(manager, nullptr, {}, nullptr, {}, nullptr);
    ctx.add_atlas(mm_string("graphics/ui/late.txtr"), 8, 8);
    // The late page has index 2, because the missing atlas above took index 1.
    ctx.add_sprite(mm_string("late"), 2, 0, 8, 0, 8);

    EXPECT_TRUE(ctx.initialised);
    EXPECT_EQ(ctx.resources, &manager);
    ASSERT_NE(ctx.quad_buffer, nullptr);
    EXPECT_EQ(ctx.quad_buffer->count, 4u);
    // Both quads draw from the one buffer that the context holds.
    EXPECT_EQ(ctx.quad.quad_buffer, ctx.quad_buffer);
    EXPECT_EQ(ctx.quad_texture.quad_buffer, ctx.quad_buffer);

    mm_resource_texture* page = ctx.atlases.get(0).texture;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->source.root, mm_file_root_rom);
    EXPECT_STREQ(page->source.path.c_str(), "graphics/ui/one.txtr");
    EXPECT_EQ(page->mag_filter, 1u);
    EXPECT_EQ(page->min_filter, 2u);
    EXPECT_EQ(page->wrap, 1u);
    // The page of a missing atlas names no file, and a page added after init gets nothing.
    EXPECT_EQ(ctx.atlases.get(1).texture, nullptr);
    EXPECT_EQ(ctx.sprite_texture(*ctx.find_sprite(mm_string("late"))), nullptr);

    // The context's reference is the only one, so releasing it must also leave nothing of the page
    // in the manager's pending list. The page pointer is not used past this point.
    EXPECT_EQ(page->reference_count, 1);
    ctx.release_resources();
    EXPECT_EQ(ctx.atlases.get(0).texture, nullptr);
    EXPECT_EQ(ctx.quad_buffer, nullptr);
    EXPECT_TRUE(manager.textures.pending.empty());
}

} // namespace
