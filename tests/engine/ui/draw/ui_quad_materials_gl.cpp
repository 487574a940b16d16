/*
 * Draws quads with the flat and the textured material into an 8 x 8 target and compares single
 * pixels. The tests share the fixture's quad buffer and target, but each one sets up its own
 * material. The order matters: init the material, let create_pending make the GL objects, clear
 * the target, then draw inside draw_with, which supplies the bound program and the projection.
 */
#include "engine/ui/draw/mm_material_ui_quad.h"

#include "support/gl/render_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

using rgba = std::array<uint8_t, 4>;

// Pixel units on an 8 x 8 target.
mm_mat4 target_projection()
{
    // Column-major: elements 0 and 5 scale, 12 and 13 move. x = 0 goes to -1, x = 4 to 0 and x = 8
    // to 1.
    mm_mat4 m = math_mat4_make_identity();
    m.m[0] = 2.0f / 8.0f;
    m.m[5] = 2.0f / 8.0f;
    m.m[12] = -1.0f;
    m.m[13] = -1.0f;
    return m;
}

// Stretches the unit square to w x h and moves its lower left corner to (x, y).
mm_mat4 rect(float x, float y, float w, float h)
{
    mm_mat4 m = math_mat4_make_identity();
    m.m[0] = w;
    m.m[5] = h;
    m.m[12] = x;
    m.m[13] = y;
    return m;
}

// Allows a difference of one step in each channel, for rounding on the way through the GPU.
bool near_colour(const rgba& a, const rgba& b)
{
    for (int i = 0; i < 4; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > 1)
            return false;
    return true;
}

class ui_quad_materials : public render_fixture
{
protected:
    void SetUp() override
    {
        render_fixture::SetUp();
        quad = manager.buffers.add(new mm_ui_quad_buffer(4));
        ui_quad_buffer_write(*quad);
        // This only registers the target; its GL objects wait for the create_pending call in each
        // test.
        target = manager.create_target(8, 8, 4, 0, "ui quad");
    }

    template <class M, class F>
    void draw_with(M& material, F&& draws)
    {
        // glUniformMatrix4fv writes to the program in use, so the bind comes first, and the draws
        // must run before the unbind.
        mm_mat4 projection = target_projection();
        material.program->bind();
        glUniformMatrix4fv(material.mat_view_proj->location, 1, GL_FALSE, projection.m);
        draws();
        material.program->unbind();
    }

    mm_ui_quad_buffer* quad = nullptr;
    mm_resource_target* target = nullptr;
};

TEST_F(ui_quad_materials, a_flat_quad_covers_its_rectangle_in_its_colour_and_opacity)
{
    mm_material_ui_quad material;
    material.init(manager, quad);
    manager.create_pending(files);
    ASSERT_TRUE(material.program->usable());

    target->bind_and_clear(mm_color8{0, 0, 0, 0}, false);
    draw_with(material, [&] { material.draw(rect(2, 2, 4, 4), 0xff2040ffu, 0.5f); });
    // The lowest byte is red: 0xff2040ff gives 255, 64, 32, and alpha 255 * 0.5 is cut to 127. The
    // rectangle covers pixels 2 to 5, so 1 and 6 lie just outside.
    EXPECT_TRUE(near_colour(pixel(3, 3), rgba{255, 64, 32, 127}));
    EXPECT_TRUE(near_colour(pixel(5, 5), rgba{255, 64, 32, 127}));
    EXPECT_TRUE(near_colour(pixel(1, 3), rgba{0, 0, 0, 0}));
    EXPECT_TRUE(near_colour(pixel(6, 6), rgba{0, 0, 0, 0}));
}

