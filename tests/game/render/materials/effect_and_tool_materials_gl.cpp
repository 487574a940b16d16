/*
 * Runs the effect and tool materials against a live GL context and reads back what arrived:
 * uniform values through the material's slots, texture names on the units, and primitive counts
 * from a query. The tests share one order: init takes the manager, create_pending builds what is
 * queued, and only then come bind or draw and the readbacks. What a draw left on the texture units
 * is read before unbind, so that unbind cannot hide it.
 */
#include "engine/templates/mm_vertex_formats.h"
#include "game/render/materials/c_material_debug.h"
#include "game/render/materials/c_material_map_environment.h"
#include "game/render/materials/c_material_opaque_solid_color.h"
#include "game/render/materials/c_material_tornado.h"
#include "game/render/materials/c_material_volcanic_ash.h"
#include "game/render/materials/c_material_wind_particle.h"

#include "support/gl/screen_pass_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Two triangles over four vertices, sharing the edge from 0 to 2. The wind test counts on this
// list being six long: 6 / 3 gives its two primitives.
const std::vector<uint16_t> effect_quad_indices = {0, 1, 2, 2, 3, 0};

} // namespace

class effect_and_tool_materials : public screen_pass_fixture
{
protected:
    // Triangles the GL assembled during fn.
    template <class F>
    static GLuint primitives_during(F&& fn)
    {
        // GL counts these primitives before clipping, so triangles off screen or without area
        // still count and the result does not depend on where the vertices lie.
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        fn();
        glEndQuery(GL_PRIMITIVES_GENERATED);
        GLuint count = 0;
        // Asking for GL_QUERY_RESULT waits for the GPU, so no polling is needed; the query has to
        // be ended first.
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
        glDeleteQueries(1, &query);
        return count;
    }
};

// The solid colour's flag reaches the program inverted.
TEST_F(effect_and_tool_materials, the_solid_colour_passes_its_full_alpha_flag_inverted)
{
    c_material_opaque_solid_color solid;
    solid.init(manager);
    manager.create_pending(files);
    // 200 tells a logical not from arithmetic: 1 - 200 would give -199, while a non-zero flag has
    // to arrive as 0.
    for (const auto& [flag, passed] : std::vector<std::pair<uint8_t, int>>{{1, 0}, {0, 1}, {200, 0}})
    {
        solid.bind(0.5f, fullscreen, flag, 100.0f);
        EXPECT_EQ(uniform_int(*solid.program, solid.is_full_alpha_override), passed) << int(flag);
    }
    EXPECT_EQ(uniform_floats(*solid.program, solid.max_frag_dist)[0], 100.0f);
    solid.unbind();
}

// The ash's textures are on units 0 and 1 only while it draws.
TEST_F(effect_and_tool_materials, volcanic_ash_leaves_units_0_and_1_empty)
{
    c_material_volcanic_ash ash;
    ash.init(manager);
    mm_resource_target* noise = manager.create_target(4, 4, 4, 0, "ash noise test");
    mm_resource_target* heights = manager.create_target(4, 4, 4, 0, "ash heights test");
    manager.create_pending(files);
    mm_resource_texture noise_texture, height_texture;
    noise_texture.gl_name = noise->color.gl_name;
    height_texture.gl_name = heights->color.gl_name;
    std::vector<mm_vf_pos_clr_normal> column = {{-1, 0, -1, 0xffffffffu, 0, 1, 0}, {1, 0, -1, 0xffffffffu, 0, 1, 0},
                                                {1, 1, 1, 0xffffffffu, 0, 1, 0}, {-1, 1, 1, 0xffffffffu, 0, 1, 0}};
    mm_resource_geometry* geometry = upload(column, effect_quad_indices);
    ash.bind(fullscreen);
    ash.draw(noise_texture, height_texture, *geometry, 0, 0, mm_mat4{}, 0.5f, {0, 0, 0}, {10, 5, 10}, 100.0f, 20.0f);
    // Read before unbind, so it is draw that emptied the units. The sampler below still says 1,
    // since that is program state and outlives the texture binding.
    EXPECT_EQ(bound_texture(0), 0u);
    EXPECT_EQ(bound_texture(1), 0u);
    EXPECT_EQ(uniform_int(*ash.program, ash.texture_noise), 1);
    ash.unbind();
    // The names belong to the two targets. Clearing them leaves the local textures holding no GL
    // name when they go out of scope.
    noise_texture.gl_name = 0;
    height_texture.gl_name = 0;
}

