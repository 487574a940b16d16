#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_object.h"
#include "game/render/frame/c_render_frame_cameras.h"
#include "game/render/frame/renderer_interior_stencil.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/services/c_application_data.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include "support/gl/gbuffer_material_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// A closed box of 28-byte vertices whose outer faces are front faces to the renderer's cameras.
std::vector<mm_vf_pos_clr_normal> interior_box_vertices(const mm_vec3& lo, const mm_vec3& hi)
{
    std::vector<mm_vf_pos_clr_normal> v;
    for (int i = 0; i < 8; ++i)
        v.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z, 0xffffffffu, 0, 0, 0});
    return v;
}

const std::vector<uint16_t> interior_box_indices = {0, 3, 2, 0, 1, 3, 4, 7, 5, 4, 6, 7, 0, 5, 1, 0, 4, 5,
                                                    2, 7, 6, 2, 3, 7, 0, 6, 4, 0, 2, 6, 1, 7, 3, 1, 5, 7};

} // namespace

// The stencil stage on the water depth map of a 64 x 64 view, after a sea plane at height 0
// was drawn into its depth, with the pipeline's own materials and depth quad.
class interior_stencil : public gbuffer_material_fixture
{
protected:
    void SetUp() override
    {
        gbuffer_material_fixture::SetUp();
        if (HasFatalFailure())
            return;
        platform.window_width = platform.window_height = int32_t(size);
        renderer_create_materials(pipeline, platform, application, manager, application.graphics);
        manager.create_pending(files);
        box = std::make_unique<c_resource_object_geometry>();
        box->geometry = upload(interior_box_vertices({-3, -2, -3}, {3, 2, 3}), interior_box_indices);
        const std::vector<mm_vf_pos_clr_normal> sea = {{-500, 0, -500, 0xffffffffu, 0, 1, 0},
                                                       {-500, 0, 500, 0xffffffffu, 0, 1, 0},
                                                       {500, 0, 500, 0xffffffffu, 0, 1, 0},
                                                       {500, 0, -500, 0xffffffffu, 0, 1, 0}};
        sea_plane = upload(sea, {0, 1, 2, 0, 2, 3});
    }

    void look_from(const mm_vec3_f64& eye)
    {
        camera.field_of_view = 1.2f;
        camera.near_plane = 0.025f;
        camera.far_plane = 20100.0f;
        math_mat4_f64_translation(camera.transform) = eye;
        camera.update(1.0f);
        renderer_build_water_camera(water, lists, camera);
        set_water_surface(-100.0f);
    }

    // The water height map as if the sea stood level at `height`: the water camera looks
    // down from 100 over 20 to 200, so the depth there is linear in the height.
    void set_water_surface(float height)
    {
        mm_resource_target& h = *pipeline.main_targets.water_height;
        glBindFramebuffer(GL_FRAMEBUFFER, h.gl_framebuffer);
        glDepthMask(GL_TRUE);
        glClearDepth(double((100.0f - height - 20.0f) / 180.0f));
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepth(1.0);
    }

    // The water depth map as the water stage leaves it: cleared, the sea's depth drawn.
    void draw_sea(bool with_sea)
    {
        mm_resource_target& w = *pipeline.main_targets.water_depth;
        w.bind_and_clear_buffers(true, true, true);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
        if (!with_sea)
            return;
        pipeline.depth.bind(camera.view_projection);
        pipeline.depth.draw(*sea_plane, 0, 0, mm_mat4{});
        pipeline.depth.unbind();
    }

    void run() { renderer_interior_stencil(pipeline, platform, lists, pipeline.main_targets, camera, water); }

    c_render_shadow_caster& add_volume(mm_queue<c_render_shadow_caster>& list)
    {
        c_render_shadow_caster& r = *list.emplace_back();
        r.mesh = box.get();
        return r;
    }

    // Pixel of a render-space point.
    std::pair<int, int> pixel_of(const mm_vec3_f64& p) const
    {
        const mm_vec2 ndc = camera.project_point(p);
        return {int((ndc.x + 1.0f) * 0.5f * float(size)), int((ndc.y + 1.0f) * 0.5f * float(size))};
    }

    uint8_t stencil_at(const mm_vec3_f64& p) const
    {
        const auto [x, y] = pixel_of(p);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, pipeline.main_targets.water_depth->gl_framebuffer);
        uint8_t s = 0;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &s);
        return s;
    }

    float depth_at(const mm_vec3_f64& p) const
    {
        const auto [x, y] = pixel_of(p);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, pipeline.main_targets.water_depth->gl_framebuffer);
        float d = 0.0f;
        glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
        return d;
    }

    // The depth a point straight ahead at `distance` lands at.
    float depth_ahead(double distance) const
    {
        const mm_vec3_f64& e = math_mat4_f64_translation(camera.transform);
        const mm_vec3_f64 p{e.x, e.y, e.z + distance};
        const std::array<double, 4> clip =
            math_mat4_f64_mul_vec4(camera.view_projection_f64, {p.x, p.y, p.z, 1.0});
        return float(clip[2] / clip[3] * 0.5 + 0.5);
    }

    static constexpr uint32_t size = 64;
    mm_platform platform;
    c_application_data application;
    c_render_pipeline pipeline;
    c_render_draw_lists lists;
    mm_camera_perspective camera;
    mm_camera_orthographic water;
    std::unique_ptr<c_resource_object_geometry> box;
    mm_resource_geometry* sea_plane = nullptr;
};

