/*
 * Draws the pause menu, the player list and the network debug panel into a 512 pixel square and
 * checks pixels read back from OpenGL. SetUp loads the game's font and texts, so glyphs are really
 * drawn. A test adds a panel, runs steps to let fades and layout settle, draws one frame and
 * samples points where a background, a glyph or the bare clear colour must show.
 */
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/ui/c_ui_network_debug.h"
#include "game/session/ui/c_ui_network_player_list.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/c_ui_pause_menu_main_panel.h"

#include "support/gl/ui_drawing_fixture.h"
#include "support/ui_widget_sprites.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

// The session's panels drawn with the game's font on a square root 512 pixels across.
class session_screens_gl : public ui_drawing_fixture
{
protected:
    session_screens_gl() : ui_drawing_fixture(512) {}

    void SetUp() override
    {
        // The base comes first because the files and the texture manager are used right after it.
        // create_pending has to follow get_texture, so that the font's texture exists before the
        // first frame.
        ui_drawing_fixture::SetUp();
        localisation_register_builtin_texts(files);
        ui.ctx.font.reset(new mm_font);
        ui.ctx.font.get()->load_bmfont(files, mm_file_path(mm_file_root_rom, "graphics/fonts/reg.xml"));
        ui.ctx.font_texture =
            manager.get_texture({mm_file_path(mm_file_root_rom, "graphics/fonts/reg_0.txtr"), 0, 0, 0});
        manager.create_pending(files);
    }

    void register_sprites() override { test_register_widget_sprites(ui.ctx); }

    // One update step of the whole tree, on the fixture's terms rather than the clock's.
    void steps(int count)
    {
        // The qualified call skips virtual dispatch and runs the composite's update directly, so
        // the root's own override, if it has one, takes no part.
        for (int i = 0; i < count; ++i)
            ui.mm_ui_element_composite::update(platform, ui.ctx);
    }

    // The pixel at a point in the root's centred units.
    rgba at(float x, float y) const
    {
        rgba p{};
        // Maps -1..1 to 0..512, so 0.9 becomes 1.9 * 256 = 486.4 and reads pixel 486. OpenGL
        // counts rows from the bottom, as the root does, so y needs no flip. A coordinate of
        // exactly 1 would lie outside the picture.
        glReadPixels(int((x + 1.0f) * float(edge) * 0.5f), int((y + 1.0f) * float(edge) * 0.5f), 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, p.data());
        return p;
    }

    // The panel background over the black clear colour.
    static rgba panel_over_black()
    {
        const mm_color8 c = math_color8_from_u32(0xEB141616);
        // Blending over black leaves the colour times its alpha: 0xEB is 235, so 0x14 becomes 20 *
        // 235 / 255 = 18.4 and rounds to 18.
        const float a = float(c.a) / 255.0f;
        return {uint8_t(float(c.r) * a + 0.5f), uint8_t(float(c.g) * a + 0.5f), uint8_t(float(c.b) * a + 0.5f), 255};
    }

    // The element's lower-left corner from the root's lower-left corner.
    mm_vec2 corner(const mm_ui_element& e) const
    {
        mm_vec2 p{};
        // Climbs from the element to the root, and at each level the parent turns the position
        // into its own space. The root itself gives (0, 0).
        for (const mm_ui_element* q = &e; q->parent != nullptr; q = q->parent)
            q->parent->get_child_position(*q, p.x, p.y, q->parent->width, q->parent->height);
        return p;
    }
};

TEST_F(session_screens_gl, the_pause_menu_draws_its_backdrop_and_the_accent_title)
{
    auto* menu = add(new c_ui_pause_menu_interface(2.0f, 2.0f, pause_menu_codes{}, nullptr));
    menu->show_view(ui.ctx, nullptr, 1);
    steps(60);
    frame();
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // Near the corner of the screen the backdrop is the sole thing drawn, so its blended colour
    // can be checked there.
    const rgba corner_pixel = at(0.9f, 0.9f);
    EXPECT_TRUE(near_rgb(corner_pixel, panel_over_black()))
        << int(corner_pixel[0]) << " " << int(corner_pixel[1]) << " " << int(corner_pixel[2]);

    // Somewhere in the title's box a glyph shows the accent colour.
    const c_ui_element_text& title = *menu->main_panel->menu_title;
    const mm_vec2 low = corner(title);
    const std::vector<rgba> pixels = all_pixels();
    const mm_color8 accent = math_color8_from_u32(0xFF5678C0);
    int best = 1 << 30;
    // corner() measures from the root's lower-left corner, so unlike at() no 1 is added before
    // scaling to pixels.
    for (int y = int(low.y * edge * 0.5f); y < int((low.y + title.height) * edge * 0.5f); ++y)
        for (int x = int(low.x * edge * 0.5f); x < int((low.x + title.width) * edge * 0.5f); ++x)
        {
            // The title's box may reach past the picture, and such pixels have no place in the
            // array.
            if (x < 0 || y < 0 || x >= edge || y >= edge)
                continue;
            const rgba& p = pixels[size_t(y) * size_t(edge) + size_t(x)];
            const int d = std::abs(p[0] - accent.r) + std::abs(p[1] - accent.g) + std::abs(p[2] - accent.b);
            // Glyph edges are mixed with the backdrop, so the closest pixel in the box counts. The
            // limit of 6 is the sum over three channels.
            best = std::min(best, d);
        }
    EXPECT_LE(best, 6);
}

TEST_F(session_screens_gl, the_player_list_with_two_rows_draws_its_background)
{
    auto* list = add(new c_ui_network_player_list());
    list->add_listing(ui.ctx, mm_string("host"), 0);
    list->add_listing(ui.ctx, mm_string("guest"), 1);
    steps(2);
    frame();
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(near_rgb(at(0.0f, -0.55f), panel_over_black()));
    // This point lies below the panel and must still show the clear colour, which proves that the
    // background ends where it should.
    EXPECT_TRUE(near_rgb(at(0.0f, -0.9f), rgba{0, 0, 0, 255}));
}

TEST_F(session_screens_gl, the_network_debug_panel_draws_both_backgrounds_and_goes_without_rows)
{
    auto* panel = add(new c_ui_network_debug(0.0f, 0.0f, 2.0f, 1.0f, 4));
    steps(1);
    frame();
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The panel spans the root from -1 to 1. Its left background therefore ends at 0.58 and the
    // right one starts at 0.6, with the gap sampled at 0.59 in between.
    EXPECT_TRUE(near_rgb(at(-0.5f, -0.3f), panel_over_black()));
    EXPECT_TRUE(near_rgb(at(0.8f, -0.3f), panel_over_black()));
    // The gap between the two backgrounds.
    EXPECT_TRUE(near_rgb(at(0.59f, -0.3f), rgba{0, 0, 0, 255}));
    ui.remove_child(ui.ctx, panel);
    EXPECT_EQ(ui.children.size(), 0u);
}

} // namespace
