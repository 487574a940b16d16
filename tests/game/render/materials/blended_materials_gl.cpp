/*
 * Exercises the blended materials on real GL and checks what they leave behind: pixels in an 8 x 8
 * target, uniform values and texture bindings. Every test initialises its material, has the
 * manager create what was asked for, and only then asserts that the program is usable and binds
 * it. The pixel checks rely on a black target under additive blending, so the target is cleared
 * again before a second draw. Uniforms are read from the program object through the locations the
 * material keeps in its slots.
 */
#include "engine/foundation/math/mm_random.h"
#include "engine/platform/mm_platform_base.h"
#include "engine/templates/mm_vertex_formats.h"
#include "game/render/materials/c_material_additive.h"
#include "game/render/materials/c_material_additive_monitor.h"
#include "game/render/materials/c_material_additive_textured.h"
#include "game/render/materials/c_material_glass.h"
#include "game/render/materials/c_material_stars.h"

#include "support/gl/gbuffer_material_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{

// A quad over the whole front view, each vertex with the colour given.
std::vector<mm_vf_pos_clr_normal> blended_full_quad(uint32_t color)
{
    return {{-1, -1, 0, color, 0, 0, 1}, {1, -1, 0, color, 0, 0, 1}, {1, 1, 0, color, 0, 0, 1},
            {-1, 1, 0, color, 0, 0, 1}};
}

// Two triangles that share the diagonal from vertex 0 to vertex 2.
const std::vector<uint16_t> blended_quad_indices = {0, 1, 2, 2, 3, 0};

float blended_uniform_float(const mm_resource_program& p, const mm_program_slot* slot)
{
    // The -1 stays in place if GL rejects the read, so a failed read cannot pass for the 0.75 or
    // 0.5 the monitor test expects.
    GLfloat v = -1.0f;
    glGetUniformfv(p.gl_program, slot->location, &v);
    return v;
}

} // namespace

class blended_materials : public gbuffer_material_fixture
{
protected:
    // An RGBA8 target of 8 x 8, cleared to black, drawn additively as the glow pass does.
    mm_resource_target* make_colour_target()
    {
        mm_resource_target* t = manager.create_target(8, 8, 4, 1, "blended test");
        // Also serves what the test asked for earlier, such as the noise texture, whose GL name is
        // checked right after this helper returns.
        manager.create_pending(files);
        t->bind_and_clear(mm_color8{0, 0, 0, 255}, true);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        // Source and destination both count in full, so over the black clear a pixel reads back as
        // the fragment's own colour.
        glBlendFunc(GL_ONE, GL_ONE);
        return t;
    }
};

// The glow is the vertex colour times the factor, or the override colour when asked.
TEST_F(blended_materials, additive_glow_is_its_colour_times_the_factor_or_the_override_colour)
{
    c_material_additive additive;
    additive.init(manager);
    // Red is the lowest byte: 0xff204080 holds red 0x80, green 0x40 and blue 0x20.
    mm_resource_geometry* quad = upload(blended_full_quad(0xff204080u), blended_quad_indices);
    mm_resource_target* target = make_colour_target();
    ASSERT_TRUE(additive.program->usable());
    const mm_camera camera = camera_with(front_view(-1, 1, -1, 1));

    additive.bind(camera);
    // With the override flag at 0 the vertex colour counts: 128, 64 and 32 times 1.5 give 192, 96
    // and 48, all below the target's limit of 255.
    additive.draw(*quad, 0, 0, mm_mat4{}, 0, 0xff0000ffu, 1.5f);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target->gl_framebuffer);
    auto p = pixel(4, 4);
    EXPECT_NEAR(p[0], 0x80 * 1.5, 2);
    EXPECT_NEAR(p[1], 0x40 * 1.5, 2);
    EXPECT_NEAR(p[2], 0x20 * 1.5, 2);

    // Blending adds to what is already there, so without this clear the first glow's red of 192
    // plus the new 128 would saturate at 255.
    target->bind_and_clear(mm_color8{0, 0, 0, 255}, true);
    additive.bind(camera);
    additive.draw(*quad, 0, 0, mm_mat4{}, 1, 0xff0000ffu, 0.5f);
    additive.unbind();
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target->gl_framebuffer);
    p = pixel(4, 4);
    // The override's red of 255 times 0.5 is 127.5. Green and blue must be exactly 0, where the
    // vertex colour would have left 32 and 16.
    EXPECT_NEAR(p[0], 128, 2);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 0);
}

