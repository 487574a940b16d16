#include "engine/foundation/math/mm_random.h"
#include "game/render/materials/c_material_blur.h"
#include "game/render/materials/c_material_downsample_depth.h"
#include "game/render/materials/c_material_motion_blur.h"
#include "game/render/materials/c_material_ssao.h"
#include "game/render/materials/c_material_temporal_aa.h"
#include "game/render/materials/c_material_tonemap.h"

#include "support/gl/screen_pass_fixture.h"
#include "support/gl/target_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{

float post_length(const mm_vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

float post_unit()
{
    return float(mm_rand() & 0x7fff) / 32767.0f;
}

// A square of RGBA values from dark to past white, different in each channel.
std::vector<float> tonemap_ramp(int size)
{
    std::vector<float> values(size_t(size) * size * 4, 1.0f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            float* v = &values[(size_t(y) * size + x) * 4];
            v[0] = float(x) * 0.11f;
            v[1] = float(y) * 0.07f;
            v[2] = float(x + y) * 0.013f;
        }
    return values;
}

} // namespace

class post_materials : public screen_pass_fixture
{
};

// From a depth buffer the downsample gives the view distance along the camera's axis, the
// same at every pixel of a plane facing it; asked for it, along each pixel's own ray, longer
// by that ray's length per unit of the axis towards the corners.
TEST_F(post_materials, the_depth_downsample_measures_along_the_axis_or_along_each_pixels_ray)
{
    constexpr int side = 20;
    c_material_downsample_depth downsample;
    downsample.init(manager);
    mm_resource_target* depth = manager.create_target(side, side, 4, 1, "depth");
    mm_resource_target* distances = manager.create_target(side, side, 6, 0, "distances");
    manager.create_pending(files);
    ASSERT_TRUE(downsample.program->usable());
    mm_camera_perspective render;
    render.field_of_view = 1.0f;
    render.near_plane = 0.5f;
    render.far_plane = 100.0f;
    render.update(1.0f);

    const auto distances_for = [&](bool ray) {
        depth->bind_and_clear_buffers(false, false, false);
        glDepthMask(GL_TRUE);
        glClearDepth(0.99);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepth(1.0);
        glDisable(GL_DEPTH_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, distances->gl_framebuffer);
        glViewport(0, 0, side, side);
        downsample.bind(fullscreen, render, ray);
        downsample.apply_from_target(quad, *depth);
        downsample.unbind();
        std::vector<rgba> out(size_t(side) * side);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, distances->gl_framebuffer);
        glReadPixels(0, 0, side, side, GL_RGBA, GL_FLOAT, out.data());
        return out;
    };
    const std::vector<rgba> axis = distances_for(false), ray = distances_for(true);
    const float centre = axis[size_t(side / 2) * side + side / 2].r;
    ASSERT_GT(centre, 1.0f);
    for (const int x : {0, 4, 10, 19})
        for (const int y : {0, 7, 19})
        {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            const float across_x = (2.0f * (float(x) + 0.5f) / side - 1.0f) / render.projection.m[0];
            const float across_y = (2.0f * (float(y) + 0.5f) / side - 1.0f) / render.projection.m[5];
            const size_t i = size_t(y) * side + size_t(x);
            EXPECT_NEAR(axis[i].r, centre, centre * 1e-4f);
            EXPECT_NEAR(ray[i].r, centre * std::sqrt(1.0f + across_x * across_x + across_y * across_y), centre * 1e-4f);
        }
}

