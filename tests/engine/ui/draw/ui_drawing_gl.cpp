#include "engine/ui/draw/mm_ui_draw.h"
#include "engine/ui/draw/ui_clip_stack.h"
#include "engine/ui/elements/c_ui_element_progress_bar.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/elements/mm_ui_element_image.h"
#include "engine/ui/elements/mm_ui_element_text.h"

#include "support/data_folder.h"
#include "support/gl/ui_drawing_fixture.h"
#include "support/golden_file.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

constexpr mm_color8 white{255, 255, 255, 255};
constexpr mm_color8 red{255, 0, 0, 255};

// An 8 x 8 page: the left half in two-row bands (bottom up: red, green, blue, white), the
// right half white. Rows are stored bottom first.
std::string bands_texture()
{
    std::string file("TXTR\x03\0\0\0\x02\0\0\0\0\x08\0\x08\0\x01\0\x00\x01\0\0", 23);
    const uint8_t bands[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            file.append(reinterpret_cast<const char*>(column < 4 ? bands[row / 2] : bands[3]), 4);
    return file;
}

// Clips its children to its box while it draws them.
class clip_group : public mm_ui_element_composite
{
public:
    clip_group(float x_offset, float y_offset, float w, float h)
        : mm_ui_element_composite(x_offset, y_offset, w, h, 6, mm_color8{})
    {
    }

    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override
    {
        ui_clip_push(platform, x, y, width, height);
        mm_ui_element_composite::render(platform, ctx, camera, x, y);
        ui_clip_pop();
    }
};

// A box drawn in black at half opacity.
class half_black_box : public mm_ui_element
{
public:
    half_black_box() : mm_ui_element(0.0f, 0.0f, 2.0f, 2.0f, 4) {}

    void render(mm_platform&, mm_ui_context& ctx, mm_camera& camera, float x, float y) override
    {
        ui_draw_flat_quad(ctx, camera, x, y, width, height, mm_color8{0, 0, 0, 255}, 0.5f);
    }
};

// The root in a 64 x 64 target with the test's own sprite page (32 pixels to the unit).
class ui_drawing : public ui_drawing_fixture
{
protected:
    ui_drawing()
    {
        data.link_previous("system");
        data.put("rom/ui/bands_atlas.xml", test_read_file(test_data_path("ui/bands_atlas.xml")));
        data.put("rom/ui/bands.txtr", bands_texture());
    }

    void register_sprites() override { ui.ctx.load_atlas(files, mm_string("ui/bands_atlas.xml")); }

    test_data_folder data;
};

TEST_F(ui_drawing, a_sprite_shows_its_band_with_the_bottom_edge_at_the_bottom)
{
    // Square in texture units, so 2 x 2: the whole target.
    auto* image = add(new mm_ui_element_image(0.0f, 0.0f, 2.0f, 6, white, mm_string("band")));
    EXPECT_EQ(image->height, 2.0f);
    frame();
    // Texel rows 2-3 (green) fill pixel rows 8-23, rows 4-5 (blue) pixel rows 40-55; the
    // red and white rows outside the band never show.
    for (int x : {4, 16, 40})
    {
        SCOPED_TRACE(x);
        EXPECT_TRUE(near_rgb(pixel(x, 8), rgba{0, 255, 0, 255}));
        EXPECT_TRUE(near_rgb(pixel(x, 20), rgba{0, 255, 0, 255}));
        EXPECT_TRUE(near_rgb(pixel(x, 44), rgba{0, 0, 255, 255}));
        EXPECT_TRUE(near_rgb(pixel(x, 55), rgba{0, 0, 255, 255}));
    }

    // A sprite that is not registered leaves the image without texture: nothing is drawn.
    image->set_sprite(ui.ctx, mm_string("missing"));
    EXPECT_NE(image->texture, nullptr);
    auto* blank = add(new mm_ui_element_image(0.0f, 0.0f, 1.0f, 6, white, mm_string("missing")));
    EXPECT_EQ(blank->texture, nullptr);
    image->set_visible(false);
    frame();
    EXPECT_TRUE(near_rgb(pixel(16, 16), rgba{0, 0, 0, 255}));
}

TEST_F(ui_drawing, opacity_one_half_on_an_opaque_colour_blends_as_127)
{
    ui.fit_to_screen(1.0f);
    frame();
    // Outside the root's render the window's face culling is on; the root turns it off.
    glDisable(GL_CULL_FACE);
    ui_draw_flat_quad(ui.ctx, ui.camera, -1.0f, -1.0f, 2.0f, 2.0f, white, 0.5f);
    EXPECT_TRUE(near_rgb(pixel(32, 32), rgba{127, 127, 127, 255})) << int(pixel(32, 32)[0]);
    // The engine's leaf elements always draw at full opacity, whatever theirs says.
    auto* graphic = add(new mm_ui_element_graphic(0.0f, 0.0f, 5.0f, 5.0f, 4, white));
    graphic->set_opacity(0.25f);
    frame();
    EXPECT_TRUE(near_rgb(pixel(32, 32), rgba{255, 255, 255, 255}));
}

TEST_F(ui_drawing, the_root_draws_the_same_whatever_blending_the_scene_left)
{
    add(new half_black_box);
    manager.flush_and_release(files);
    // What the scene's passes may leave: additive blending (as at the lowest graphics
    // settings), none, or the interface's own.
    const struct
    {
        const char* left;
        bool blend;
        GLenum source, destination;
    } states[] = {
        {"additive", true, GL_SRC_ALPHA, GL_ONE},
        {"none", false, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {"one over the rest", true, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
    };
    for (const auto& state : states)
    {
        target->bind_and_clear(mm_color8{200, 200, 200, 255}, false);
        if (state.blend)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        glBlendFunc(state.source, state.destination);
        ui.render(platform);
        EXPECT_TRUE(near_rgb(pixel(32, 32), rgba{100, 100, 100, 255})) << state.left << ": " << int(pixel(32, 32)[0]);
    }
}

TEST_F(ui_drawing, a_pie_at_one_half_covers_the_right_half_of_its_disc)
{
    // 1.5 units wide, centred: a disc of radius 24 pixels around pixel (32, 32).
    auto* pie = add(new c_ui_element_progress_bar(0.0f, 0.0f, 1.5f, 1.5f, 4, white, mm_string("white")));
    ASSERT_NE(pie->pie.vertex_buffer, nullptr);
    frame();
    EXPECT_TRUE(near_rgb(pixel(44, 44), rgba{0, 0, 0, 255})) << "empty at fraction 0";

    pie->set_fill(0.5f, pie->width * 0.5f);
    ui.ctx.resources->watch_resource(pie->pie.vertex_buffer);
    frame();
    struct probe
    {
        int x, y;
        bool covered;
    };
    const probe probes[] = {{44, 44, true},  {44, 20, true},  {34, 53, true},  {34, 11, true},
                            {20, 44, false}, {20, 20, false}, {30, 53, false}, {53, 53, false}};
    for (const probe& p : probes)
    {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_TRUE(near_rgb(pixel(p.x, p.y), p.covered ? rgba{255, 255, 255, 255} : rgba{0, 0, 0, 255}));
    }
}

TEST_F(ui_drawing, a_clipped_group_draws_only_inside_its_box_and_an_outside_box_draws_nothing)
{
    // The group's box: (-0.5, -0.5) to (0.5, 0): pixels x 16 to 47, y 16 to 31.
    auto* outer = add(new clip_group(0.5f, 0.5f, 1.0f, 0.5f));
    outer->add_leaf_child(ui.ctx, new mm_ui_element_graphic(0, 0, 5.0f, 5.0f, 4, white));
    // A group above the outer one's top, with a red fill that must not appear.
    auto* above = static_cast<clip_group*>(outer->add_leaf_child(ui.ctx, new clip_group(0.0f, 1.0f, 1.0f, 0.5f)));
    above->add_leaf_child(ui.ctx, new mm_ui_element_graphic(0, 0, 5.0f, 5.0f, 4, red));

    frame();
    const std::vector<rgba> pixels = all_pixels();
    int wrong = 0;
    for (int y = 0; y < edge; ++y)
        for (int x = 0; x < edge; ++x)
        {
            const bool inside = x >= 16 && x < 48 && y >= 16 && y < 32;
            if (!near_rgb(pixels[y * edge + x], inside ? rgba{255, 255, 255, 255} : rgba{0, 0, 0, 255}))
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    // Popping the last box ended scissoring.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(ui_drawing, the_clip_stack_saves_restores_and_switches)
{
    ui_clip_push(platform, -1.0f, -1.0f, 1.0f, 1.0f);
    ui_clip_push(platform, -0.5f, -0.5f, 1.0f, 1.0f);
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(std::vector<GLint>(box, box + 4), (std::vector<GLint>{16, 16, 16, 16}));

    ui_clip_state saved;
    ui_clip_stack_save(saved);
    ASSERT_EQ(saved.rects.size(), 2u);
    EXPECT_EQ(saved.rects.get(0).x, 16);
    EXPECT_EQ(saved.rects.get(1).width, 32);
    EXPECT_EQ(saved.enabled, 1);

    ui_clip_stack_clear();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    ui_clip_state empty;
    ui_clip_stack_save(empty);
    EXPECT_TRUE(empty.rects.empty());
    EXPECT_EQ(empty.enabled, 0);

    ui_clip_stack_restore(saved);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 16);
    EXPECT_EQ(box[2], 16);

    ui_clip_set_enabled(false);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    ui_clip_set_enabled(true);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    ui_clip_pop();
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[2], 32);
    // Boxes beyond the window are cut to it.
    ui_clip_push(platform, 0.5f, 0.5f, 10.0f, 10.0f);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(std::vector<GLint>(box, box + 4), (std::vector<GLint>{48, 48, 0, 0}));
    ui_clip_pop();
    ui_clip_pop();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(ui_drawing, a_text_draws_its_glyphs_and_recolours_them)
{
    auto* text = add(new mm_ui_element_text(0.0f, 0.0f, 2.0f, 1.0f, 4, white, mm_string("##"), 4, 1.0f / 16.0f,
                                            1.0f));
    ASSERT_NE(text->layout.geometry, nullptr);
    frame();
    auto lit = [&](bool want_red) {
        int count = 0;
        for (const rgba& p : all_pixels())
            if (p[0] > 200 && (want_red ? p[1] < 50 : p[1] > 200))
                ++count;
        return count;
    };
    const int white_pixels = lit(false);
    EXPECT_GT(white_pixels, 20);

    text->set_color(ui.ctx, red);
    frame();
    EXPECT_EQ(lit(false), 0);
    EXPECT_EQ(lit(true), white_pixels);
    text->set_color(ui.ctx, red);
}

} // namespace
