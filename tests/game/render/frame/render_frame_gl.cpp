#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_buffer.h"
#include "game/render/frame/c_render_frame_cameras.h"
#include "game/render/frame/renderer_render_frame.h"
#include "game/render/frame/renderer_render_world.h"
#include "game/render/materials/c_material_motion_blur.h"
#include "game/render/profiler/gpu_profiler_timing.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/services/c_application_data.h"
#include "game/session/view/c_world_render_record.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/weather/c_wind_particles.h"
#include "game/world/trees/tree_cell.h"

#include "support/gl/gbuffer_material_fixture.h"
#include "support/gl/target_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{

constexpr int frame_size = 64;
// A white panel in the upper middle of the view, the sea below the horizon.
constexpr int panel_x = 32, panel_y = 40;
constexpr int sea_x = 32, sea_y = 8;

using frame_rgba = std::array<float, 4>;

frame_rgba frame_pixel(const mm_resource_target_base& target, int x, int y, uint32_t attachment = 0)
{
    frame_rgba p{};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.gl_framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0 + attachment);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, p.data());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    return p;
}

float frame_brightest(const frame_rgba& c)
{
    return std::max(c[0], std::max(c[1], c[2]));
}

// What the bloom's bright pass keeps of a colour.
frame_rgba frame_bright_part(const frame_rgba& c)
{
    const float b = frame_brightest(c);
    const float keep = std::max(b - 1.0f, 0.0f) / std::max(b, 1e-4f);
    return {c[0] * keep, c[1] * keep, c[2] * keep, 1.0f};
}

void expect_frame_near(const frame_rgba& a, const frame_rgba& b, float tolerance, const char* what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << what << ", channel " << i;
}

float frame_uniform(const mm_resource_program& program, const mm_program_slot* slot, int component = 0)
{
    float v[4] = {};
    glGetUniformfv(program.gl_program, slot->location, v);
    return v[component];
}

} // namespace

// One frame of a small fixed scene through the pipeline's own materials and targets: a white
// panel and a sea tile under a blue sky, into a 64 x 64 output target, read back stage by
// stage from the targets.
class frame_passes : public gbuffer_material_fixture
{
protected:
    void SetUp() override
    {
        gbuffer_material_fixture::SetUp();
        if (HasFatalFailure())
            return;
        platform.window_width = platform.window_height = frame_size;
        application.graphics.shadow_quality = 2;
        application.graphics.ssao_quality = 0;
        application.graphics.light_volume_quality = 0;
        renderer_create_materials(pipeline, platform, application, manager, application.graphics);
        manager.create_pending(files);

        output.target = manager.create_target(frame_size, frame_size, 4, 3, "frame output");
        manager.create_pending(files);
        lists.output_target.object = &output;

        const std::vector<mm_vf_pos_clr_normal> panel_vertices = {{-1, 2, 6, 0xffffffffu, 0, 0, -1},
                                                                  {1, 2, 6, 0xffffffffu, 0, 0, -1},
                                                                  {1, 4, 6, 0xffffffffu, 0, 0, -1},
                                                                  {-1, 4, 6, 0xffffffffu, 0, 0, -1}};
        panel.geometry = upload(panel_vertices, {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});
        const std::vector<mm_vf_pos_uv_normal> sea_vertices = {{-60, 0, 0, 0, 0, 0, 1, 0},
                                                               {60, 0, 0, 1, 0, 0, 1, 0},
                                                               {60, 0, 120, 1, 1, 0, 1, 0},
                                                               {-60, 0, 120, 0, 1, 0, 1, 0}};
        sea.geometry = upload(sea_vertices, {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});

        camera.field_of_view = 1.2f;
        camera.near_plane = 0.025f;
        camera.far_plane = 20100.0f;
        math_mat4_f64_translation(camera.transform) = {0.0, 2.0, 0.0};
        camera.update(1.0f);
    }

    void TearDown() override
    {
        profiler_sections_release_queries(pipeline);
        lists.output_target.object = nullptr;
        gbuffer_material_fixture::TearDown();
    }

    // The scene's lists, filled through the lists' own adds.
    void fill(c_render_draw_lists& l)
    {
        l.render_flags = render_frame_flag_world_light;
        l.sky_color_zenith = {0.1f, 0.3f, 0.9f};
        l.sky_color_horizon = {0.5f, 0.7f, 1.0f};
        l.backdrop_color_zenith = {0.4f, 0.4f, 0.4f};
        l.backdrop_color_horizon = {0.6f, 0.6f, 0.6f};
        l.light_color = {1.0f, 0.9f, 0.8f};
        l.light_intensity = 1.0f;
        l.fog_density = 0.0002f;
        math_mat3_rotation_x(l.sun_rotation, 1.0f);
        l.rain_rotation = l.sun_rotation;
        const mm_mat4_f64 place;
        l.add_opaque_mesh(&panel, 0, 0, place, place, {{-1.0, 2.0, 5.9}, {1.0, 4.0, 6.1}});
        l.add_ocean_tile(&sea, place, {{-60.0, -1.0, 0.0}, {60.0, 1.0, 120.0}}, 0);
    }

    // The settings take effect as the game applies them each frame, then one frame is drawn.
    void render()
    {
        renderer_create_render_targets(pipeline, platform, manager, application_flags, application.graphics,
                                       ++clock_ms);
        manager.create_pending(files);
        renderer_render_frame(pipeline, platform, lists, nullptr, pipeline.main_targets, camera, camera, camera);
        glFinish();
    }

    c_render_target_set& targets() { return pipeline.main_targets; }

    // A geometry built on the CPU, uploaded as it is.
    template <uint32_t size>
    mm_resource_geometry* upload_data(const mm_geometry_data<size>& data)
    {
        std::vector<uint16_t> indices(data.index_count);
        std::memcpy(indices.data(), data.indices.data, indices.size() * 2);
        return upload_bytes(data.vertices.data, size, data.vertex_count, indices);
    }

    // A one-texel texture whose every channel holds `value`.
    c_resource_object_texture* plain_texture(uint8_t value) { return plain_texture(value, value); }
    c_resource_object_texture* plain_texture(uint8_t value, uint8_t alpha)
    {
        mm_resource_texture* t = manager.get_texture(mm_texture_description{});
        const uint8_t texel[4] = {value, value, value, alpha};
        t->set_pixels(2, 1, 1, texel);
        manager.create_pending(files);
        textures.push_back(std::make_unique<c_resource_object_texture>());
        textures.back()->texture = t;
        return textures.back().get();
    }

