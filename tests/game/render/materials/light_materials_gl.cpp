#include "engine/foundation/math/mm_random.h"
#include "game/render/materials/c_material_light.h"
#include "game/render/materials/c_material_light_heatmap_apply.h"
#include "game/render/materials/c_material_light_omni.h"
#include "game/render/materials/c_material_light_spot.h"
#include "game/render/materials/c_material_light_tube.h"

#include "support/gl/screen_pass_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

class light_materials : public screen_pass_fixture
{
protected:
    // A directional light built with the qualities given and bound over a 32 x 32 g-buffer;
    // cascade i has far distance 10 (i + 1) and a camera moved to x = i.
    void bind_light(c_material_light& light, int32_t shadow_quality, int32_t ssao_quality,
                    const mm_resource_target* water)
    {
        graphics.shadow_quality = shadow_quality;
        graphics.ssao_quality = ssao_quality;
        light.init(manager, graphics);
        make_gbuffer(32, 32);
        ssao_target = manager.create_target(16, 16, 7, 0, "ssao test");
        atlas.create(manager, 0);
        manager.create_pending(files);
        for (int i = 0; i < 4; ++i)
        {
            cascades[i].far = 10.0f * float(i + 1);
            math_mat4_f64_translation(cascades[i].camera.transform) = {double(i), 0.0, 0.0};
            cascades[i].camera.update(1.0f);
        }
        mm_camera_perspective render;
        render.update(1.0f);
        light.bind(fullscreen, render, render, cascades, atlas, {0.5f, 0.6f, 0.7f}, {0.1f, 0.2f, 0.9f},
                   0xff202020u, 0xff808080u, {1, 1, 1}, 1.0f, 0.001f, 0, {0, 0.2f, 0.3f}, 0.0f, {0.3f, 0.3f, 0.3f},
                   *targets.gbuffer, ssao_target, water, {0, 10, 0}, 1, {0.0, 0.0, 0.0});
    }

    c_shadow_cascade cascades[4];
    c_shadow_atlas atlas;
    mm_resource_target* ssao_target = nullptr;
};

// Built without occlusion, the light neither names nor binds unit 3; with it, it does. A
// missing water-depth target leaves unit 5 as it was while the sampler still reads unit 5.
TEST_F(light_materials, the_light_binds_occlusion_only_when_built_with_it_and_leaves_unit_5_without_water)
{
    c_material_light plain;
    const GLuint unit3 = mark_unit(3);
    const GLuint unit5 = mark_unit(5);
    bind_light(plain, 4, 0, nullptr);
    EXPECT_EQ(plain.shadow_quality, 4);
    EXPECT_EQ(plain.ssao, 0);
    EXPECT_EQ(bound_texture(3), unit3);
    EXPECT_EQ(bound_texture(5), unit5);
    EXPECT_EQ(uniform_int(*plain.program, plain.texture_water_depth), 5);
    EXPECT_EQ(uniform_int(*plain.program, plain.texture_shadow_main_light0), 4);
    EXPECT_EQ(bound_texture(4), atlas.target->depth.gl_name);
    plain.unbind();

    c_material_light with_ssao;
    mm_resource_target* water = manager.create_target(32, 32, 4, 1, "water test");
    manager.create_pending(files);
    bind_light(with_ssao, 1, 2, water);
    EXPECT_EQ(with_ssao.ssao, 1);
    EXPECT_EQ(bound_texture(3), ssao_target->color.gl_name);
    EXPECT_EQ(uniform_int(*with_ssao.program, with_ssao.texture_ssao), 3);
    EXPECT_EQ(bound_texture(5), water->depth.gl_name);
    with_ssao.unbind();
}

// The cascades are read at the bind: the far distances in order, each cascade's own
// camera; the random offset is the second draw then the first.
TEST_F(light_materials, the_light_reads_the_cascades_at_its_bind_and_passes_its_offsets_swapped)
{
    c_material_light light;
    mm_srand(5);
    const float a = float(mm_rand() & 0x7fff) / 32767.0f;
    const float b = float(mm_rand() & 0x7fff) / 32767.0f;
    mm_srand(5);
    bind_light(light, 2, 0, nullptr);
    const auto far = uniform_floats(*light.program, light.far_distances);
    EXPECT_EQ(far, (std::array<float, 4>{10.0f, 20.0f, 30.0f, 40.0f}));
    for (int i = 0; i < 4; ++i)
    {
        GLfloat m[16];
        glGetUniformfv(light.program->gl_program, light.mat_world_to_shadow[i]->location, m);
        EXPECT_FLOAT_EQ(m[12], cascades[i].camera.view_projection.m[12]) << i;
    }
    const auto offset = uniform_floats(*light.program, light.rand_offset);
    EXPECT_EQ(offset[0], b);
    EXPECT_EQ(offset[1], a);
    light.unbind();
}