// The kernels come from the shared generator in order: the first sample is the direction
// (u3, u2, u1) of the first three draws at 0.6 of the fourth's length; every sample lies
// between 0.05 and 1 of its growing bound; quality picks 7, 10 or 15 samples.
TEST_F(post_materials, the_occlusion_kernels_follow_the_seeded_draws_and_quality_picks_their_size)
{
    mm_srand(11);
    const float u1 = 2 * post_unit() - 1, u2 = 2 * post_unit() - 1, u3 = 2 * post_unit() - 1;
    const float s = post_unit() * 0.95f + 0.05f;
    const float l = std::sqrt(u1 * u1 + u2 * u2 + u3 * u3);
    mm_srand(11);
    c_material_ssao ssao;
    ssao.init(manager, 1);
    const mm_vec3 first = ssao.kernel_7.get(0);
    EXPECT_NEAR(first.x, u3 / l * s * 0.6f, 1e-6f);
    EXPECT_NEAR(first.y, u2 / l * s * 0.6f, 1e-6f);
    EXPECT_NEAR(first.z, u1 / l * s * 0.6f, 1e-6f);

    for (const mm_queue<mm_vec3>* kernel : {&ssao.kernel_7, &ssao.kernel_10, &ssao.kernel_15})
    {
        const uint32_t n = kernel->size();
        for (uint32_t i = 0; i < n; ++i)
        {
            const float t = float(i) / float(n);
            const float bound = 0.6f + 0.4f * t * t;
            EXPECT_GE(post_length(kernel->get(i)), 0.05f * bound * 0.9999f) << n << " " << i;
            EXPECT_LE(post_length(kernel->get(i)), bound * 1.0001f) << n << " " << i;
        }
    }
    EXPECT_LE(post_length(ssao.kernel_7.get(6)), 0.8939f);
    EXPECT_GE(post_length(ssao.kernel_7.get(6)), 0.05f * 0.8939f * 0.999f);

    manager.create_pending(files);
    mm_camera_perspective render;
    render.update(1.0f);
    for (const auto& [quality, size] : std::vector<std::pair<int, int>>{{0, 7}, {1, 7}, {2, 10}, {3, 15}, {4, 15}})
    {
        ssao.bind(fullscreen, render, quality, 64, 32);
        EXPECT_EQ(uniform_int(*ssao.program, ssao.kernel_size), size) << quality;
    }
    EXPECT_EQ(uniform_floats(*ssao.program, ssao.screen_size)[0], 64.0f);
    ssao.unbind();

    // The program's sample loop takes the quality's kernel size as it is built: a quality of
    // another size builds it again, with the same kernels.
    const auto built_samples = [&] {
        for (const mm_string_pair& define : ssao.program->fragment_defines)
            if (std::string(define.name.c_str()) == "SSAO_SAMPLES")
                return std::string(define.value.c_str());
        return std::string("none");
    };
    EXPECT_EQ(built_samples(), "7");
    const mm_resource_program* seven = ssao.program;
    ssao.use_quality(manager, 0);
    EXPECT_EQ(ssao.program, seven);
    for (const auto& [quality, size] : std::vector<std::pair<int, std::string>>{{2, "10"}, {4, "15"}, {3, "15"}, {1, "7"}})
    {
        ssao.use_quality(manager, quality);
        EXPECT_EQ(built_samples(), size) << quality;
    }
    manager.create_pending(files);
    EXPECT_TRUE(ssao.program->usable());
    EXPECT_NEAR(ssao.kernel_7.get(0).x, u3 / l * s * 0.6f, 1e-6f);

    // The noise: 4 x 4 float texels (kept at half precision on the GPU), unit directions and
    // lengths from 0 to 1.
    ASSERT_NE(ssao.noise, nullptr);
    std::vector<float> texels(64);
    glBindTexture(GL_TEXTURE_2D, ssao.noise->gl_name);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(post_length({texels[4 * i], texels[4 * i + 1], texels[4 * i + 2]}), 1.0f, 2e-3f) << i;
        EXPECT_GE(texels[4 * i + 3], 0.0f);
        EXPECT_LE(texels[4 * i + 3], 1.0f);
    }
}

// The two passes of a frame share one random value; x runs 0, 1, 1, 0 over four binds.
TEST_F(post_materials, motion_blur_offsets_pair_the_passes_of_a_frame)
{
    c_material_motion_blur blur;
    blur.init(manager);
    manager.create_pending(files);
    c_material_motion_blur::draws_next = true;
    c_material_motion_blur::pass_counter = 0;
    std::vector<std::array<float, 4>> offsets;
    for (int i = 0; i < 4; ++i)
    {
        blur.bind(fullscreen);
        offsets.push_back(uniform_floats(*blur.program, blur.rand_offset));
    }
    EXPECT_EQ(offsets[0][0], 0.0f);
    EXPECT_EQ(offsets[1][0], 1.0f);
    EXPECT_EQ(offsets[2][0], 1.0f);
    EXPECT_EQ(offsets[3][0], 0.0f);
    EXPECT_EQ(offsets[0][1], offsets[1][1]);
    EXPECT_EQ(offsets[2][1], offsets[3][1]);
    EXPECT_EQ(uniform_int(*blur.program, blur.texture_depth), 3);
    blur.unbind();
}