    // How many pixels of the 5 x 5 block around (x, y) of the g-buffer's colour are lit.
    int lit_around(int x, int y)
    {
        int lit = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                lit += frame_brightest(frame_pixel(*targets().gbuffer, x + dx, y + dy, 1)) > 0.05f ? 1 : 0;
        return lit;
    }

    mm_platform platform;
    c_application_data application;
    c_render_pipeline pipeline;
    c_render_draw_lists lists;
    c_resource_object_target output;
    c_resource_object_geometry panel;
    c_resource_object_geometry sea;
    mm_camera_perspective camera;
    uint32_t application_flags = 0;
    uint64_t clock_ms = 1000;
    std::vector<std::unique_ptr<c_resource_object_texture>> textures;
};

TEST_F(frame_passes, the_antialiasing_modes_route_the_tonemap_and_fxaa)
{
    fill(lists);
    application.graphics.antialiasing_mode = 0;
    render();
    const frame_rgba tonemapped = frame_pixel(*output.target, panel_x, panel_y);
    EXPECT_GT(frame_brightest(tonemapped), 0.05f) << "the panel is lit";
    EXPECT_GT(std::fabs(tonemapped[0] - 170.0f / 255.0f) + std::fabs(tonemapped[2] - 170.0f / 255.0f), 0.02f)
        << "the output holds more than its clear";

    application.graphics.antialiasing_mode = 1;
    render();
    expect_frame_near(frame_pixel(*targets().scene_color_b, panel_x, panel_y), tonemapped, 0.02f,
                      "FXAA's source holds the tone-mapped image");
    expect_frame_near(frame_pixel(*output.target, panel_x, panel_y), tonemapped, 0.02f, "FXAA writes the output");

    // Every mode, with bloom on and off, leaves a lit picture without NaN.
    for (int32_t mode : {0, 1, 2})
        for (bool bloom : {false, true})
        {
            application.graphics.antialiasing_mode = mode;
            application.graphics.flags = bloom ? c_persistent_data_graphics::flag_bloom : 0;
            render();
            for (int y = 0; y < frame_size; y += 7)
                for (int x = 0; x < frame_size; x += 7)
                {
                    const frame_rgba c = frame_pixel(*targets().scene_color, x, y);
                    ASSERT_FALSE(std::isnan(c[0]) || std::isnan(c[1]) || std::isnan(c[2]))
                        << "mode " << mode << " bloom " << bloom << " at " << x << ", " << y;
                }
            EXPECT_GT(frame_brightest(frame_pixel(*output.target, panel_x, panel_y)), 0.05f)
                << "mode " << mode << " bloom " << bloom;
            EXPECT_GT(frame_brightest(frame_pixel(*output.target, sea_x, sea_y)), 0.02f)
                << "mode " << mode << " bloom " << bloom;
        }
}

// A grading that uses its colour mode, vignette or grain reaches the frame: the full tonemap
// draws it, not the plain one.
TEST_F(frame_passes, each_part_of_a_grading_in_use_reaches_the_frame)
{
    fill(lists);
    application.graphics.antialiasing_mode = 0;
    render();
    const frame_rgba plain = frame_pixel(*output.target, panel_x, panel_y);
    ASSERT_GT(frame_brightest(plain), 0.05f) << "the panel is lit";
    render_colour_grading mode, vignette, grain;
    mode.color_mode = 5;
    mode.color_mode_factor = 1.0f;
    // Black from the centre out.
    vignette.vignette_mode = 1;
    vignette.vignette_distance_threshold = 0.0f;
    vignette.vignette_strength = 1000.0f;
    grain.has_film_grain = 1;
    grain.grain_strength = 0.5f;
    for (const render_colour_grading* grading : {&mode, &vignette, &grain})
    {
        lists.colour_grading = *grading;
        render();
        const frame_rgba graded = frame_pixel(*output.target, panel_x, panel_y);
        EXPECT_GT(std::fabs(graded[0] - plain[0]) + std::fabs(graded[1] - plain[1]) + std::fabs(graded[2] - plain[2]),
                  0.02f)
            << "colour mode " << grading->color_mode << " vignette " << grading->vignette_mode << " grain "
            << int(grading->has_film_grain);
    }
}

TEST_F(frame_passes, the_bright_pass_reads_the_image_after_temporal_antialiasing)
{
    fill(lists);
    lists.light_intensity = 6.0f;
    application.graphics.flags = c_persistent_data_graphics::flag_bloom;
    application.graphics.antialiasing_mode = 0;
    render();
    const frame_rgba lit = frame_pixel(*targets().scene_color, panel_x, panel_y);
    EXPECT_GT(frame_brightest(lit), 1.0f) << "bright enough to bloom";
    expect_frame_near(frame_pixel(*targets().scene_color_b, panel_x, panel_y), frame_bright_part(lit), 0.01f,
                      "without TAA the bright pass goes into scene_color_b");

    application.graphics.antialiasing_mode = 2;
    render();
    const frame_rgba resolved = frame_pixel(*targets().scene_color_b, panel_x, panel_y);
    EXPECT_GT(frame_brightest(resolved), 1.0f);
    expect_frame_near(frame_pixel(*targets().history, panel_x, panel_y), resolved, 1e-3f,
                      "the TAA result is kept as the history");
    expect_frame_near(frame_pixel(*targets().scene_color, panel_x, panel_y), frame_bright_part(resolved), 0.01f,
                      "after TAA the bright pass reads scene_color_b into scene_color");
}

