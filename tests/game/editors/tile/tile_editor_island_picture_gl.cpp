/*
 * Draws a whole tile with its trees through the tile editor's renderer, reads the window back and
 * checks it against a judged picture and a few single pixels. The setup enlarges the window, loads
 * and instantiates the tile, builds the tree matrices, steps the ocean and places the camera. The
 * test then draws the same view with the ocean on and with it off, and compares the same spots in
 * both pictures. Teardown releases the tile, restores the global season setting and shrinks the
 * window to 64 by 64.
 */
#include "game/editors/tile/c_tile_editor_renderer.h"

#include "engine/physics/mm_physics_scene.h"
#include "engine/platform/mm_platform_base.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/settings/c_persistent_data_graphics.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/objects/markers/c_ladder_registry.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"

#include "support/gl/deferred_render_fixture.h"
#include "tile_editor_window_frame.h"
#include "support/judged_picture.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr int width = 1280;
constexpr int height = 720;
constexpr uint32_t ocean_time = 600;

// Island12 with its trees in the tile editor's renderer, from a fixed camera above the
// south-west shore, the ocean stopped at one time.
class tile_editor_island_picture : public deferred_render_fixture
{
protected:
    void SetUp() override
    {
        deferred_render_fixture::SetUp();
        // Comes before create_resources because it also fills in the sizes and aspect of the
        // platform that the renderer is given.
        resize_window(width, height);
        saved_seasons = game_settings_get().season_flags;
        game_settings_get().season_flags = 0xff;
        physics.create_world(nullptr, nullptr);
        // Shadows as a new settings record has them.
        graphics.shadow_quality = 3;
        renderer.create_resources(platform, deferred, manager, graphics);
        ASSERT_TRUE(definition.load_file(files, mm_string("data/tiles/island12.xml"), false, 0));
        definition.instantiate(&deferred, &physics, &ladders, &particles, &sources, &files, 0, 0);
        mm_queue<mm_vec4> listed;
        // The trees come from a file of their own, whose path is derived from the tile's. The size
        // check below stops an empty list from passing as a tile with trees.
        ASSERT_TRUE(tile_instances_load_trees(files, tile_instances_path(mm_string("data/tiles/island12.xml")), listed));
        ASSERT_GT(listed.size(), 0u);
        for (const mm_vec4& t : listed)
        {
            // Each listed vector holds a place in x, y and z and a uniform scale in w. The
            // renderer takes full matrices, so the rest of each one stays identity and the trees
            // have no rotation.
            mm_mat4_f64 m = math_mat4_f64_make_identity();
            math_mat4_f64_set_scale_uniform(m, double(t.w));
            math_mat4_f64_translation(m) = {double(t.x), double(t.y), double(t.z)};
            trees.push_back(m);
        }
        // A fixed starting value for the random numbers and the same time in each update keep the
        // sea alike from run to run, which the picture comparison needs.
        uint32_t ocean_random = 1;
        ocean.init(nullptr, deferred, ocean_random);
        for (int tick = 0; tick < 3; ++tick)
            ocean.update(deferred, ocean_time);
        frame();
        frame();

        // The editor's orbit view: yawed, pitched down, behind the focus.
        mm_mat4_f64 ry;
        mm_mat4_f64 rx;
        math_mat4_f64_set_rotation_y(ry, -2.4);
        math_mat4_f64_set_rotation_x(rx, 0.35);
        camera.transform = math_mat4_f64_mul(ry, rx);
        const double distance = -320.0;
        // Elements 8 to 10 are the viewing direction, so a distance of -320 puts the camera 320 m
        // behind a focus at (0, 40, 0). With a pitch of 0.35, element 9 is about -0.34, which
        // lifts the camera to about 40 + 110 = 150 m.
        math_mat4_f64_translation(camera.transform) = {distance * camera.transform.m[8],
                                                       40.0 + distance * camera.transform.m[9],
                                                       distance * camera.transform.m[10]};
        camera.field_of_view = 1.0f;
    }
    void TearDown() override
    {
        definition.release_world_resources(&deferred, &physics, &ladders);
        game_settings_get().season_flags = saved_seasons;
        frame();
        resize_window(64, 64);
        deferred_render_fixture::TearDown();
    }