// Bloom levels go on unit i + 1, null ones skipped; "is_bloom_enabled" says whether any
// was bound. An empty list binds only the source.
TEST_F(post_materials, the_tonemap_binds_the_bloom_levels_it_has)
{
    c_material_tonemap tonemap;
    tonemap.init(manager);
    mm_resource_target* source = manager.create_target(8, 8, 5, 0, "scene test");
    mm_resource_target* t0 = manager.create_target(4, 4, 5, 0, "bloom 0 test");
    mm_resource_target* t2 = manager.create_target(1, 1, 5, 0, "bloom 2 test");
    manager.create_pending(files);
    render_colour_grading grading;
    grading.color_mode = 3;
    grading.exposure = 1.5f;
    grading.vignette_color = {255, 0, 0, 255};
    tonemap.apply(16.0f / 9.0f, fullscreen, grading);
    EXPECT_EQ(uniform_int(*tonemap.program, tonemap.color_mode), 3);
    EXPECT_EQ(uniform_floats(*tonemap.program, tonemap.exposure)[0], 1.5f);
    EXPECT_EQ(uniform_floats(*tonemap.program, tonemap.vignette_color)[0], 1.0f);

    std::vector<GLuint> before;
    for (uint32_t unit = 1; unit <= 5; ++unit)
        before.push_back(mark_unit(unit));
    mm_queue<mm_resource_target*> levels;
    levels.push_back(t0);
    levels.push_back(nullptr);
    levels.push_back(t2);
    tonemap.draw(quad, *source, levels);
    EXPECT_EQ(bound_texture(0), source->color.gl_name);
    EXPECT_EQ(bound_texture(1), t0->color.gl_name);
    EXPECT_EQ(bound_texture(2), before[1]);
    EXPECT_EQ(bound_texture(3), t2->color.gl_name);
    EXPECT_EQ(bound_texture(4), before[3]);
    EXPECT_EQ(uniform_int(*tonemap.program, tonemap.textures_bloom[2]), 3);
    EXPECT_EQ(uniform_int(*tonemap.program, tonemap.is_bloom_enabled), 1);

    mm_queue<mm_resource_target*> empty;
    for (uint32_t unit = 1; unit <= 5; ++unit)
        before[unit - 1] = mark_unit(unit);
    tonemap.draw(quad, *source, empty);
    for (uint32_t unit = 1; unit <= 5; ++unit)
        EXPECT_EQ(bound_texture(unit), before[unit - 1]) << unit;
    EXPECT_EQ(uniform_int(*tonemap.program, tonemap.is_bloom_enabled), 0);
    tonemap.unbind();
}

