/*
 * Draws the rain map and the shadow atlas through the render pipeline and judges them by counting
 * texels in their depth buffers. SetUp creates the materials and targets and places the view; each
 * test then adds casters to the shared draw lists, and draw_maps derives the cameras and cascades
 * before it runs the passes. Casters stay in the lists, so a second draw_maps in the same test is
 * given the earlier ones again.
 */
#include "engine/foundation/mm_mat3.h"
#include "engine/foundation/mm_mat4_f64.h"
#include "engine/render/c_resource_object.h"
#include "game/app/services/c_application_data.h"
#include "game/render/c_render_frame_cameras.h"
#include "game/render/c_render_pipeline.h"
#include "game/render/renderer_shadow_maps.h"
#include "game/render/shadow_cascades.h"
#include "game/vehicle/definitions/c_render_draw_lists.h"

#include "support/gl/gbuffer_material_fixture.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

// The rain map and the cascades over two flat casters on the ground near the view, one of
// them rain-only, with the sun and the rain straight overhead.
class shadow_maps : public gbuffer_material_fixture
{
protected:
    void SetUp() override
    {
        gbuffer_material_fixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so this one has to
        // stop by itself before it uses the manager.
        if (HasFatalFailure())
            return;
        platform.window_width = platform.window_height = 64;
        application.graphics.shadow_quality = 2;
        application.graphics.shadow_resolution = 0;
        renderer_create_materials(pipeline, platform, application, manager, application.graphics);
        manager.create_pending(files);

        lists.render_flags = render_frame_flag_world_light;
        // A quarter turn about x brings the z axis, along which the sun camera looks, onto the
        // vertical.
        math_mat3_rotation_x(lists.sun_rotation, float(std::numbers::pi / 2.0));
        lists.rain_rotation = lists.sun_rotation;
        lists.rain_area_size = 40.0f;
        view.field_of_view = 1.2f;
        view.near_plane = 0.025f;
        view.far_plane = 20100.0f;
        math_mat4_f64_translation(view.transform) = {0.0, 2.0, -3.0};
        view.update(1.0f);
    }

    void add_ground_caster(float x0, float x1, uint8_t rain_only)
    {
        // Wound to face up, towards the sun.
        const std::vector<mm_vf_pos_clr_normal> v = {{x0, 0, -1, 0xffffffffu, 0, 1, 0},
                                                     {x1, 0, -1, 0xffffffffu, 0, 1, 0},
                                                     {x1, 0, 1, 0xffffffffu, 0, 1, 0},
                                                     {x0, 0, 1, 0xffffffffu, 0, 1, 0}};
        auto mesh = std::make_unique<c_resource_object_geometry>();
        // Both triangles appear twice, the second time with reversed winding (0 1 2 and 0 2 1), so
        // the quad is drawn whichever face a pass culls.
        mesh->geometry = upload(v, {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});
        c_render_shadow_caster& c = *lists.shadow_casters.emplace_back();
        // The list holds a plain pointer; meshes keeps the geometry alive, and moving the
        // unique_ptr there does not change its address.
        c.mesh = mesh.get();
        c.bounds = {{x0, -0.01, -1.0}, {x1, 0.01, 1.0}};
        c.optional = rain_only;
        meshes.push_back(std::move(mesh));
    }

    // Texels of a target's depth nearer than the clear.
    static uint32_t drawn_texels(const mm_resource_target& t)
    {
        std::vector<float> depths(size_t(t.width) * t.height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.gl_framebuffer);
        glReadPixels(0, 0, GLsizei(t.width), GLsizei(t.height), GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
        uint32_t n = 0;
        // The far clear depth reads back as exactly 1.0, so a texel below it was covered by a
        // caster; each comparison adds 0 or 1.
        for (float d : depths)
            n += d < 1.0f;
        return n;
    }

    void draw_maps()
    {
        mm_camera_orthographic sun, rain;
        sun_camera_build(sun, lists, view);
        renderer_build_rain_camera(rain, lists, view);
        c_shadow_cascade cascades[4];
        // Needs the finished sun camera; the last argument is the aspect ratio, 1.0 as in the
        // view's update.
        shadow_cascades_compute_splits(cascades, view, sun, pipeline.main_targets.shadow_atlas.quadrant_size, 1.0f);
        renderer_draw_rain_casters(pipeline, nullptr, lists, pipeline.main_targets, rain);
        renderer_draw_rain_glass(pipeline, lists, rain);
        renderer_draw_shadow_cascades(pipeline, nullptr, lists, pipeline.main_targets, cascades, false);
    }

    mm_platform_base platform;
    c_application_data application;
    c_render_pipeline pipeline;
    c_render_draw_lists lists;
    mm_camera_perspective view;
    std::vector<std::unique_ptr<c_resource_object_geometry>> meshes;
};

TEST_F(shadow_maps, a_rain_only_caster_shades_the_rain_map_and_no_cascade)
{
    add_ground_caster(1.0f, 2.0f, 1);
    draw_maps();
    EXPECT_GT(drawn_texels(*pipeline.main_targets.rain_depth), 0u);
    EXPECT_EQ(drawn_texels(*pipeline.main_targets.shadow_atlas.target), 0u);

    // An ordinary caster now marks the atlas, which shows that the zero above came from the
    // rain-only rule and not from a pass that draws nothing.
    add_ground_caster(-2.0f, -1.0f, 0);
    draw_maps();
    EXPECT_GT(drawn_texels(*pipeline.main_targets.shadow_atlas.target), 0u);
}

// Without shadows the atlas is still cleared, to white and far depth, and holds nothing.
TEST_F(shadow_maps, with_shadow_quality_0_the_atlas_is_white_and_empty)
{
    add_ground_caster(-2.0f, -1.0f, 0);
    // SetUp has already made the atlas with quality 2 in the settings, so this changes the drawing
    // but leaves a target to read.
    pipeline.main_targets.shadow_quality = 0;
    draw_maps();
    const mm_resource_target& atlas = *pipeline.main_targets.shadow_atlas.target;
    EXPECT_EQ(drawn_texels(atlas), 0u);
    std::vector<uint8_t> colors(size_t(atlas.width) * atlas.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, atlas.gl_framebuffer);
    glReadPixels(0, 0, GLsizei(atlas.width), GLsizei(atlas.height), GL_RGBA, GL_UNSIGNED_BYTE, colors.data());
    uint32_t white = 0;
    for (size_t i = 0; i < colors.size(); i += 4)
        white += colors[i] == 255 && colors[i + 1] == 255 && colors[i + 2] == 255 && colors[i + 3] == 255;
    EXPECT_EQ(white, atlas.width * atlas.height);
}
