#include "game/editors/tile/c_application_state_tile_editor.h"

#include "engine/platform/mm_platform.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"

#include "support/gl/gl_context.h"

#include <memory>
#include <thread>

namespace
{

class tile_editor_state_gl : public gl_test
{
};

// A 640 x 360 window's editor loaded on a worker, its GPU objects made on the main thread.
std::unique_ptr<c_application_state_tile_editor> loaded_editor(mm_platform& platform, c_application_data& data)
{
    platform.window_width = platform.framebuffer_width = 640;
    platform.window_height = platform.framebuffer_height = 360;
    auto editor = std::make_unique<c_application_state_tile_editor>();
    std::thread([&] { editor->load(platform, data); }).join();
    editor->resource_manager.create_pending(platform.file_system);
    return editor;
}

// The running game's order: load on the worker, the GPU objects made on the main thread,
// unload on the worker, after_unload and destruction on the main thread.
TEST_F(tile_editor_state_gl, the_editor_loads_and_leaves_with_its_gpu_work_done_on_the_main_thread)
{
    const uint8_t saved_seasons = game_settings_get().season_flags;
    mm_platform platform;
    c_application_data data;
    auto editor = loaded_editor(platform, data);
    EXPECT_NE(editor->color_map_target->gl_framebuffer, 0u);
    ASSERT_NE(editor->gizmo.mesh_move.get(), nullptr);
    EXPECT_GT(editor->gizmo.mesh_move.get()->parts.count, 0u);
    EXPECT_NE(editor->renderer.light_target->gl_framebuffer, 0u);
    std::thread([&] { editor->unload(platform, data); }).join();
    editor->after_unload();
    editor.reset();
    game_settings_get().season_flags = saved_seasons;
}

// The application's stop, and its switch to another state: the state is unloaded, all of its
// resources are released, and only then is the state deleted. Under the sanitizers, neither an
// overlay text nor an object the members queue for release on their way out (the ocean's
// meshes, the definitions' light targets) may reach the released resources.
TEST_F(tile_editor_state_gl, the_editor_outlives_its_resources_when_the_application_stops)
{
    const uint8_t saved_seasons = game_settings_get().season_flags;
    mm_platform platform;
    c_application_data data;
    auto editor = loaded_editor(platform, data);
    std::thread([&] { editor->unload(platform, data); }).join();
    editor->after_unload();
    editor->resource_manager.collect_released();
    editor->resource_manager.release_all();
    editor.reset();
    game_settings_get().season_flags = saved_seasons;
}

} // namespace