// Built without bloom, the tonemap gives the picture the bloom-built program gives with no
// level bound, byte for byte, under every colour mode and vignette; it has no bloom uniforms.
TEST_F(post_materials, the_tonemap_built_without_bloom_draws_what_it_did_without_levels)
{
    constexpr int size = 32;
    c_material_tonemap with_bloom;
    with_bloom.init(manager);
    c_material_tonemap without;
    without.init(manager, false);
    mm_resource_target* source = manager.create_target(size, size, 5, 0, "tonemap source test");
    mm_resource_target* output = manager.create_target(size, size, 4, 0, "tonemap output test");
    manager.create_pending(files);
    EXPECT_EQ(without.bloom, 0);
    EXPECT_EQ(without.is_bloom_enabled->location, -1);
    EXPECT_EQ(without.textures_bloom[0]->location, -1);
    std::vector<float> values = tonemap_ramp(size);
    glBindTexture(GL_TEXTURE_2D, source->color.gl_name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size, size, GL_RGBA, GL_FLOAT, values.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    const mm_queue<mm_resource_target*> no_levels;
    auto picture = [&](c_material_tonemap& tonemap, const render_colour_grading& grading) {
        output->bind_and_clear_buffers(true, false, false);
        tonemap.apply(1.0f, fullscreen, grading);
        tonemap.draw(quad, *source, no_levels);
        tonemap.unbind();
        return test_read_target_picture(size, size);
    };
    for (const auto& [color_mode, vignette_mode] : {std::pair{0, 0}, {2, 0}, {7, 3}, {0, 1}, {5, 9}})
    {
        render_colour_grading grading;
        grading.color_mode = color_mode;
        grading.color_mode_factor = 0.7f;
        grading.vignette_mode = vignette_mode;
        grading.vignette_distance_threshold = 0.3f;
        grading.vignette_strength = 2.0f;
        grading.exposure = 1.3f;
        grading.contrast = 1.1f;
        EXPECT_EQ(picture(without, grading), picture(with_bloom, grading)) << color_mode << " " << vignette_mode;
    }
}

// Built without the grading, the tonemap gives the full program's picture byte for byte
// under every grading that uses no colour mode, vignette or grain, whatever their other
// values, with and without bloom levels bound; each of the three makes the grading used.
TEST_F(post_materials, the_tonemap_built_without_grading_draws_what_it_did_under_an_unused_grading)
{
    constexpr int size = 32;
    c_material_tonemap full;
    full.init(manager);
    c_material_tonemap plain;
    plain.init(manager, true, false);
    mm_resource_target* source = manager.create_target(size, size, 5, 0, "tonemap source test");
    mm_resource_target* level = manager.create_target(size / 2, size / 2, 5, 0, "tonemap bloom test");
    mm_resource_target* output = manager.create_target(size, size, 4, 0, "tonemap output test");
    manager.create_pending(files);
    EXPECT_EQ(plain.graded, 0);
    EXPECT_EQ(plain.vignette_mode->location, -1);
    std::vector<float> values = tonemap_ramp(size);
    glBindTexture(GL_TEXTURE_2D, source->color.gl_name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size, size, GL_RGBA, GL_FLOAT, values.data());
    values.resize(size_t(size / 2) * (size / 2) * 4);
    glBindTexture(GL_TEXTURE_2D, level->color.gl_name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size / 2, size / 2, GL_RGBA, GL_FLOAT, values.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    mm_queue<mm_resource_target*> levels;
    levels.push_back(level);
    mm_queue<mm_resource_target*> no_levels;
    auto picture = [&](c_material_tonemap& tonemap, const render_colour_grading& grading,
                       const mm_queue<mm_resource_target*>& bloom) {
        output->bind_and_clear_buffers(true, false, false);
        tonemap.apply(16.0f / 9.0f, fullscreen, grading);
        tonemap.draw(quad, *source, bloom);
        tonemap.unbind();
        return test_read_target_picture(size, size);
    };
    struct case_values
    {
        float exposure, contrast, factor, threshold, strength, grain;
    };
    for (const case_values& c : {case_values{1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f},
                                 case_values{1.3f, 1.1f, 0.7f, 0.3f, 2.0f, 0.2f},
                                 case_values{0.6f, 1.7f, 1.0f, 0.0f, 9.0f, 1.0f}})
    {
        render_colour_grading grading;
        grading.exposure = c.exposure;
        grading.contrast = c.contrast;
        grading.color_mode_factor = c.factor;
        grading.vignette_distance_threshold = c.threshold;
        grading.vignette_strength = c.strength;
        grading.vignette_color = {200, 10, 90, 255};
        grading.grain_strength = c.grain;
        ASSERT_FALSE(c_material_tonemap::grading_used(grading));
        for (const mm_queue<mm_resource_target*>* bloom : {&no_levels, &levels})
            EXPECT_EQ(picture(plain, grading, *bloom), picture(full, grading, *bloom))
                << c.exposure << " levels " << bloom->size();
    }
    render_colour_grading mode, vignette, grain;
    mode.color_mode = 1;
    vignette.vignette_mode = 1;
    grain.has_film_grain = 1;
    for (const render_colour_grading* used : {&mode, &vignette, &grain})
        EXPECT_TRUE(c_material_tonemap::grading_used(*used));
}

// A plain blur has no depth sampler and leaves unit 1 alone; a depth-aware one binds the
// depth target's colour there.
TEST_F(post_materials, only_the_depth_aware_blur_binds_depth_on_unit_1)
{
    mm_resource_target* source = manager.create_target(8, 8, 4, 0, "blur source test");
    mm_resource_target* depth = manager.create_target(8, 8, 8, 0, "blur depth test");
    c_material_blur plain;
    plain.init(manager, true, false);
    c_material_blur aware;
    aware.init(manager, false, true);
    manager.create_pending(files);
    EXPECT_EQ(plain.texture_depth, nullptr);
    ASSERT_NE(aware.texture_depth, nullptr);

    const GLuint unit1 = mark_unit(1);
    plain.program->bind();
    plain.apply(quad, *source, depth);
    EXPECT_EQ(bound_texture(0), source->color.gl_name);
    EXPECT_EQ(bound_texture(1), unit1);
    aware.program->bind();
    aware.apply(quad, *source, depth);
    EXPECT_EQ(bound_texture(1), depth->color.gl_name);
    aware.unbind();
}

// One lit texel blurred along each direction spreads alike to both sides, as far as the
// radius and one texel of filtering reach and no farther, and keeps its total.
TEST_F(post_materials, the_blur_spreads_one_texel_evenly_to_both_sides_and_keeps_its_total)
{
    constexpr int length = 64, lit = 31;
    constexpr float radius = 10.0f;
    mm_resource_target* source = manager.create_target(length, length, 5, 0, "blur source test");
    mm_resource_target* output = manager.create_target(length, length, 5, 0, "blur output test");
    manager.create_pending(files);
    std::vector<float> values(size_t(length) * length * 4, 0.0f);
    for (int i = 0; i < length; ++i)
    {
        // Texel (lit, i) for the blur along x, (i, lit) for the one along y.
        values[(size_t(i) * length + lit) * 4] = 1.0f;
        values[(size_t(lit) * length + i) * 4 + 1] = 1.0f;
    }
    glBindTexture(GL_TEXTURE_2D, source->color.gl_name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, length, length, GL_RGBA, GL_FLOAT, values.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    for (const bool horizontal : {true, false})
    {
        SCOPED_TRACE(horizontal ? "across" : "down");
        c_material_blur blur;
        blur.init(manager, horizontal, false);
        manager.create_pending(files);
        output->bind_and_clear_buffers(true, false, false);
        glDisable(GL_DEPTH_TEST);
        blur.bind(fullscreen, radius, 1.0f / float(length), 1.0f / float(length));
        blur.apply(quad, *source, nullptr);
        blur.unbind();
        std::vector<float> out(values.size());
        glReadPixels(0, 0, length, length, GL_RGBA, GL_FLOAT, out.data());
        // The spread along the middle row (across) or column (down), in the lit channel.
        const auto at = [&](int d) {
            const int x = horizontal ? lit + d : length / 2, y = horizontal ? length / 2 : lit + d;
            return out[(size_t(y) * length + x) * 4 + (horizontal ? 0 : 1)];
        };
        float total = at(0);
        for (int d = 1; d < 20; ++d)
        {
            EXPECT_NEAR(at(d), at(-d), 2e-3f) << d;
            total += at(d) + at(-d);
        }
        EXPECT_NEAR(total, 1.0f, 0.01f);
        EXPECT_GT(at(0), at(5));
        EXPECT_GT(at(10), 0.0f);
        EXPECT_EQ(at(12), 0.0f);
        EXPECT_EQ(at(-12), 0.0f);
    }
}

// The temporal antialiasing reads its 64 x 64 blue noise on unit 4 and passes its size.
TEST_F(post_materials, temporal_antialiasing_binds_its_blue_noise_and_history)
{
    c_material_temporal_aa taa;
    taa.init(manager);
    want_velocity(true);
    make_gbuffer(16, 16);
    mm_resource_target* source = manager.create_target(16, 16, 5, 0, "taa source test");
    mm_resource_target* history = manager.create_target(16, 16, 5, 0, "taa history test");
    manager.create_pending(files);
    manager.flush_and_release(files);
    ASSERT_NE(taa.blue_noise, nullptr);
    ASSERT_NE(taa.blue_noise->gl_name, 0u);
    taa.bind(fullscreen);
    taa.apply(quad, *source, *targets.gbuffer, *history);
    EXPECT_EQ(uniform_floats(*taa.program, taa.noise_texture_size)[0], 64.0f);
    EXPECT_EQ(bound_texture(1), targets.gbuffer->colors.get(2).gl_name);
    EXPECT_EQ(bound_texture(3), history->color.gl_name);
    EXPECT_EQ(bound_texture(4), taa.blue_noise->gl_name);
    taa.unbind();
}
