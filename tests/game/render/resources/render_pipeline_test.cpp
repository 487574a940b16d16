#include "engine/platform/mm_platform_base.h"
#include "game/render/frame/taa_jitter_sequence.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_render_target_arguments.h"
#include "game/services/c_application_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The pipeline's settings update needs no GL: targets and programs wait in the manager.
class render_pipeline_update : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform.window_width = 320;
        platform.window_height = 180;
        renderer_create_materials(pipeline, platform, application, manager, application.graphics);
    }

    mm_platform_base platform;
    c_application_data application;
    mm_resource_manager manager;
    c_render_pipeline pipeline;
};

// The rate rounds 1000 / elapsed to the nearest frame and is never below 1; a frame of no
// measurable time counts as 1 ms instead of dividing by zero.
TEST_F(render_pipeline_update, the_frame_rate_rounds_and_stays_between_1_and_1000)
{
    struct row
    {
        uint64_t elapsed;
        int32_t rate;
    };
    for (const row& r : std::vector<row>{{0, 1000}, {1, 1000}, {16, 63}, {3, 333}, {1000, 1}, {5000, 1}})
    {
        renderer_create_render_targets(pipeline, platform, manager, 0, application.graphics, 100000);
        renderer_create_render_targets(pipeline, platform, manager, 0, application.graphics, 100000 + r.elapsed);
        EXPECT_EQ(pipeline.frames_per_second, r.rate) << r.elapsed;
        EXPECT_EQ(pipeline.fps_clock_ms, 100000 + r.elapsed);
    }
}

TEST(render_pipeline_jitter, radical_inverses_mirror_the_digits_of_the_low_ten_bits)
{
    EXPECT_FLOAT_EQ(radical_inverse(1, 2), 0.5f);
    EXPECT_FLOAT_EQ(radical_inverse(6, 2), 0.375f);
    EXPECT_FLOAT_EQ(radical_inverse(5, 3), 2.0f / 3 + 1.0f / 9);
    EXPECT_FLOAT_EQ(radical_inverse(1024 + 1, 2), 0.5f);
}

// The jitter walks the 16-point sequence while antialiasing is on and stands still while
// it is off; the counter is shared by the process, so the walk is read from its zero.
TEST_F(render_pipeline_update, the_jitter_walks_sixteen_points_only_while_antialiasing_is_on)
{
    c_persistent_data_graphics& g = application.graphics;
    g.antialiasing_mode = 1;
    std::vector<mm_vec2> seen;
    for (int i = 0; i < 32; ++i)
    {
        renderer_create_render_targets(pipeline, platform, manager, 0, g, 0);
        seen.push_back(pipeline.taa_jitter);
    }
    size_t zero = 0;
    while (zero < 16 && !(seen[zero].x == 0.0f && seen[zero].y == 0.0f))
        ++zero;
    ASSERT_LT(zero, 16u);
    EXPECT_FLOAT_EQ(seen[zero + 1].x, 0.5f);
    EXPECT_FLOAT_EQ(seen[zero + 1].y, 1.0f / 3);
    EXPECT_FLOAT_EQ(seen[zero + 2].x, 0.25f);
    EXPECT_FLOAT_EQ(seen[zero + 2].y, 2.0f / 3);
    EXPECT_FLOAT_EQ(seen[zero + 3].x, 0.75f);
    EXPECT_FLOAT_EQ(seen[zero + 3].y, 1.0f / 9);
    // The 16th update after a zero is the next zero.
    EXPECT_EQ(seen[zero + 16].x, 0.0f);
    EXPECT_EQ(seen[zero + 16].y, 0.0f);

    g.antialiasing_mode = 0;
    const mm_vec2 held = pipeline.taa_jitter;
    renderer_create_render_targets(pipeline, platform, manager, 0, g, 0);
    renderer_create_render_targets(pipeline, platform, manager, 0, g, 0);
    EXPECT_EQ(pipeline.taa_jitter.x, held.x);
    EXPECT_EQ(pipeline.taa_jitter.y, held.y);
}

