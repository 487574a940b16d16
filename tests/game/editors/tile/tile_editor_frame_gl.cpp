#include "game/editors/tile/c_tile_editor_renderer.h"

#include "engine/platform/mm_platform_base.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/settings/c_persistent_data_graphics.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include "support/gl/deferred_render_fixture.h"
#include "tile_editor_window_frame.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

constexpr uint32_t side = 64;

// A 20 m cube 30 m ahead of a camera at the origin looking along +z, drawn into the test
// window, which is first cleared to grey.
class tile_editor_frame : public deferred_render_fixture
{
protected:
    void SetUp() override
    {
        deferred_render_fixture::SetUp();
        saved_seasons = game_settings_get().season_flags;
        game_settings_get().season_flags = 1;
        platform.framebuffer_width = side;
        platform.framebuffer_height = side;
        platform.aspect = 1.0f;
        renderer.create_resources(platform, deferred, manager, graphics);
        auto* cube = new c_scene_object_static_mesh();
        cube->transform = math_mat4_f64_make_identity();
        math_mat4_f64_set_scale_uniform(cube->transform, 60.0);
        math_mat4_f64_translation(cube->transform) = {0.0, 0.0, 40.0};
        deferred.load_mesh(platform.file_system, mm_string("meshes/basketball.mesh"), cube->mesh);
        definition.meshes.push_back_owned(cube);
        // The game window's standing state, which every frame leaves as it found it.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        camera.transform = math_mat4_f64_make_identity();
        camera.field_of_view = 1.0f;
        frame();
    }
    void TearDown() override
    {
        game_settings_get().season_flags = saved_seasons;
        frame();
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        deferred_render_fixture::TearDown();
    }

    // The window's centre pixel after one frame of the tile.
    std::array<uint8_t, 4> draw(uint8_t draw_ocean = 0)
    {
        tile_editor_window_frame(renderer, platform, definition, trees, camera, ocean, draw_ocean);
        return pixel(side / 2, side / 2);
    }

    static int brightness(const std::array<uint8_t, 4>& p) { return p[0] + p[1] + p[2]; }

    uint8_t saved_seasons = 0;
    mm_platform_base platform;
    c_persistent_data_graphics graphics;
    c_tile_editor_renderer renderer;
    c_scene_tile_definition definition;
    mm_queue<mm_mat4_f64> trees;
    mm_camera_perspective camera;
    c_scene_ocean ocean;
};

TEST_F(tile_editor_frame, a_tile_draws_without_errors_and_leaves_its_depth_in_the_window)
{
    ASSERT_NE(renderer.mesh_sphere.get(), nullptr);
    ASSERT_GT(renderer.mesh_sphere.get()->parts.count, 0u);
    scene_object_create_light_omni(definition.lights_omni, {0.0, 0.0, 26.0}, 1, mm_string("lamp"), 20.0f);
    scene_object_create_light_tube(definition.lights_tube, {0.0, 0.0, 10.0}, 2, mm_string("tube"), 4.0f, 2.0f);
    for (uint8_t wireframe : {uint8_t(1), uint8_t(0)})
    {
        renderer.show_wireframe = wireframe;
        const std::array<uint8_t, 4> centre = draw();
        EXPECT_EQ(gl_test_take_error(), 0u) << int(wireframe);
        EXPECT_NE(centre, (std::array<uint8_t, 4>{128, 128, 128, 255})) << "the scene did not reach the window";
        EXPECT_NE(centre, (std::array<uint8_t, 4>{127, 127, 127, 255}));
        // The ball's depth at the centre, the far plane in a corner, for the overlays.
        float depth[2] = {};
        glReadPixels(side / 2, side / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth[0]);
        glReadPixels(0, 0, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth[1]);
        EXPECT_LT(depth[0], 1.0f);
        EXPECT_EQ(depth[1], 1.0f);
    }
}

// The window may come with the depth test off (as GL starts): the ball must still hide what
// lies behind it and keep its depth for the overlays.
TEST_F(tile_editor_frame, a_frame_sets_the_depth_test_it_needs)
{
    renderer.show_wireframe = 0;
    const int standing = brightness(draw());
    // Sunlit, not drowned in the underwater colour as if the tile lay below the sea.
    EXPECT_GT(standing, 150);
    glDisable(GL_DEPTH_TEST);
    EXPECT_NEAR(brightness(draw()), standing, 10);
    float depth = 1.0f;
    glReadPixels(side / 2, side / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_LT(depth, 1.0f);
    glEnable(GL_DEPTH_TEST);
}

// The ball's near surface is 23.5 m ahead. Each lamp lights it from farther than half its
// range, which a lamp wrongly taken to be under water does not reach.
TEST_F(tile_editor_frame, a_lit_omni_light_brightens_the_surface_beside_it_unless_its_season_is_off)
{
    renderer.show_wireframe = 0;
    const int dark = brightness(draw());
    struct lamp_case
    {
        const char* where;
        double z;
        float range;
    };
    for (const lamp_case& c : {lamp_case{"camera inside the light", 12.0, 20.0f},
                               lamp_case{"camera outside the light", 14.5, 13.0f}})
    {
        c_scene_object_light_omni* lamp =
            scene_object_create_light_omni(definition.lights_omni, {0.0, 0.0, c.z}, 1, mm_string("lamp"), c.range);
        EXPECT_GT(brightness(draw()), dark + 30) << c.where << ", dark " << dark;
        // The fixture shows Halloween only: a Christmas lamp is switched off with it.
        lamp->seasonal_flags = c_scene_object::season_christmas;
        // Equal but for the frames' dithering noise, which moves the sum by up to 8.
        EXPECT_NEAR(brightness(draw()), dark, 10) << c.where;
        definition.lights_omni.clear();
    }
    EXPECT_EQ(gl_test_take_error(), 0u);
}

} // namespace