// The map's render mode is an integer uniform and arrives as one.
TEST_F(effect_and_tool_materials, the_map_environment_passes_its_mode_as_an_integer)
{
    c_material_map_environment map;
    map.init(manager);
    manager.create_pending(files);
    // GL rejects a float call on an int uniform and leaves its value unchanged, so the type and
    // the value are both checked.
    EXPECT_EQ(uniform_type(*map.program, "render_mode"), GLenum(GL_INT));
    map.program->bind();
    mm_resource_geometry* none = manager.create_geometry();
    mm_resource_texture texture;
    map.draw(*none, texture, mm_mat4{}, 3, 0.25f, 0.5f, 0.75f, 0.1f, 0.2f);
    EXPECT_EQ(uniform_int(*map.program, map.render_mode), 3);
    EXPECT_EQ(uniform_floats(*map.program, map.sample_pos)[1], 0.2f);
    map.unbind();
}

// A wind draw of no indices draws nothing (not the whole geometry); of six, two triangles.
TEST_F(effect_and_tool_materials, a_wind_streak_draw_of_no_indices_draws_nothing)
{
    c_material_wind_particle wind;
    wind.init(manager);
    manager.create_pending(files);
    std::vector<mm_vf_pos_uv_binormal> streak(4);
    mm_resource_geometry* geometry = upload(streak, effect_quad_indices);
    mm_resource_texture texture;
    wind.bind(0.5f, fullscreen, 0.6f, 0.7f, 0.8f, 120, {1000.0, 0.0, -2000.0});
    EXPECT_EQ(uniform_int(*wind.program, wind.max_tick), 120);
    EXPECT_EQ(uniform_floats(*wind.program, wind.graphics_offset)[2], -2000.0f);
    // Both draws share one bind, so the count of two below shows that this zero comes from the
    // index count and not from an unusable program or geometry.
    EXPECT_EQ(primitives_during([&] { wind.draw(*geometry, texture, 0); }), 0u);
    EXPECT_EQ(primitives_during([&] { wind.draw(*geometry, texture, 6); }), 2u);
    wind.unbind();
}

// The debug view names its six units and the view index; its apply fills them.
TEST_F(effect_and_tool_materials, the_debug_view_binds_each_g_buffer_texture_on_its_unit)
{
    c_material_debug debug;
    debug.init(manager);
    // Set before make_gbuffer, because the test needs a third colour texture in the g-buffer:
    // colors.get(2), expected on unit 4.
    want_velocity(true);
    make_gbuffer(8, 8);
    mm_resource_target* ssao = manager.create_target(4, 4, 7, 0, "debug ssao test");
    mm_resource_target* water = manager.create_target(8, 8, 4, 1, "debug water test");
    manager.create_pending(files);
    debug.bind(fullscreen, 6);
    EXPECT_EQ(uniform_int(*debug.program, debug.texture_index), 6);
    EXPECT_EQ(uniform_int(*debug.program, debug.texture_water_depth), 5);
    debug.apply(quad, *targets.gbuffer, *ssao, *water, 1.0f, 0.0f, 0.5f);
    const mm_resource_target_multiple& g = *targets.gbuffer;
    const std::vector<GLuint> expected = {g.depth.gl_name, g.colors.get(0).gl_name, g.colors.get(1).gl_name,
                                          ssao->color.gl_name, g.colors.get(2).gl_name, water->depth.gl_name};
    for (uint32_t unit = 0; unit < 6; ++unit)
        EXPECT_EQ(bound_texture(unit), expected[unit]) << unit;
    EXPECT_EQ(uniform_floats(*debug.program, debug.color_override)[2], 0.5f);
    debug.unbind();
}

// The tornado keeps the fractal noise it loaded and binds it on unit 0.
TEST_F(effect_and_tool_materials, the_tornado_binds_its_noise_on_unit_0)
{
    c_material_tornado tornado;
    tornado.init(manager);
    manager.create_pending(files);
    manager.flush_and_release(files);
    // An ASSERT, since the lines below dereference noise.
    ASSERT_NE(tornado.noise, nullptr);
    EXPECT_STREQ(tornado.noise->source.path.c_str(), "graphics/noise/fractal_noise_1.txtr");
    tornado.bind(2.5f, fullscreen);
    EXPECT_EQ(bound_texture(0), tornado.noise->gl_name);
    EXPECT_EQ(uniform_floats(*tornado.program, tornado.time)[0], 2.5f);
    tornado.unbind();
}
