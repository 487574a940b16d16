/*
 * Renders the tile editor into a real window and judges the result by its pixels. The set-up loads
 * the editor on a thread, makes its GPU objects on the test's own thread, brings in a tile with
 * its trees and steps the camera until it rests. The test then takes one picture before and one
 * after selecting a lamp and counts the pixels that differ. The season flags are global, so they
 * are kept and put back.
 */
#include "game/editors/tile/c_application_state_tile_editor.h"

#include "engine/platform/mm_platform.h"
#include "engine/render/mm_gl.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace
{

// The probe points and the read-back buffer are in pixels of this size, so changing it moves what
// the test looks at.
constexpr int frame_width = 1280;
constexpr int frame_height = 720;

// The loaded editor in a window of its own, holding island12 and its trees, its orbit camera
// settled on a view over the island.
class tile_editor_state_frame : public testing::Test
{
protected:
    void SetUp() override
    {
        saved_seasons = game_settings_get().season_flags;
        // open_window returns true when it fails.
        ASSERT_FALSE(platform.open_window(0, frame_width, frame_height, false));
        platform.check_client_size();
        // A framebuffer of another size than the window would shift the probes and the rows read
        // back.
        ASSERT_EQ(platform.framebuffer_width, uint32_t(frame_width));
        // Joined at once, so loading is complete before create_pending runs on this thread, which
        // opened the window.
        std::thread([this] { editor->load(platform, data); }).join();
        editor->resource_manager.create_pending(platform.file_system);
        const mm_string tile("data/tiles/island12.xml");
        ASSERT_TRUE(editor->definition.load_file(platform.file_system, tile, false, 0));
        editor->definition.instantiate(&editor->deferred, &editor->physics, &editor->ladders, &editor->particles,
                                       &editor->world_sources, &platform.file_system, 0, 0);
        editor->load_tree_instances(platform, tile_instances_path(tile));
        ASSERT_GT(editor->trees.size(), 0u);
        // Only the targets are set; the steps below let the camera itself reach them.
        editor->camera_yaw_target = -2.4f;
        editor->camera_pitch_target = 0.35f;
        editor->camera_distance_target = -320.0f;
        editor->camera_focus_target = {0.0f, 40.0f, 0.0f};
        for (int step = 0; step < 60; ++step)
        {
            editor->update_fixed(platform, data);
            // The application's own once-a-frame work.
            editor->resource_manager.flush_and_release(platform.file_system);
        }
    }
    void TearDown() override
    {
        // Undoes the set-up's instantiate, and comes before unload so that the renderer, physics
        // and ladders are still there to give the objects back to.
        editor->definition.release_world_resources(&editor->deferred, &editor->physics, &editor->ladders);
        std::thread([this] { editor->unload(platform, data); }).join();
        editor->after_unload();
        editor.reset();
        game_settings_get().season_flags = saved_seasons;
    }

    // One frame of the editor, read back with its top row first.
    std::vector<uint8_t> frame()
    {
        editor->update_fixed(platform, data);
        editor->resource_manager.flush_and_release(platform.file_system);
        editor->render(platform, data);
        std::vector<uint8_t> bottom_up(size_t(frame_width) * frame_height * 4);
        // Makes the window's own framebuffer the one read, whatever render left bound.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(0, 0, frame_width, frame_height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
        std::vector<uint8_t> picture(bottom_up.size());
        // OpenGL returns the bottom row first, so row 0 goes to row 719 and row 719 to row 0.
        for (int y = 0; y < frame_height; ++y)
            std::copy_n(bottom_up.begin() + ptrdiff_t(y) * frame_width * 4, frame_width * 4,
                        picture.begin() + ptrdiff_t(frame_height - 1 - y) * frame_width * 4);
        return picture;
    }
    static const uint8_t* at(const std::vector<uint8_t>& picture, int x, int y)
    {
        // Four bytes a pixel, red first: (640, 500) starts at byte (500 * 1280 + 640) * 4 =
        // 2562560. The pointer is good only as long as the picture is.
        return &picture[(size_t(y) * frame_width + size_t(x)) * 4];
    }

    uint8_t saved_seasons = 0;
    mm_platform platform;
    c_application_data data;
    std::unique_ptr<c_application_state_tile_editor> editor = std::make_unique<c_application_state_tile_editor>();
};

TEST_F(tile_editor_state_frame, the_island_shows_and_a_selected_object_carries_the_gizmo)
{
    editor->renderer.show_wireframe = 0;
    // A lamp at the focus, in the middle of the picture.
    c_scene_object* lamp = editor->definition.add_light_omni({0.0, 40.0, 0.0});
    // Taken with the lamp already in the tile, so the second picture differs by the selection and
    // not by the lamp.
    const std::vector<uint8_t> plain = frame();
    const int grey = 100;
    const std::array<std::array<int, 2>, 2> probes = {{{640, 500}, {900, 400}}};
    for (const std::array<int, 2>& probe : probes)
    {
        // A pixel counts as clear colour only if all three channels are within 2 of 100: 101, 99,
        // 102 does, 101, 99, 103 does not.
        const uint8_t* land = at(plain, probe[0], probe[1]);
        EXPECT_FALSE(std::abs(land[0] - grey) < 3 && std::abs(land[1] - grey) < 3 && std::abs(land[2] - grey) < 3)
            << "the island, not the clear colour, at " << probe[0] << ", " << probe[1];
        EXPECT_GT(land[1], land[2]) << "green land, not water or sky, at " << probe[0] << ", " << probe[1];
    }

    editor->select(platform, lamp);
    const std::vector<uint8_t> selected = frame();
    // Changed pixels in a box around the lamp and in one as large on the land below it.
    const auto changed_in = [&](int cx, int cy) {
        // Looks at 160 x 160 pixels and counts those whose three channel differences add up to
        // more than 60, so slight changes in shading are left out. The lower box covers rows 540
        // to 699, inside the picture and clear of the upper one.
        int changed = 0;
        for (int y = cy - 80; y < cy + 80; ++y)
            for (int x = cx - 80; x < cx + 80; ++x)
            {
                const uint8_t* a = at(plain, x, y);
                const uint8_t* b = at(selected, x, y);
                changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60 ? 1 : 0;
            }
        return changed;
    };
    const int around_lamp = changed_in(frame_width / 2, frame_height / 2);
    EXPECT_GT(around_lamp, 200) << "the gizmo's handles around the selection";
    // The lower box must change less than a tenth as much: with 201 pixels changed around the
    // lamp, at most 20 may change here.
    EXPECT_LT(changed_in(frame_width / 2, 620) * 10, around_lamp) << "nothing else changes much";
}

} // namespace