// A monitor without its overlay draws nothing, yet its matrix and alphas are set; with both
// targets it draws, and both targets are left filtered nearest.
TEST_F(blended_materials, a_monitor_missing_a_target_draws_nothing_but_sets_its_uniforms)
{
    c_material_additive_monitor monitor;
    monitor.init(manager);
    mm_drawable_geometry_quad<mm_vf_pos_uv_clr> quad;
    quad.create_buffers(manager);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    mm_vf_pos_uv_clr* vertices = quad.vertex_buffer->vertices();
    // All four corners share one texture coordinate, so every fragment samples the middle of the
    // flat-coloured targets.
    for (int i = 0; i < 4; ++i)
        vertices[i] = {corners[i][0], corners[i][1], 0.0f, 0xffffffffu, 0.5f, 0.5f};
    mm_resource_target* video = manager.create_target(4, 4, 4, 0, "video");
    mm_resource_target* overlay = manager.create_target(4, 4, 4, 0, "overlay");
    manager.flush_and_release(files);
    video->bind_and_clear(mm_color8{200, 100, 50, 255}, false);
    overlay->bind_and_clear(mm_color8{0, 0, 0, 0}, false);
    // Made last because each bind_and_clear redirects drawing, and the monitor has to draw here
    // and not into its own overlay.
    mm_resource_target* target = make_colour_target();
    ASSERT_TRUE(monitor.program->usable());

    monitor.bind(camera_with(front_view(-1, 1, -1, 1)));
    // Moved by 0.25 the quad still covers pixel (4, 4), whose centre lies at x = 0.125, so a black
    // pixel means that nothing was drawn and not that the quad missed.
    monitor.draw(quad, video, nullptr, translation(0.25f, 0.0f, 0.0f), 0.75f, 0.5f, 0xffffffffu);
    EXPECT_EQ(blended_uniform_float(*monitor.program, monitor.alpha_video), 0.75f);
    EXPECT_EQ(blended_uniform_float(*monitor.program, monitor.alpha), 0.5f);
    GLfloat world[16];
    glGetUniformfv(monitor.program->gl_program, monitor.mat_world->location, world);
    // Element 12 is the x translation of a column-major matrix; 0.25 is exact in binary, so
    // equality holds.
    EXPECT_EQ(world[12], 0.25f);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target->gl_framebuffer);
    EXPECT_EQ(pixel(4, 4)[0], 0);

    target->bind_and_clear(mm_color8{0, 0, 0, 255}, true);
    monitor.bind(camera_with(front_view(-1, 1, -1, 1)));
    // The overlay is fully transparent and both alphas are 1, so the video's red of 200 should
    // arrive unchanged.
    monitor.draw(quad, video, overlay, mm_mat4{}, 1.0f, 1.0f, 0xffffffffu);
    monitor.unbind();
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target->gl_framebuffer);
    EXPECT_NEAR(pixel(4, 4)[0], 200, 2);
    for (mm_resource_target* t : {video, overlay})
    {
        GLint mag = 0, min = 0;
        // Filters set with glTexParameter belong to the texture object, so they can still be read
        // after the material is unbound.
        glBindTexture(GL_TEXTURE_2D, t->color.gl_name);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
        EXPECT_EQ(mag, GL_NEAREST);
        EXPECT_EQ(min, GL_NEAREST);
    }
    quad.release_buffers(manager);
}

