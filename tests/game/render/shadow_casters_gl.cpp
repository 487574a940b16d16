#include "engine/render/c_resource_object.h"
#include "game/render/c_render_pipeline.h"
#include "game/render/renderer_draw_shadow_casters.h"
#include "game/vehicle/definitions/c_render_draw_lists.h"
#include "game/world/environment/view_frustum.h"

#include "support/gl/gbuffer_material_fixture.h"

#include <gtest/gtest.h>

#include <vector>

// Casters drawn into a small depth target through the full-screen camera: render space
// x and y from -1 to 1 fill it, z = 0 lies 0.9 into the depth range of 1.9.
class shadow_casters_gl : public gbuffer_material_fixture
{
protected:
    void SetUp() override
    {
        gbuffer_material_fixture::SetUp();
        if (HasFatalFailure())
            return;
        pipeline.shadow_depth.init(manager, false);
        target = manager.create_target(size, size, 4, 1, "casters");
        manager.create_pending(files);
        camera.set_extents(-1, 1, -1, 1);
        math_mat4_f64_translation(camera.transform) = {0.0, 0.0, -1.0};
        camera.near_plane = 0.1f;
        camera.far_plane = 2.0f;
        camera.update(1.0f);
        frustum_from_orthographic_camera(frustum, camera);
    }

    // A quad over x0..x1 and y0..y1 at z = 0, with `box` as its bounds.
    void add_caster(float x0, float x1, float y0, float y1, const mm_aabb_f64& box, uint8_t rain_only)
    {
        const std::vector<mm_vf_pos_clr_normal> v = {{x0, y0, 0, 0xffffffffu, 0, 0, -1},
                                                     {x0, y1, 0, 0xffffffffu, 0, 0, -1},
                                                     {x1, y1, 0, 0xffffffffu, 0, 0, -1},
                                                     {x1, y0, 0, 0xffffffffu, 0, 0, -1}};
        auto mesh = std::make_unique<c_resource_object_geometry>();
        mesh->geometry = upload(v, {0, 1, 2, 0, 2, 3});
        c_render_shadow_caster& c = *lists.shadow_casters.emplace_back();
        c.mesh = mesh.get();
        c.bounds = box;
        c.optional = rain_only;
        meshes.push_back(std::move(mesh));
    }

    // Depths of the target after one pass, row by row from the bottom.
    std::vector<float> draw(bool include_rain_only)
    {
        target->bind_and_clear_buffers(true, true, false);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_CULL_FACE);
        renderer_draw_shadow_casters(pipeline, nullptr, camera.view_projection, frustum, lists, {0.0f, 0.0f},
                                     {0.0f, 0.0f}, 1, include_rain_only);
        std::vector<float> depths(size_t(size) * size);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target->gl_framebuffer);
        glReadPixels(0, 0, GLsizei(size), GLsizei(size), GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
        return depths;
    }

    float at(const std::vector<float>& depths, uint32_t x, uint32_t y) const { return depths[size_t(y) * size + x]; }

    static constexpr uint32_t size = 32;
    static constexpr float drawn_depth = 0.9f / 1.9f;
    c_render_pipeline pipeline;
    c_render_draw_lists lists;
    mm_resource_target* target = nullptr;
    mm_camera_orthographic camera;
    view_frustum frustum;
    std::vector<std::unique_ptr<c_resource_object_geometry>> meshes;
};

// A rain-only caster is drawn only when the pass asks for them; a caster whose box lies
// outside the frustum is not drawn, even where its mesh would show.
TEST_F(shadow_casters_gl, rain_only_casters_wait_for_the_rain_map_and_boxes_outside_are_skipped)
{
    add_caster(-1.0f, 0.0f, -1.0f, 0.0f, {{-1, -1, -0.01}, {0, 0, 0.01}}, 0);
    add_caster(0.0f, 1.0f, -1.0f, 0.0f, {{0, -1, -0.01}, {1, 0, 0.01}}, 1);
    // Its box stands far behind the camera.
    add_caster(-1.0f, 1.0f, 0.0f, 1.0f, {{-1, 0, -50}, {1, 1, -40}}, 0);

    const std::vector<float> shadow = draw(false);
    EXPECT_NEAR(at(shadow, 8, 8), drawn_depth, 1e-4f);
    EXPECT_EQ(at(shadow, 24, 8), 1.0f);
    EXPECT_EQ(at(shadow, 8, 24), 1.0f);
    EXPECT_EQ(at(shadow, 24, 24), 1.0f);

    const std::vector<float> rain = draw(true);
    EXPECT_NEAR(at(rain, 8, 8), drawn_depth, 1e-4f);
    EXPECT_NEAR(at(rain, 24, 8), drawn_depth, 1e-4f);
    EXPECT_EQ(at(rain, 8, 24), 1.0f);
}