// Each heat-map apply bind passes its running offset and advances it by a sixtieth; the draw
// always lights in the lava's colour through a thin fog.
TEST_F(light_materials, the_heatmap_apply_advances_its_offset_per_bind_and_lights_in_a_fixed_colour)
{
    c_material_light_heatmap_apply apply;
    apply.init(manager);
    make_gbuffer(16, 16);
    mm_resource_target* water = manager.create_target(16, 16, 4, 1, "water test");
    mm_resource_target* heat = manager.create_target(16, 16, 4, 0, "heat test");
    manager.create_pending(files);
    const float t = c_material_light_heatmap_apply::offset_accumulator;
    mm_camera_perspective render;
    render.update(1.0f);
    for (float expected : {t, t + 0.016666668f})
    {
        apply.bind(fullscreen, render, render, *targets.gbuffer, *water, *heat, {0, 0, 1}, {1, 1, 1}, {0, 0, 1}, 0);
        const auto offset = uniform_floats(*apply.program, apply.rand_offset);
        EXPECT_FLOAT_EQ(offset[0], expected);
        EXPECT_FLOAT_EQ(offset[1], expected);
    }
    apply.draw(quad);
    const auto color = uniform_floats(*apply.program, apply.light_color);
    EXPECT_EQ(color[0], 20.0f);
    EXPECT_EQ(color[1], 4.0f);
    EXPECT_EQ(color[2], 0.0f);
    EXPECT_FLOAT_EQ(uniform_floats(*apply.program, apply.fog_density)[0], 0.0005f);
    EXPECT_EQ(bound_texture(4), heat->color.gl_name);
    apply.unbind();
}

// The omni light's offset counts binds: the first of the process passes (0, 0), the 61st
// (1, 1); a halo byte of any non-zero value reaches the program as 1.
TEST_F(light_materials, the_omni_offset_counts_binds_and_any_halo_byte_turns_the_halo_on)
{
    c_material_light_omni omni;
    omni.init(manager);
    make_gbuffer(16, 16);
    mm_resource_target* water = manager.create_target(16, 16, 4, 1, "water test");
    manager.create_pending(files);
    mm_camera_perspective render;
    render.update(1.0f);
    c_material_light_omni::offset_accumulator = 0.0f;
    for (int bind = 1; bind <= 61; ++bind)
    {
        omni.bind(render, render, *targets.gbuffer, *water, {0, 0, 1}, {1, 1, 1}, {0, 0, 1}, 0);
        const auto offset = uniform_floats(*omni.program, omni.rand_offset);
        if (bind == 1)
        {
            EXPECT_EQ(offset[0], 0.0f);
        }
        if (bind == 61)
        {
            EXPECT_NEAR(offset[0], 1.0f, 1e-6f);
            EXPECT_NEAR(offset[1], 1.0f, 1e-6f);
        }
    }
    mm_resource_geometry* none = manager.create_geometry();
    omni.draw(*none, mm_mat4{}, 1, 2, 3, {1, 0.5f, 0.25f}, 12.0f, 0.01f, 7);
    EXPECT_EQ(uniform_int(*omni.program, omni.is_render_halo), 1);
    EXPECT_EQ(uniform_floats(*omni.program, omni.light_pos_range), (std::array<float, 4>{1, 2, 3, 12}));
    omni.draw(*none, mm_mat4{}, 1, 2, 3, {1, 0.5f, 0.25f}, 12.0f, 0.01f, 0);
    EXPECT_EQ(uniform_int(*omni.program, omni.is_render_halo), 0);
    omni.unbind();
}

// A spot light sits where its world matrix puts it; each draw binds its own shadow map and
// profile on units 3 and 4. A tube passes its end points even when they meet.
TEST_F(light_materials, a_spot_takes_its_position_from_the_matrix_and_a_tube_its_points_from_the_record)
{
    c_material_light_spot spot;
    spot.init(manager);
    make_gbuffer(16, 16);
    mm_resource_target* water = manager.create_target(16, 16, 4, 1, "water test");
    mm_resource_target* shadow = manager.create_target(16, 16, 0, 1, "spot shadow test");
    manager.create_pending(files);
    mm_camera_perspective render;
    render.update(1.0f);
    spot.bind(0.01f, render, *targets.gbuffer, *water, {0, 0, 1}, 0);
    EXPECT_EQ(uniform_int(*spot.program, spot.texture_shadow), 3);
    EXPECT_EQ(uniform_int(*spot.program, spot.texture_ies), 4);
    mm_resource_geometry* none = manager.create_geometry();
    const GLuint ies = mark_unit(6);
    mm_resource_texture profile;
    profile.gl_name = ies;
    spot.draw(*none, translation(4.0f, 5.0f, 6.0f), 25.0f, {1, 1, 1}, &profile, shadow, mm_mat4{});
    EXPECT_EQ(uniform_floats(*spot.program, spot.light_pos_range), (std::array<float, 4>{4, 5, 6, 25}));
    EXPECT_EQ(bound_texture(3), shadow->depth.gl_name);
    EXPECT_EQ(bound_texture(4), ies);
    profile.gl_name = 0;
    spot.unbind();

    c_material_light_tube tube;
    tube.init(manager);
    manager.create_pending(files);
    tube.bind(render, render, *targets.gbuffer);
    tube.draw(*none, mm_mat4{}, {2, 3, 4}, {2, 3, 4}, 8.0f, {1, 1, 1});
    EXPECT_EQ(uniform_floats(*tube.program, tube.light_point0)[1], 3.0f);
    EXPECT_EQ(uniform_floats(*tube.program, tube.light_point1)[2], 4.0f);
    tube.unbind();
}