// The decal's texture is not left on unit 0 for the next material.
TEST_F(blended_materials, a_textured_additive_draw_leaves_unit_zero_empty)
{
    c_material_additive_textured decal;
    decal.init(manager);
    std::vector<mm_vf_pos_uv_clr> vertices = {{-1, -1, 0, 0xffffffffu, 0, 0}, {1, -1, 0, 0xffffffffu, 1, 0},
                                              {1, 1, 0, 0xffffffffu, 1, 1}, {-1, 1, 0, 0xffffffffu, 0, 1}};
    mm_resource_geometry* quad = upload(vertices, blended_quad_indices);
    mm_texture_description noise;
    noise.file = mm_file_path(mm_file_root_rom, "graphics/noise/fractal_noise_0.txtr");
    mm_resource_texture* texture = manager.get_texture(noise);
    make_colour_target();
    ASSERT_TRUE(decal.program->usable());
    // With no real texture, unit 0 would read as empty whatever unbind did, and the test would
    // prove nothing.
    ASSERT_NE(texture->gl_name, 0u);

    decal.bind(camera_with(front_view(-1, 1, -1, 1)));
    decal.draw(*quad, 0, 0, mm_mat4{}, *texture, 1.0f, 1.0f, 1.0f, 1.0f);
    decal.unbind();
    glDisable(GL_BLEND);
    GLint bound = -1;
    // The binding query answers for the active unit only, so unit 0 has to be selected first.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}

// The tick is an integer uniform and reads back as the integer given.
TEST_F(blended_materials, the_star_tick_is_an_integer_uniform)
{
    c_material_stars stars;
    stars.init(manager);
    manager.create_pending(files);
    ASSERT_TRUE(stars.program->usable());
    stars.bind(mm_camera{}, 123457);
    GLint tick = 0;
    glGetUniformiv(stars.program->gl_program, stars.animation_tick->location, &tick);
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(stars.program->gl_program, GLuint(stars.animation_tick->location), 0, nullptr, &size, &type,
                       nullptr);
    stars.unbind();
    // 123457 is below 2 to the 24th, so a float could hold it exactly too; the value alone does
    // not show that the uniform is an integer.
    EXPECT_EQ(tick, 123457);
    EXPECT_EQ(type, GLenum(GL_INT));
}

// Glass draws a then b and sets (b, a); the screen size is the platform's window.
TEST_F(blended_materials, glass_sets_its_random_pair_swapped_and_the_window_size)
{
    c_material_glass glass;
    glass.init(manager);
    mm_resource_target* water = manager.create_target(4, 4, 8, 1, "water depth");
    manager.create_pending(files);
    ASSERT_TRUE(glass.program->usable());
    mm_platform_base platform;
    platform.window_width = 640;
    platform.window_height = 360;

    mm_srand(77);
    // The mask keeps 15 bits, so dividing by 32767 gives 0 to 1 with both ends included.
    const float a = float(mm_rand() & 32767) / 32767.0f;
    const float b = float(mm_rand() & 32767) / 32767.0f;
    mm_srand(77);
    // bind has to take its two numbers straight after the reseed; one extra mm_rand call before
    // them would shift the pair and break the exact comparison below.
    glass.bind(platform, mm_camera{}, {0.3f, 0.5f, 0.8f}, {0.7f, 0.8f, 0.9f}, 0.001f, 0, *water);
    GLfloat random[2] = {};
    GLfloat size[2] = {};
    glGetUniformfv(glass.program->gl_program, glass.rand_offset->location, random);
    glGetUniformfv(glass.program->gl_program, glass.screen_size->location, size);
    glass.unbind();
    EXPECT_EQ(random[0], b);
    EXPECT_EQ(random[1], a);
    EXPECT_EQ(size[0], 640.0f);
    EXPECT_EQ(size[1], 360.0f);
}