TEST(render_pipeline_vendor, renderer_names_of_the_vendor_set_the_flag_in_any_letter_case)
{
    struct row
    {
        const char* name;
        bool amd;
    };
    for (const row& r : std::vector<row>{{"Amd Radeon Pro", true},
                                         {"Radeon RX VEGA 64", true},
                                         {"rAdEoN vEgA", true},
                                         {"llvmpipe (LLVM 15.0.6, 256 bits)", false},
                                         {"", false},
                                         {nullptr, false}})
        EXPECT_EQ(renderer_name_is_amd(r.name), r.amd) << (r.name != nullptr ? r.name : "null");

    mm_platform_base platform;
    c_application_data application;
    application.system_info.gl_renderer = mm_string("AMD Radeon Graphics (radeonsi)");
    mm_resource_manager manager;
    c_render_pipeline pipeline;
    renderer_create_materials(pipeline, platform, application, manager, application.graphics);
    EXPECT_TRUE(pipeline.is_amd_gpu);
}

// A new pipeline is as its first frame expects it, and initialisation leaves it ready for
// that frame: both target sets made, the quads and camera filled.
TEST_F(render_pipeline_update, initialisation_fills_the_quads_the_camera_and_both_target_sets)
{
    c_render_pipeline fresh;
    EXPECT_EQ(fresh.debug_view, -1);
    EXPECT_FALSE(fresh.is_first_frame);
    EXPECT_EQ(fresh.profiler_sections.size(), 0u);
    EXPECT_EQ(fresh.fullscreen_quad.vertex_buffer, nullptr);

    EXPECT_TRUE(pipeline.is_first_frame);
    EXPECT_FALSE(pipeline.is_amd_gpu);
    EXPECT_EQ(pipeline.frames_per_second, 0);
    EXPECT_EQ(pipeline.main_targets.width, 320u);
    EXPECT_EQ(pipeline.secondary_targets.width, 1152u);
    EXPECT_EQ(pipeline.secondary_targets.height, 640u);
    ASSERT_NE(pipeline.fullscreen_quad.vertex_buffer, nullptr);
    const mm_vf_pos_uv* q = pipeline.fullscreen_quad.vertex_buffer->vertices();
    EXPECT_EQ(q[1].y, 1.0f);
    EXPECT_EQ(q[1].v, 1.0f);
    EXPECT_EQ(q[3].x, 1.0f);
    EXPECT_EQ(q[3].u, 1.0f);
    EXPECT_EQ(pipeline.monitor_quad.vertex_buffer->vertices()[2].color, 0xffffffffu);
    EXPECT_EQ(pipeline.marker_quad.vertex_buffer->vertices()[0].color, 0xff0000ffu);
    EXPECT_EQ(pipeline.depth_quad.vertex_buffer->vertices()[3].nz, -1.0f);
    // The camera maps the quad's corners onto the screen's.
    const mm_vec2 corner = pipeline.fullscreen_camera.project_point({1.0, 1.0, 0.0});
    EXPECT_NEAR(corner.x, 1.0f, 1e-6f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-6f);
}

TEST(render_pipeline_profiler, the_sections_are_made_once_in_the_overlays_order)
{
    c_render_pipeline pipeline;
    profiler_build_sections(pipeline);
    ASSERT_EQ(pipeline.profiler_sections.size(), 20u);
    EXPECT_STREQ(pipeline.profiler_sections.get(0)->name.c_str(), "shadow map: rain");
    EXPECT_STREQ(pipeline.profiler_sections.get(12)->name.c_str(), "blended materials");
    EXPECT_STREQ(pipeline.profiler_sections.get(19)->name.c_str(), "tonemap");
    EXPECT_EQ(pipeline.profiler_sections.get(4), pipeline.profiler_cascades);
    EXPECT_EQ(pipeline.profiler_tonemap->elapsed_ns, 0u);
    EXPECT_EQ(pipeline.profiler_tonemap->query, 0u);
}

// A light-volume quality outside 0 to 4 (a hand-edited settings file) takes the row of 2.
TEST(render_pipeline_arguments, a_light_volume_quality_outside_the_table_takes_the_row_of_2)
{
    c_persistent_data_graphics two;
    two.light_volume_quality = 2;
    const c_render_target_arguments expected = render_target_arguments_main(two, 0, 640, 360);
    for (int32_t quality : {5, 77, -1})
    {
        c_persistent_data_graphics odd;
        odd.light_volume_quality = quality;
        const c_render_target_arguments a = render_target_arguments_main(odd, 0, 640, 360);
        EXPECT_EQ(a.light_volume_divisor, expected.light_volume_divisor) << quality;
        EXPECT_EQ(a.has_light_volumes, expected.has_light_volumes) << quality;
        EXPECT_EQ(a.light_volume_steps, expected.light_volume_steps) << quality;
        EXPECT_EQ(a.light_volume_level, expected.light_volume_level) << quality;
    }
}
