/*
 * Draws small lists through the screen renderer into an offscreen target and reads single pixels
 * back. The fixture creates the target and renderer and sets a camera that maps list coordinates
 * straight to pixels. Each test fills a list, has the manager create what is pending, clears the
 * target to a known colour, draws, and compares pixels inside and outside the shapes.
 */
#include "engine/render/mm_font.h"
#include "engine/render/mm_resource_target.h"
#include "engine/render/mm_resource_texture.h"
#include "game/logic/lua/c_screen_renderer.h"

#include "support/gl/render_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace
{

using rgba = std::array<uint8_t, 4>;

constexpr uint32_t width = 32;
constexpr uint32_t height = 16;

// A monitor of 32 x 16 pixels: its orthographic camera puts pixel (x, y), y down, at the
// centre of that pixel.
class screen_renderer : public render_fixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the target and the renderer are made with its manager.
        render_fixture::SetUp();
        target = manager.create_target(width, height, 4, 1, "monitor");
        renderer.create(manager);
        mm_mat4& m = renderer.camera.view_projection;
        // The edges lie half a pixel outside the outer pixel centres. With width 32, x = 0 maps to
        // -31/32, the centre of the leftmost pixel.
        const float l = -0.5f, r = width - 0.5f, t = -0.5f, b = height - 0.5f;
        m = mm_mat4{};
        m.m[0] = 2.0f / (r - l);
        // Negative, since t is less than b: this turns y down into the upward y of clip space.
        m.m[5] = 2.0f / (t - b);
        m.m[10] = -1.0f;
        m.m[12] = -(r + l) / (r - l);
        m.m[13] = -(t + b) / (t - b);
    }

    void TearDown() override
    {
        // Released while the base fixture is still up, because the renderer hands its resources
        // back to the manager.
        renderer.release(manager);
        render_fixture::TearDown();
    }

    // The pixel at monitor (x, y), y down.
    static rgba at(int x, int y) { return pixel(x, int(height) - 1 - y); }

    mm_resource_target* target = nullptr;
    c_screen_renderer renderer;
};

const mm_color8 red{255, 0, 0, 255};
const mm_color8 green{0, 255, 0, 255};
const mm_color8 blue{0, 0, 255, 255};

} // namespace

TEST_F(screen_renderer, a_clear_batch_erases_what_came_before_it)
{
    c_screen_draw_list list;
    list.add_line({2, 3}, {20, 3}, red);
    list.add_rect_filled(2, 6, 10, 14, red);
    list.begin_batch(screen_draw_batch_clear).color = blue;
    list.add_line({2, 8}, {20, 8}, green);
    // The colour of a map batch is not painted by this test; it reaches the callback as the ocean
    // colour.
    list.begin_batch(screen_draw_batch_map).color = red;
    manager.create_pending(files);
    ASSERT_TRUE(renderer.solid_program->usable());

    target->bind_and_clear(mm_color8{0, 0, 0, 255}, true);
    int map_calls = 0;
    renderer.draw(
        list, [](void* context, const mm_color8& ocean) {
            // The lambda captures nothing, so the counter comes in through the context pointer.
            ++*static_cast<int*>(context);
            EXPECT_EQ(ocean.r, 255);
        },
        &map_calls);
    EXPECT_EQ(map_calls, 1);
    EXPECT_EQ(at(10, 3), (rgba{0, 0, 255, 255}));
    EXPECT_EQ(at(4, 12), (rgba{0, 0, 255, 255}));
    EXPECT_EQ(at(10, 8), (rgba{0, 255, 0, 255}));
    EXPECT_EQ(at(25, 12), (rgba{0, 0, 255, 255}));

    // Without the clear, the first lines and the filled rectangle stay.
    c_screen_draw_list shapes;
    shapes.add_line({2, 3}, {20, 3}, red);
    shapes.add_rect_filled(2, 6, 10, 14, green);
    target->bind_and_clear(mm_color8{0, 0, 0, 255}, true);
    renderer.draw(shapes);
    EXPECT_EQ(at(10, 3), (rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(4, 12), (rgba{0, 255, 0, 255}));
    // Right of the rectangle, which spans x 2 to 6: the background shows.
    EXPECT_EQ(at(10, 12), (rgba{0, 0, 0, 255}));
}

TEST_F(screen_renderer, a_glyph_batch_lights_the_glyph_texels)
{
    // An 8 x 8 font page: the left half white, the right half black.
    std::vector<uint8_t> texels(8 * 8 * 4, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            uint8_t* t = &texels[size_t(y * 8 + x) * 4];
            t[0] = t[1] = t[2] = x < 4 ? 255 : 0;
            t[3] = 255;
        }
    // Stands in as the font page; without it the glyph would have no texels to show.
    mm_resource_texture* page = manager.get_texture(mm_texture_description{});
    page->set_pixels(2, 8, 8, texels.data());
    renderer.font_texture = page;

    mm_glyph glyph;
    glyph.width = 8;
    glyph.height = 8;
    glyph.u_left = 0.0f;
    glyph.u_right = 1.0f;
    glyph.v_top = 1.0f;
    glyph.v_bottom = 0.0f;
    c_screen_draw_list list;
    list.add_glyph({3.5f, 3.5f}, glyph, mm_color8{255, 255, 0, 255});
    manager.create_pending(files);
    ASSERT_TRUE(renderer.text_program->usable());

    // Dark blue tells pixels the glyph never touched from those its black texels cover.
    target->bind_and_clear(mm_color8{0, 0, 64, 255}, true);
    renderer.draw(list);
    // Monitor pixels 4 to 11 show texels 0 to 7.
    EXPECT_EQ(at(5, 6), (rgba{255, 255, 0, 255}));
    EXPECT_EQ(at(7, 10), (rgba{255, 255, 0, 255}));
    // Texel 5 is black but opaque, so it hides the background.
    EXPECT_EQ(at(9, 6), (rgba{0, 0, 0, 255}));
    EXPECT_EQ(at(20, 6), (rgba{0, 0, 64, 255}));
    EXPECT_EQ(at(5, 13), (rgba{0, 0, 64, 255}));
}