TEST_F(frame_passes, without_bloom_the_tonemap_reads_no_bloom)
{
    fill(lists);
    // The frame's grading uses nothing: the plain tonemap draws it.
    auto bloom_flag = [&] {
        GLint v = -1;
        glGetUniformiv(pipeline.tonemap_plain.program->gl_program, pipeline.tonemap_plain.is_bloom_enabled->location,
                       &v);
        return v;
    };
    application.graphics.flags = c_persistent_data_graphics::flag_bloom;
    render();
    EXPECT_EQ(bloom_flag(), 1);
    // The setting rebuilds both programs without the bloom's samplers, and back.
    application.graphics.flags = 0;
    render();
    for (const c_material_tonemap* tonemap : {&pipeline.tonemap, &pipeline.tonemap_plain})
    {
        EXPECT_EQ(tonemap->bloom, 0);
        EXPECT_EQ(tonemap->is_bloom_enabled->location, -1);
        EXPECT_EQ(tonemap->textures_bloom[0]->location, -1);
    }
    application.graphics.flags = c_persistent_data_graphics::flag_bloom;
    render();
    EXPECT_EQ(pipeline.tonemap.bloom, 1);
    EXPECT_EQ(pipeline.tonemap_plain.bloom, 1);
    EXPECT_EQ(bloom_flag(), 1);
}