    void resize_window(int w, int h)
    {
        GLFWwindow* window = glfwGetCurrentContext();
        glfwSetWindowSize(window, w, h);
        int framebuffer[2] = {};
        // A new window size may take effect only after some events have been handled, so this
        // polls until the framebuffer has it, at most 50 times. The sizes start at 0, so at least
        // one poll is made.
        for (int i = 0; i < 50 && (framebuffer[0] != w || framebuffer[1] != h); ++i)
        {
            glfwPollEvents();
            glfwGetFramebufferSize(window, &framebuffer[0], &framebuffer[1]);
        }
        ASSERT_EQ(framebuffer[0], w);
        ASSERT_EQ(framebuffer[1], h);
        glfwSwapBuffers(window);
        platform.window_width = platform.framebuffer_width = w;
        platform.window_height = platform.framebuffer_height = h;
        platform.aspect = float(w) / float(h);
    }

    // One frame into the window, read back with its top row first.
    std::vector<uint8_t> draw(uint8_t draw_ocean)
    {
        tile_editor_window_frame(renderer, platform, definition, trees, camera, ocean, draw_ocean);
        std::vector<uint8_t> bottom_up(size_t(width) * height * 4);
        // A row is 1280 * 4 = 5120 bytes, a multiple of four, so OpenGL's default row alignment
        // adds no padding and the buffer's size is exact.
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
        std::vector<uint8_t> picture(bottom_up.size());
        // OpenGL delivers the bottom row first, so row 0 is copied to row 719 and row 719 to row
        // 0.
        for (int y = 0; y < height; ++y)
            std::copy_n(bottom_up.begin() + ptrdiff_t(y) * width * 4, width * 4,
                        picture.begin() + ptrdiff_t(height - 1 - y) * width * 4);
        return picture;
    }

    static const uint8_t* at(const std::vector<uint8_t>& picture, int x, int y_from_top)
    {
        // Pixel (100, 250) starts at byte (250 * 1280 + 100) * 4 = 1280400. The pointer is good
        // only as long as the picture it points into.
        return &picture[(size_t(y_from_top) * width + size_t(x)) * 4];
    }

    uint8_t saved_seasons = 0;
    mm_platform_base platform;
    c_persistent_data_graphics graphics;
    c_tile_editor_renderer renderer;
    mm_physics_scene physics;
    c_ladder_registry ladders;
    c_particle_system particles;
    c_world_source_registry sources;
    c_scene_tile_definition definition;
    mm_queue<mm_mat4_f64> trees;
    mm_camera_perspective camera;
    c_scene_ocean ocean;
};

// The first frame of a fresh renderer, as the editor's first frame is.
TEST_F(tile_editor_island_picture, island12_shows_sunlit_land_trees_and_water_to_the_horizon)
{
    renderer.show_wireframe = 0;
    const std::vector<uint8_t> picture = draw(1);
    EXPECT_EQ(gl_test_take_error(), 0u);
    expect_judged_picture(picture, width, height, "editors/tile_editor_island12.png");
    const uint8_t* centre = at(picture, width / 2, height / 2);
    // Counts as unpainted only if all three channels are equal and within one of 128, which leaves
    // room for rounding of the grey.
    EXPECT_FALSE(centre[0] == centre[1] && centre[1] == centre[2] && std::abs(int(centre[0]) - 128) <= 1)
        << "the clear grey shows at the centre";

    // Beyond the tile, below the horizon: water with the ocean on, the sky with it off.
    const std::vector<uint8_t> dry = draw(0);
    const uint8_t* wet_far = at(picture, 100, 250);
    const uint8_t* dry_far = at(dry, 100, 250);
    const uint8_t* sky = at(dry, 100, 40);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(dry_far[c], sky[c], 6) << c;
    EXPECT_GT(int(wet_far[1]) - int(sky[1]), 15) << "no sea, greener than the sky, below the horizon";
    // Over the tile's sea floor, west of the island: the sea's blue, where the floor's sand
    // used to show through a dark veil as if dry.
    const uint8_t* wet_floor = at(picture, 250, 320);
    const uint8_t* dry_floor = at(dry, 250, 320);
    // Confirms that this spot shows bright sand when dry; otherwise the blue found below might not
    // be water over the sea floor at all.
    EXPECT_GT(int(dry_floor[0]), 150) << "the floor's sand is not where the picture was taken";
    EXPECT_GT(int(wet_floor[2]), int(wet_floor[0]) + 80) << int(wet_floor[0]) << " " << int(wet_floor[1]) << " "
                                                         << int(wet_floor[2]);
}

} // namespace