TEST_F(ui_quad_materials, a_sprite_rectangle_maps_its_lower_left_corner_to_u_left_v_bottom)
{
    mm_material_ui_quad_texture material;
    material.init(manager, quad);
    mm_resource_texture* texture = manager.get_texture(mm_texture_description{});
    // Rows bottom first: red, green / blue, white.
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    texture->set_pixels(2, 2, 2, texels);
    manager.create_pending(files);
    ASSERT_TRUE(material.program->usable());

    // The order is u left, u right, v bottom, v top.
    const float whole[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    target->bind_and_clear(mm_color8{0, 0, 0, 0}, false);
    draw_with(material, [&] { material.draw(rect(0, 0, 8, 8), texture, whole, 0xffffffffu, 1.0f); });
    // The centre of pixel (1, 1) is at u = v = 1.5 / 8 = 0.1875, inside the lower left texel.
    EXPECT_TRUE(near_colour(pixel(1, 1), rgba{255, 0, 0, 255}));
    EXPECT_TRUE(near_colour(pixel(6, 1), rgba{0, 255, 0, 255}));
    EXPECT_TRUE(near_colour(pixel(1, 6), rgba{0, 0, 255, 255}));

    // A flipped rectangle (u_left > u_right) mirrors the sprite; the colour tints it.
    const float mirrored_top[4] = {1.0f, 0.0f, 0.5f, 1.0f};
    target->bind_and_clear(mm_color8{0, 0, 0, 0}, false);
    draw_with(material, [&] { material.draw(rect(0, 0, 8, 8), texture, mirrored_top, 0xff00ffffu, 1.0f); });
    // Here u is 1 - 0.1875 = 0.8125 and v is about 0.59, the white texel, which the tint without
    // blue turns yellow. Pixel (6, 1) meets the blue texel, which the same tint turns black; its
    // alpha of 255 tells it from the cleared background.
    EXPECT_TRUE(near_colour(pixel(1, 1), rgba{255, 255, 0, 255}));
    EXPECT_TRUE(near_colour(pixel(6, 1), rgba{0, 0, 0, 255}));

    // Without a GL texture nothing is drawn.
    target->bind_and_clear(mm_color8{0, 0, 0, 0}, false);
    draw_with(material, [&] { material.draw(rect(0, 0, 8, 8), nullptr, whole, 0xffffffffu, 1.0f); });
    EXPECT_TRUE(near_colour(pixel(4, 4), rgba{0, 0, 0, 0}));
}

TEST_F(ui_quad_materials, a_render_target_draws_through_its_colour_texture)
{
    mm_material_ui_quad_texture material;
    material.init(manager, quad);
    mm_resource_target* source = manager.create_target(4, 4, 4, 0, "ui quad source");
    manager.create_pending(files);
    ASSERT_TRUE(material.program->usable());
    // The source can be filled only once create_pending has made it. The target is bound again
    // afterwards, or the quad would land in the source.
    source->bind_and_clear(mm_color8{0, 128, 255, 255}, false);

    const float whole[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    target->bind_and_clear(mm_color8{0, 0, 0, 0}, false);
    draw_with(material, [&] { material.draw_render_target(rect(2, 2, 4, 4), source, whole, 0xffffffffu, 1.0f); });
    EXPECT_TRUE(near_colour(pixel(3, 3), rgba{0, 128, 255, 255}));
    EXPECT_TRUE(near_colour(pixel(1, 1), rgba{0, 0, 0, 0}));

    // Without a target, or before its GL objects exist, nothing is drawn.
    mm_resource_target* unmade = manager.create_target(4, 4, 4, 0, "ui quad unmade");
    target->bind_and_clear(mm_color8{0, 0, 0, 0}, false);
    draw_with(material, [&] {
        material.draw_render_target(rect(0, 0, 8, 8), nullptr, whole, 0xffffffffu, 1.0f);
        material.draw_render_target(rect(0, 0, 8, 8), unmade, whole, 0xffffffffu, 1.0f);
    });
    EXPECT_TRUE(near_colour(pixel(4, 4), rgba{0, 0, 0, 0}));
}

} // namespace