// Without occlusion and light volumes nothing reads the depth pyramid above its first
// level, so its mip levels may go unmade: filled with nonsense they change no pixel.
TEST_F(frame_passes, without_occlusion_or_light_volumes_the_frame_reads_only_the_pyramids_first_level)
{
    fill(lists);
    // No effect flags: the foam, whose advance moves on with every frame, would differ anyway.
    application.graphics.flags = 0;
    auto picture = [&] {
        mm_srand(7);
        render();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, output.target->gl_framebuffer);
        return test_read_target_picture(frame_size, frame_size);
    };
    picture();
    const std::vector<uint8_t> made = picture();
    ASSERT_EQ(picture(), made) << "the same frame again, before the levels change";
    const mm_resource_target_mipmapped& pyramid = *targets().depth_pyramid;
    glBindTexture(GL_TEXTURE_2D, pyramid.color.gl_name);
    for (uint32_t level = 1; level <= pyramid.level_count; ++level)
    {
        const int w = std::max(int(pyramid.width) >> level, 1), h = std::max(int(pyramid.height) >> level, 1);
        const std::vector<float> near(size_t(w) * size_t(h), 0.5f);
        glTexSubImage2D(GL_TEXTURE_2D, GLint(level), 0, 0, w, h, GL_RED, GL_FLOAT, near.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(picture(), made);
}

TEST_F(frame_passes, the_editor_look_has_a_studio_light_and_no_sea_surface_or_motion_blur)
{
    fill(lists);
    application.graphics.flags = c_persistent_data_graphics::flag_velocity;
    application.graphics.antialiasing_mode = 0;
    lists.is_editor_scene = 1;
    const uint32_t blur_passes = c_material_motion_blur::pass_counter;
    const bool blur_next = c_material_motion_blur::draws_next;
    // Marks the sea's program and its copy of the scene hold unless the frame's sea writes them.
    const c_material_water& water = pipeline.water;
    glUseProgram(water.program->gl_program);
    glUniform1f(water.fog_density->location, -1.0f);
    glUseProgram(0);
    renderer_create_render_targets(pipeline, platform, manager, application_flags, application.graphics, ++clock_ms);
    manager.create_pending(files);
    targets().scene_color_b->bind_and_clear({12, 34, 56, 78}, false);
    render();
    EXPECT_EQ(c_material_motion_blur::pass_counter, blur_passes);
    EXPECT_EQ(c_material_motion_blur::draws_next, blur_next);
    // The editor's studio has no water above the eye and no ash: the clear air's light draws.
    const c_material_light& light = pipeline.light_clear_air;
    EXPECT_FLOAT_EQ(frame_uniform(*light.program, light.light_color, 0), 0.8f);
    EXPECT_FLOAT_EQ(frame_uniform(*light.program, light.light_color, 2), 1.0f);
    EXPECT_FLOAT_EQ(frame_uniform(*light.program, light.light_intensity_global), 0.75f);
    EXPECT_FLOAT_EQ(frame_uniform(*light.program, light.fog_density), 0.001f);
    const c_material_sky& sky = pipeline.sky;
    EXPECT_FLOAT_EQ(frame_uniform(*sky.program, sky.sky_color_up, 0), 0.4f) << "the backdrop's zenith";
    EXPECT_FLOAT_EQ(frame_uniform(*sky.program, sky.sky_color_down, 0), 0.6f) << "the backdrop's horizon";
    // The sea's program was not bound, and nothing copied the scene for it to read.
    EXPECT_FLOAT_EQ(frame_uniform(*water.program, water.fog_density), -1.0f) << "no sea surface";
    expect_frame_near(frame_pixel(*targets().scene_color_b, sea_x, sea_y),
                      {12.0f / 255.0f, 34.0f / 255.0f, 56.0f / 255.0f, 78.0f / 255.0f}, 1e-3f, "no copy");

    // With the world shown, the world's look.
    c_render_draw_lists world;
    fill(world);
    world.output_target.object = &output;
    world.is_editor_scene = 1;
    world.editor_shows_world = 1;
    application.graphics.flags = 0;
    renderer_create_render_targets(pipeline, platform, manager, 0, application.graphics, ++clock_ms);
    manager.create_pending(files);
    renderer_render_frame(pipeline, platform, world, nullptr, targets(), camera, camera, camera);
    world.output_target.object = nullptr;
    EXPECT_FLOAT_EQ(frame_uniform(*light.program, light.light_color, 2), 0.8f);
    EXPECT_FLOAT_EQ(frame_uniform(*light.program, light.fog_density), 0.0002f);
    const frame_rgba surface = frame_pixel(*targets().scene_color, sea_x, sea_y);
    const frame_rgba under = frame_pixel(*targets().scene_color_b, sea_x, sea_y);
    EXPECT_GT(std::fabs(surface[0] - under[0]) + std::fabs(surface[1] - under[1]) + std::fabs(surface[2] - under[2]),
              1e-3f)
        << "the sea surface was drawn";

    application.graphics.flags = c_persistent_data_graphics::flag_velocity;
    world.editor_shows_world = 1;
    renderer_create_render_targets(pipeline, platform, manager, 0, application.graphics, ++clock_ms);
    manager.create_pending(files);
    world.output_target.object = &output;
    renderer_render_frame(pipeline, platform, world, nullptr, targets(), camera, camera, camera);
    world.output_target.object = nullptr;
    EXPECT_NE(c_material_motion_blur::pass_counter, blur_passes) << "motion blur runs in the world's look";
}

TEST_F(frame_passes, the_vendor_flag_leaves_the_light_volumes_untouched)
{
    fill(lists);
    application.graphics.light_volume_quality = 2;
    renderer_create_render_targets(pipeline, platform, manager, 0, application.graphics, ++clock_ms);
    manager.create_pending(files);
    mm_resource_target& volumes = *targets().light_volumes;
    auto mark = [&] {
        volumes.bind_and_clear({64, 128, 192, 255}, false);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    };
    pipeline.is_amd_gpu = true;
    mark();
    render();
    expect_frame_near(frame_pixel(volumes, 1, 1), {64 / 255.0f, 128 / 255.0f, 192 / 255.0f, 1.0f}, 0.01f,
                      "the vendor flag skips the volumes");
    pipeline.is_amd_gpu = false;
    mark();
    render();
    EXPECT_LT(frame_pixel(volumes, 1, 1)[2], 0.5f) << "without it the volumes are drawn afresh";
}

TEST_F(frame_passes, debug_stop_stage_1_shows_the_empty_stencil_as_white)
{
    fill(lists);
    output.target->bind_and_clear({255, 0, 0, 255}, true);
    pipeline.debug_stop_stage = 1;
    render();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    const std::array<uint8_t, 4> shown = pixel(frame_size / 2, frame_size / 2);
    EXPECT_EQ(shown[0], 255);
    EXPECT_EQ(shown[1], 255);
    EXPECT_EQ(shown[2], 255);
    expect_frame_near(frame_pixel(*output.target, panel_x, panel_y), {1.0f, 0.0f, 0.0f, 1.0f}, 1e-3f,
                      "nothing after the stop is drawn");
}

TEST_F(frame_passes, debug_view_2_shows_the_colour_attachment)
{
    fill(lists);
    pipeline.debug_view = 8;
    render();
    const frame_rgba albedo = frame_pixel(*targets().gbuffer, panel_x, panel_y, 1);
    expect_frame_near(frame_pixel(*output.target, panel_x, panel_y), albedo, 0.01f, "view 8 is view 2");
    EXPECT_GT(frame_brightest(albedo), 0.05f);
}

TEST_F(frame_passes, each_foam_counter_advances_twice_a_frame_unless_frozen)
{
    fill(lists);
    application.graphics.flags = c_persistent_data_graphics::flag_ocean_foam;
    application_flags = c_persistent_data::flag_vehicle_foam;
    render();
    const uint32_t foam = pipeline.ocean_foam.frame_counter;
    const uint32_t particles = pipeline.foam_particle.frame_counter;
    render();
    EXPECT_EQ(pipeline.ocean_foam.frame_counter, foam + 2);
    EXPECT_EQ(pipeline.foam_particle.frame_counter, particles + 2);
    lists.freeze_foam = 1;
    render();
    EXPECT_EQ(pipeline.ocean_foam.frame_counter, foam + 2);
    EXPECT_EQ(pipeline.foam_particle.frame_counter, particles + 2);
}

// The water height map and the rain map hold the sea as the floating surface has it: 4 km
// out from the origin, where the sea map calms the waves to 40 / 255 of their height. Read
// at the wrong place (the origin's sign turned) the map would give open sea, and without
// the map the waves stand at full height.
TEST_F(frame_passes, the_water_maps_hold_the_sea_calmed_by_the_sea_map_at_its_world_place)
{
    c_resource_manager_deferred deferred;
    mm_byte_buffer calm_east;
    calm_east.resize(256 * 256);
    for (uint32_t i = 0; i < 256 * 256; ++i)
        calm_east.data[i] = i % 256 >= 128 ? 40 : 255;
    c_resource_handle sea_map;
    deferred.create_object_texture_from_data(256, 256, calm_east, sea_map, 1, 1);
    deferred.execute_all(manager);
    manager.create_pending(files);

    // Patch vertices whose waves stand 2 m high at full height.
    const std::vector<mm_vf_pos_uv_normal> wave_vertices = {{-100, 2, -100, 0, 0, 0, 1, 0},
                                                            {100, 2, -100, 1, 0, 0, 1, 0},
                                                            {100, 2, 100, 1, 1, 0, 1, 0},
                                                            {-100, 2, 100, 0, 1, 0, 1, 0}};
    c_resource_object_geometry waves;
    waves.geometry = upload(wave_vertices, {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});

    const mm_vec3_f64 place{4000.0, 0.0, 0.0};
    math_mat4_f64_translation(camera.transform) = {place.x, 2.0, place.z};
    camera.update(1.0f);
    lists.set_origin({place.x, 2.0, place.z});
    ASSERT_EQ(lists.origin.x, -4000.0);
    lists.render_flags = render_frame_flag_world_light;
    math_mat3_rotation_x(lists.sun_rotation, 1.0f);
    lists.rain_rotation = lists.sun_rotation;
    mm_mat4_f64 tile;
    math_mat4_f64_translation(tile) = place;
    lists.add_ocean_tile(&waves, tile, {{3900.0, -3.0, -100.0}, {4100.0, 3.0, 100.0}}, 0);
    // A reader of each map, itself with nothing to draw: a map no stage reads is not drawn.
    lists.rain_splashes.emplace_back();
    lists.interior_volumes.emplace_back();

    // The surface height a target's depth gives along an orthographic camera's ray through
    // the centre of the texel at the middle of the target.
    const auto height_in = [](const mm_resource_target& target, const mm_camera_orthographic& view) {
        const uint32_t tx = target.width / 2, ty = target.height / 2;
        float depth = 1.0f;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.gl_framebuffer);
        glReadPixels(GLint(tx), GLint(ty), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        const double across = view.extent_left + (tx + 0.5) / target.width * (view.extent_right - view.extent_left);
        const double up = view.extent_bottom + (ty + 0.5) / target.height * (view.extent_top - view.extent_bottom);
        const double distance = view.near_plane + double(depth) * (view.far_plane - view.near_plane);
        const mm_mat4_f64& m = view.transform;
        return m.m[13] + m.m[1] * across + m.m[5] * up + m.m[9] * distance;
    };
    const double calm = 2.0 * 40.0 / 255.0;
    for (bool with_map : {true, false})
    {
        lists.wave_texture = with_map ? static_cast<const c_resource_object_texture*>(sea_map.object) : nullptr;
        render();
        c_render_frame_cameras cameras;
        renderer_build_frame_cameras(cameras, pipeline, platform, lists, targets(), camera, camera, camera);
        const double expected = with_map ? calm : 2.0;
        EXPECT_NEAR(height_in(*targets().water_height, cameras.water), expected, 0.05) << "sea map " << with_map;
        EXPECT_NEAR(height_in(*targets().rain_depth, cameras.rain), expected, 0.05) << "sea map " << with_map;
    }
    // Without their readers the maps are not drawn: they keep the full waves of the last frame.
    lists.rain_splashes.clear();
    lists.interior_volumes.clear();
    lists.wave_texture = static_cast<const c_resource_object_texture*>(sea_map.object);
    render();
    {
        c_render_frame_cameras cameras;
        renderer_build_frame_cameras(cameras, pipeline, platform, lists, targets(), camera, camera, camera);
        EXPECT_NEAR(height_in(*targets().water_height, cameras.water), 2.0, 0.05);
        EXPECT_NEAR(height_in(*targets().rain_depth, cameras.rain), 2.0, 0.05);
    }

    lists.wave_texture = nullptr;
    deferred.destroy_object(sea_map);
    deferred.execute_all(manager);
}

// The simulation's views through one record: the main view into the window, a secondary view
// and camera feeds into their own targets.
TEST_F(frame_passes, the_world_record_draws_its_secondary_view_and_feeds_into_their_targets)
{
    c_render_draw_lists secondary_lists, feed_lists, blind_feed_lists;
    fill(lists);
    fill(secondary_lists);
    fill(feed_lists);
    fill(blind_feed_lists);
    c_resource_object_target secondary_target, feed_target;
    secondary_target.target = manager.create_target(32, 32, 4, 3, "secondary view");
    feed_target.target = manager.create_target(32, 32, 4, 3, "camera feed");
    manager.create_pending(files);
    for (c_resource_object_target* t : {&secondary_target, &feed_target})
        t->target->bind_and_clear({255, 0, 255, 255}, true);
    secondary_lists.output_target.object = &secondary_target;
    feed_lists.output_target.object = &feed_target;
    lists.output_target.object = nullptr;

    c_world_render_record record;
    record.lists = &lists;
    record.camera = record.previous_camera = record.next_camera = camera;
    record.interpolation_factor = 0.25f;
    record.secondary.lists = &secondary_lists;
    record.secondary.camera = camera;
    record.monitor_feeds.push_back({&blind_feed_lists, camera, 1.0f, 0});
    record.monitor_feeds.push_back({&feed_lists, camera, 1.0f, 0});
    renderer_create_render_targets(pipeline, platform, manager, 0, application.graphics, ++clock_ms);
    manager.create_pending(files);
    renderer_render_world(pipeline, platform, nullptr, record);
    glFinish();

    EXPECT_EQ(lists.interpolation_factor, 0.25f);
    for (c_resource_object_target* t : {&secondary_target, &feed_target})
    {
        const frame_rgba c = frame_pixel(*t->target, 16, 20);
        EXPECT_FALSE(c[0] > 0.99f && c[1] < 0.01f && c[2] > 0.99f) << "the view's picture, not its clear";
        EXPECT_GT(frame_brightest(c), 0.05f);
    }
    secondary_lists.output_target.object = nullptr;
    feed_lists.output_target.object = nullptr;
}

TEST_F(frame_passes, the_main_view_is_culled_before_its_frame)
{
    fill(lists);
    lists.output_target.object = nullptr;
    const mm_mat4_f64 place;
    // Behind the camera: outside its frustum.
    c_render_mesh_instance& behind =
        lists.add_opaque_mesh(&panel, 0, 0, place, place, {{-1.0, 2.0, -8.0}, {1.0, 4.0, -7.0}});
    c_world_render_record record;
    record.lists = &lists;
    record.camera = record.previous_camera = record.next_camera = camera;
    renderer_create_render_targets(pipeline, platform, manager, 0, application.graphics, ++clock_ms);
    manager.create_pending(files);
    const uint32_t tested = lists.records_tested;
    renderer_render_world(pipeline, platform, nullptr, record);
    EXPECT_GT(lists.records_tested, tested);
    EXPECT_EQ(behind.visible, 0);
    EXPECT_EQ(lists.opaque_meshes.get(0).visible, 1);
    // The panel ahead reached the g-buffer.
    EXPECT_GT(frame_brightest(frame_pixel(*targets().gbuffer, panel_x, panel_y, 1)), 0.05f);
}

// The three kinds of textured quad, each with a red texture at half alpha, in the open sky,
// behind the white panel and in front of it. In the sky each shows through its own blend:
// the additive quad adds its tinted glow, the plain one adds the texture by its alpha and
// the overlay lays the texture over the sky by its alpha. The panel hides what is behind it.
TEST_F(frame_passes, the_textured_quads_are_drawn_by_their_own_blend_and_hidden_behind_the_panel)
{
    application.graphics.antialiasing_mode = 0;
    application.graphics.flags = 0;
    mm_resource_texture* red = manager.get_texture(mm_texture_description{});
    const uint8_t texels[16] = {255, 0, 0, 128, 255, 0, 0, 128, 255, 0, 0, 128, 255, 0, 0, 128};
    red->set_pixels(2, 2, 2, texels);
    manager.create_pending(files);
    ASSERT_NE(red->gl_name, 0u);
    c_resource_object_texture texture;
    texture.texture = red;
    const std::vector<mm_vf_pos_uv_clr> corners = {{-1, -1, 0, 0xffffffffu, 0, 0},
                                                   {1, -1, 0, 0xffffffffu, 1, 0},
                                                   {1, 1, 0, 0xffffffffu, 1, 1},
                                                   {-1, 1, 0, 0xffffffffu, 0, 1}};
    c_resource_object_geometry quad;
    quad.geometry = upload(corners, {0, 1, 2, 0, 2, 3});

    constexpr int sky_x = 44, sky_y = 44;
    fill(lists);
    render();
    const frame_rgba sky = frame_pixel(*targets().scene_color, sky_x, sky_y);
    const frame_rgba panel = frame_pixel(*targets().scene_color, panel_x, panel_y);
    EXPECT_GT(sky[2], sky[0]) << "the probe sees the blue sky";

    enum quad_list
    {
        additive,
        plain,
        overlay
    };
    // A quad of half-size h at a point in front of the camera, which stands at (0, 2, 0).
    auto place = [](double x, double y, double z, double h) {
        mm_mat4_f64 m;
        m.m[0] = m.m[5] = m.m[10] = h;
        math_mat4_f64_translation(m) = {x, y, z};
        return m;
    };
    // On the ray to the sky probe, and on the ray to the panel's probe before and behind it.
    const mm_mat4_f64 in_sky = place(8.0, 10.0, 30.0, 3.0);
    const mm_mat4_f64 before_panel = place(0.0, 2.0 + 4.0 / 6.0, 4.0, 0.3);
    const mm_mat4_f64 behind_panel = place(0.0, 2.0 + 10.0 / 6.0, 10.0, 0.4);
    auto draw = [&](quad_list kind, const mm_mat4_f64& at) {
        c_render_draw_lists l;
        fill(l);
        l.output_target.object = &output;
        const float one = 1.0f;
        uint32_t word = 0;
        std::memcpy(&word, &one, sizeof(word));
        const uint32_t white[3] = {word, word, word};
        if (kind == additive)
            l.add_additive_textured(&texture, &quad, 0, at, white);
        else if (kind == plain)
            l.add_textured_quad(&texture, &quad, 0, at, white);
        else
        {
            // The overlay list has no add: its records are filled as the plain quads' are.
            c_render_transform_pair_record& r = *l.overlay_textured_quads.emplace_back();
            r.texture = &texture;
            r.mesh = &quad;
            r.transform = r.previous_transform = l.to_render(at);
        }
        renderer_render_frame(pipeline, platform, l, nullptr, targets(), camera, camera, camera);
        glFinish();
        l.output_target.object = nullptr;
    };
    const float alpha = 128.0f / 255.0f;
    for (quad_list kind : {additive, plain, overlay})
    {
        SCOPED_TRACE(kind);
        draw(kind, in_sky);
        const frame_rgba seen = frame_pixel(*targets().scene_color, sky_x, sky_y);
        if (kind == additive)
        {
            // Faded a little by its distance, never more than halved.
            EXPECT_GT(seen[0] - sky[0], 0.5f * alpha - 0.01f);
            EXPECT_LT(seen[0] - sky[0], alpha + 0.01f);
            EXPECT_NEAR(seen[1], sky[1], 0.01f);
        }
        else if (kind == plain)
        {
            EXPECT_NEAR(seen[0], sky[0] + alpha, 0.01f) << "untinted, at full alpha";
            EXPECT_NEAR(seen[1], sky[1], 0.01f);
        }
        else
        {
            EXPECT_NEAR(seen[0], alpha + sky[0] * (1.0f - alpha), 0.01f) << "laid over the sky";
            EXPECT_NEAR(seen[1], sky[1] * (1.0f - alpha), 0.01f);
        }

        draw(kind, behind_panel);
        expect_frame_near(frame_pixel(*targets().scene_color, panel_x, panel_y), panel, 0.01f, "behind the panel");
        draw(kind, before_panel);
        const frame_rgba over = frame_pixel(*targets().scene_color, panel_x, panel_y);
        EXPECT_GT(std::fabs(over[0] - panel[0]) + std::fabs(over[1] - panel[1]), 0.1f) << "in front of the panel";
    }
}

// A cell's standing trees and its foliage reach the g-buffer: the shared tree mesh of the
// record's state and level, once per record of the cell's instance buffer, from the cell's
// origin. Two lists of one instance each, left and right of the empty middle.
TEST_F(frame_passes, trees_and_foliage_are_drawn_from_their_cells_instance_lists)
{
    c_render_shared_resources shared;
    auto* mesh = new c_resource_mesh();
    mesh->loaded = 1;
    mesh->parts.resize(1);
    auto* tree = new c_resource_object_geometry();
    tree->geometry = panel.geometry;
    mesh->parts.at(0)->geometry.object = tree;
    // State 1 (burnt), level 2: the mesh the record names, not the first one.
    shared.tree_meshes[1 * 3 + 2].reset(mesh);

    auto instance_list = [&](float x, c_resource_object_instance_buffer& object, tree_instance_list& list) {
        mm_resource_buffer_instance* records = manager.buffers.add(new mm_resource_buffer_instance(1, 64));
        mm_mat4 m;
        math_mat4_translation(m) = {x, 0.0f, 0.0f};
        std::memcpy(records->data, m.m, 64);
        manager.flush_and_release(files);
        object.buffer = records;
        list.buffer.object = &object;
        list.count = 1;
    };
    c_resource_object_instance_buffer left_object, right_object;
    tree_instance_list left, right;
    instance_list(-4.0f, left_object, left);
    instance_list(4.0f, right_object, right);

    fill(lists);
    lists.opaque_meshes.clear();
    mm_mat4_f64 cell;
    math_mat4_f64_translation(cell) = {0.0, 0.0, 6.0};
    const mm_aabb_f64 box{{-6.0, 0.0, 0.0}, {6.0, 5.0, 20.0}};
    lists.add_foliage(0, 1, 2, 1, 0, cell, cell, box, 0.0f, &left).instances = &left_object;
    lists.add_foliage(1, 1, 2, 1, 1, cell, cell, box, 0.0f, &right).instances = &right_object;
    renderer_create_render_targets(pipeline, platform, manager, 0, application.graphics, ++clock_ms);
    manager.create_pending(files);
    renderer_render_frame(pipeline, platform, lists, &shared, targets(), camera, camera, camera);
    glFinish();
    left.buffer.object = right.buffer.object = nullptr;

    // Each panel stands at x -5..-3 or 3..5, 12 m out.
    EXPECT_GT(frame_brightest(frame_pixel(*targets().gbuffer, 16, 36, 1)), 0.05f) << "the trees";
    EXPECT_GT(frame_brightest(frame_pixel(*targets().gbuffer, 48, 36, 1)), 0.05f) << "the foliage";
    EXPECT_LT(frame_brightest(frame_pixel(*targets().gbuffer, 32, 36, 1)), 0.01f) << "nothing between them";
}

TEST_F(frame_passes, the_render_debug_flag_switches_the_debug_view)
{
    renderer_set_render_debug(pipeline, true);
    EXPECT_EQ(pipeline.debug_view, 0);
    renderer_set_render_debug(pipeline, false);
    EXPECT_EQ(pipeline.debug_view, -1);
}

// A tornado on the left and a volcano's ash column on the right, 20 m out, written into the
// g-buffer (the view is 64 pixels over 2 x 20 x tan 0.6 = 27.4 m there). The funnel is the
// shared spiral; the column stands on the ground its height map gives and rises with the
// eruption's progress between the two ticks.
TEST_F(frame_passes, a_tornado_and_an_ash_column_are_written_into_the_g_buffer)
{
    c_resource_object_geometry spiral;
    spiral.geometry = upload_data(c_render_shared_resources::build_spiral());
    // A column of unit radius from height 0 to 1.
    std::vector<mm_vf_pos_clr_normal> ring;
    std::vector<uint16_t> sides;
    constexpr int segments = 16;
    for (int i = 0; i <= segments; ++i)
    {
        const float a = float(i) / segments * 6.2831855f;
        for (float y : {0.0f, 1.0f})
            ring.push_back({std::cos(a), y, std::sin(a), 0xffffffffu, std::cos(a), 0.0f, std::sin(a)});
        if (i < segments)
            for (int k : {0, 1, 2, 1, 3, 2})
                sides.push_back(uint16_t(i * 2 + k));
    }
    c_resource_object_geometry column;
    column.geometry = upload(ring, sides);
    c_resource_object_texture* flat_ground = plain_texture(0);
    c_resource_object_texture* raised_ground = plain_texture(255);

    struct ash_case
    {
        const char* what;
        c_resource_object_texture* ground;
        float previous, latest, factor;
        // Pixel rows 1.2 m, 5.8 m and 11.4 m up at the column's axis; its near side, 3 to 4 m
        // closer, shows higher.
        bool foot, middle, top;
    };
    // The height map spans 0 to 4 m; the column is 8 m tall at full progress.
    const ash_case cases[] = {
        {"on flat ground", flat_ground, 1.0f, 1.0f, 1.0f, true, true, false},
        {"on ground the map raises 4 m", raised_ground, 1.0f, 1.0f, 1.0f, false, true, true},
        {"half way between no progress and full", flat_ground, 0.0f, 1.0f, 0.5f, true, false, false},
    };
    constexpr int column_x = 41, foot_y = 30, middle_y = 41, top_y = 55;
    for (const ash_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c_render_draw_lists l;
        fill(l);
        l.opaque_meshes.clear();
        l.output_target.object = &output;
        l.interpolation_factor = c.factor;
        // Tall enough that its widening top stays above the view.
        const double values[6] = {1.5, 1.0, 0.0, 1.0, 0.0, 0.0};
        l.add_tornado(0, {-5.0, -20.0, 20.0}, {-5.0, 40.0, 20.0}, 0, &spiral, 0xffb4b4b4u, values,
                      {{-25.0, -20.0, 0.0}, {15.0, 40.0, 40.0}});
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {4.0, 0.0, 20.0};
        c_render_bounded_transform_record& ash =
            l.add_volcanic_ash(&column, 0, at, {{-4.0, 0.0, 12.0}, {12.0, 16.0, 28.0}}, c.latest, 0,
                               {-46.0, 0.0, -30.0}, {54.0, 4.0, 70.0}, c.ground, nullptr);
        ash.previous_parameter = c.previous;
        ash.radius = 3.0f;
        ash.height = 8.0f;
        renderer_create_render_targets(pipeline, platform, manager, 0, application.graphics, ++clock_ms);
        manager.create_pending(files);
        renderer_render_frame(pipeline, platform, l, nullptr, targets(), camera, camera, camera);
        glFinish();
        l.output_target.object = nullptr;

        // The funnel, 1.5 m in radius at 4 m up, frayed by its noise.
        EXPECT_GE(lit_around(20, 37), 13) << "the tornado";
        EXPECT_EQ(lit_around(32, 37), 0) << "nothing between them";
        EXPECT_EQ(lit_around(column_x, foot_y) > 0, c.foot) << "the column's foot";
        EXPECT_EQ(lit_around(column_x, middle_y) > 0, c.middle) << "the column's middle";
        EXPECT_EQ(lit_around(column_x, top_y) > 0, c.top) << "the column's top";
    }
}

// Wind streaks are world-fixed: the particles write their corners in world space and the
// material moves them by the origin. One streak 12 m out in front of a camera 4 km from the
// world's origin lays the horizon's colour over the sky by its alpha, and none is drawn
// below the sea surface or without a mesh. The streak's shape is its texture's alpha: a white
// texture without alpha draws nothing.
TEST_F(frame_passes, a_wind_streak_is_laid_over_the_sky_where_the_world_has_it)
{
    application.graphics.antialiasing_mode = 0;
    application.graphics.flags = 0;
    c_wind_particles wind;
    wind_particle streak;
    streak.visibility = 1.0f;
    streak.age = 60;
    streak.lifetime = 120;
    streak.transform.m[0] = 6.0;
    streak.transform.m[5] = 1.5;
    const mm_vec3_f64 place{4000.0, 0.0, 0.0};
    math_mat4_f64_translation(streak.transform) = {place.x, 6.0, 12.0};
    c_wind_particles::geometry_data vertices(2 * wind.segments * 4, 2 * wind.segments * 6);
    vertices.write_quad_indices(2 * wind.segments);
    wind.write_quads(0, streak, vertices);
    c_resource_object_geometry mesh;
    mesh.geometry = upload_data(vertices);
    c_resource_object_texture* white = plain_texture(255);

    math_mat4_f64_translation(camera.transform) = {place.x, 2.0, 0.0};
    camera.update(1.0f);
    // At 12 m out the streak (at 6 m) lies 4 / (12 tan 0.6) of the half view above the middle.
    constexpr int streak_x = 32, streak_y = 47, beside_x = 8;
    c_resource_object_texture* streak_texture = white;
    auto draw = [&](bool with_streak, bool below_surface) {
        c_render_draw_lists l;
        fill(l);
        l.opaque_meshes.clear();
        l.ocean_tiles.clear();
        l.set_origin({place.x, 2.0, 0.0});
        l.sky_color_horizon = {1.0f, 0.1f, 0.1f};
        l.is_below_sea_surface = below_surface ? 1 : 0;
        l.output_target.object = &output;
        if (with_streak)
        {
            c_render_owner_record& r = l.add_wind_particles(&wind, 0, 2 * wind.segments * 6);
            r.mesh = &mesh;
            r.texture = streak_texture;
        }
        renderer_create_render_targets(pipeline, platform, manager, 0, application.graphics, ++clock_ms);
        manager.create_pending(files);
        renderer_render_frame(pipeline, platform, l, nullptr, targets(), camera, camera, camera);
        glFinish();
        l.output_target.object = nullptr;
        return std::array{frame_pixel(*targets().scene_color, streak_x, streak_y),
                          frame_pixel(*targets().scene_color, beside_x, streak_y)};
    };
    const auto sky = draw(false, false);
    const auto seen = draw(true, false);
    EXPECT_GT(seen[0][0] - sky[0][0], 0.2f) << "the horizon's red over the sky";
    EXPECT_LT(seen[0][2], sky[0][2]) << "the sky's blue shows less through it";
    expect_frame_near(seen[1], sky[1], 0.01f, "beside the streak");
    expect_frame_near(draw(true, true)[0], draw(false, true)[0], 0.01f, "below the sea surface");
    streak_texture = plain_texture(255, 0);
    expect_frame_near(draw(true, false)[0], sky[0], 0.01f, "white without alpha");
}

// A monitor's screen in the blended stage: the video target's picture under the overlay's
// drawing, added to the scene on the monitor quad, placed by the record's transforms blended
// by the lists' factor times its screen matrix (3 m wide, 1 m high here), hidden behind the
// panel. The video target holds red; the overlay is empty, green, half-transparent green
// (premultiplied, as the scripts' drawing leaves it) or not made.
TEST_F(frame_passes, a_monitor_screen_shows_its_picture_under_its_drawing_where_it_stands)
{
    application.graphics.antialiasing_mode = 0;
    application.graphics.flags = 0;
    c_resource_object_target video, empty, green, half_green;
    video.target = manager.create_target(8, 8, 4, 3, "monitor picture");
    empty.target = manager.create_target(8, 8, 4, 3, "monitor drawing, empty");
    green.target = manager.create_target(8, 8, 4, 3, "monitor drawing, green");
    half_green.target = manager.create_target(8, 8, 4, 3, "monitor drawing, half green");
    manager.create_pending(files);
    video.target->bind_and_clear({255, 0, 0, 255}, false);
    empty.target->bind_and_clear({0, 0, 0, 0}, false);
    green.target->bind_and_clear({0, 255, 0, 255}, false);
    half_green.target->bind_and_clear({0, 128, 0, 128}, false);

    // The screen 30 m out in the sky: its middle at the first probe, the second 2.2 m to its
    // right (inside), the third 2.2 m above (outside), the fourth far to the left.
    constexpr int probes[4][2] = {{44, 44}, {48, 44}, {44, 48}, {20, 44}};
    fill(lists);
    render();
    frame_rgba sky[4];
    for (int i = 0; i < 4; ++i)
        sky[i] = frame_pixel(*targets().scene_color, probes[i][0], probes[i][1]);
    const frame_rgba panel = frame_pixel(*targets().scene_color, panel_x, panel_y);

    auto at = [](double x, double y, double z) {
        mm_mat4_f64 m;
        math_mat4_f64_translation(m) = {x, y, z};
        return m;
    };
    auto scale = [](double w, double h) {
        mm_mat4_f64 m;
        math_mat4_f64_set_scale(m, w, h, 1.0);
        return m;
    };
    struct screen_case
    {
        const char* name;
        bool behind_panel;
        uint8_t video_flag;
        c_resource_object_target* overlay;
        float alpha;
        frame_rgba added;
    };
    const screen_case cases[] = {
        {"the camera's picture", false, 1, &empty, 1.0f, {1.0f, 0.0f, 0.0f, 0.0f}},
        {"no camera feeds it: a dark screen", false, 0, &empty, 1.0f, {}},
        {"the drawing over the picture", false, 1, &green, 1.0f, {0.0f, 1.0f, 0.0f, 0.0f}},
        {"a half-transparent drawing over the picture", false, 1, &half_green, 1.0f, {0.5f, 0.5f, 0.0f, 0.0f}},
        {"half its supply", false, 1, &empty, 0.5f, {0.5f, 0.0f, 0.0f, 0.0f}},
        {"its drawing target not made", false, 1, nullptr, 1.0f, {}},
        {"behind the panel", true, 1, &empty, 1.0f, {}},
    };
    for (const screen_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c_render_draw_lists l;
        fill(l);
        l.output_target.object = &output;
        l.interpolation_factor = 0.5f;
        c_resource_handle overlay;
        overlay.object = c.overlay;
        if (c.behind_panel)
            l.add_monitor({&video, nullptr}, overlay, at(0.0, 2.0 + 10.0 / 6.0, 10.0), at(0.0, 2.0 + 10.0 / 6.0, 10.0),
                          scale(0.4, 0.4), c.video_flag, 0, c.alpha);
        else
            l.add_monitor({&video, nullptr}, overlay, at(12.0, 10.0, 30.0), at(4.0, 10.0, 30.0), scale(3.0, 1.0),
                          c.video_flag, 0, c.alpha);
        renderer_render_frame(pipeline, platform, l, nullptr, targets(), camera, camera, camera);
        glFinish();
        l.output_target.object = nullptr;
        if (c.behind_panel)
        {
            expect_frame_near(frame_pixel(*targets().scene_color, panel_x, panel_y), panel, 0.01f, "the panel");
            continue;
        }
        const frame_rgba middle = frame_pixel(*targets().scene_color, probes[0][0], probes[0][1]);
        expect_frame_near(middle, {sky[0][0] + c.added[0], sky[0][1] + c.added[1], sky[0][2] + c.added[2], 1.0f},
                          0.02f, "the screen's middle");
        if (&c != &cases[0])
            continue;
        const frame_rgba right = frame_pixel(*targets().scene_color, probes[1][0], probes[1][1]);
        EXPECT_NEAR(right[0], sky[1][0] + 1.0f, 0.02f) << "inside its width";
        for (int i = 2; i < 4; ++i)
            expect_frame_near(frame_pixel(*targets().scene_color, probes[i][0], probes[i][1]), sky[i], 0.01f,
                              i == 2 ? "above its height" : "far from it");
    }
}