// Seen from outside, a box standing in the sea counts 1 where the sea's surface lies inside
// it and 0 where it lies before or behind it; there the sea's depth moves to 0.9 x far
// (with the water map's surface far below, no wall of the box is under water).
TEST_F(interior_stencil, a_box_in_the_sea_marks_the_sea_inside_it_and_pushes_its_depth_far)
{
    look_from({0.0, 5.0, -20.0});
    add_volume(lists.interior_volumes);
    draw_sea(true);
    const mm_vec3_f64 inside{0.0, 0.0, 0.0}, before{0.0, 0.0, -10.0}, behind{0.0, 0.0, 10.0}, aside{12.0, 0.0, 0.0};
    const float sea_before = depth_at(before);
    run();
    EXPECT_EQ(stencil_at(inside), 1);
    EXPECT_EQ(stencil_at(before), 0);
    EXPECT_EQ(stencil_at(behind), 0);
    EXPECT_EQ(stencil_at(aside), 0);
    EXPECT_NEAR(depth_at(inside), depth_ahead(0.9 * 20100.0), 2e-7f);
    EXPECT_EQ(depth_at(before), sea_before);
}

// Where the water map puts the sea at height 0, the box's walls below it take the place of
// the far fill: the sea inside shows the submerged inside of the box.
TEST_F(interior_stencil, the_walls_below_the_water_map_surface_replace_the_far_fill)
{
    look_from({0.0, 5.0, -20.0});
    set_water_surface(0.0f);
    add_volume(lists.interior_volumes);
    draw_sea(true);
    run();
    const mm_vec3_f64 inside{0.0, 0.0, 0.0};
    // The ray to the sea's centre leaves the box through its far wall, 23 m ahead.
    EXPECT_NEAR(depth_at(inside), depth_ahead(23.0), 2e-5f);
    EXPECT_EQ(stencil_at(inside), 1);
}

TEST_F(interior_stencil, without_interior_volumes_the_stencil_stays_0_and_the_sea_keeps_its_depth)
{
    look_from({0.0, 5.0, -20.0});
    draw_sea(true);
    const mm_vec3_f64 centre{0.0, 0.0, 0.0};
    const float sea = depth_at(centre);
    run();
    EXPECT_EQ(stencil_at(centre), 0);
    EXPECT_EQ(depth_at(centre), sea);
}

// The count reaches the g-buffer, whose stencil the lights stage hands on to the scene
// colour with its depth; the scene colour's own is not written here.
TEST_F(interior_stencil, the_count_goes_to_the_gbuffer_and_not_to_the_scene_colour)
{
    look_from({0.0, 5.0, -20.0});
    add_volume(lists.interior_volumes);
    constexpr uint8_t marker = 7;
    for (mm_resource_target_base* target : std::initializer_list<mm_resource_target_base*>{
             pipeline.main_targets.gbuffer, pipeline.main_targets.scene_color})
    {
        glBindFramebuffer(GL_FRAMEBUFFER, target->gl_framebuffer);
        glStencilMask(0xff);
        glClearStencil(marker);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    glClearStencil(0);
    draw_sea(true);
    run();
    const auto [x, y] = pixel_of({0.0, 0.0, 0.0});
    auto stencil_of = [&](const mm_resource_target_base* target) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target->gl_framebuffer);
        uint8_t s = 0;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &s);
        return s;
    };
    EXPECT_EQ(stencil_of(pipeline.main_targets.gbuffer), 1);
    EXPECT_EQ(stencil_of(pipeline.main_targets.scene_color), marker);
}

// A hull seen from above its waterline marks where its inside shows over the water; from
// below, only the hull's own depth is drawn.
TEST_F(interior_stencil, a_camera_below_the_waterline_skips_the_hulls_stencil_and_plane)
{
    c_render_shadow_caster& hull = add_volume(lists.waterline_hulls);
    hull.parameter = 0.0f;
    const mm_vec3_f64 opening{0.0, -1.0, 2.5};

    look_from({0.0, 5.0, -20.0});
    draw_sea(false);
    run();
    EXPECT_EQ(stencil_at(opening), 1);
    EXPECT_LT(depth_at(opening), 1.0f);

    // From below, the ray to the hull's centre enters under the waterline and leaves above
    // it: counted, it would leave the stencil at 255.
    look_from({0.0, -1.5, -20.0});
    draw_sea(false);
    run();
    EXPECT_EQ(stencil_at({0.0, 0.0, 0.0}), 0);
    EXPECT_EQ(stencil_at(opening), 0);
    EXPECT_LT(depth_at(opening), 1.0f);
}
