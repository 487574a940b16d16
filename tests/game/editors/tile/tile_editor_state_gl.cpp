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

// The running game's order: load on the worker, the GPU objects made on the main thread,
// unload on the worker, after_unload and destruction on the main thread.
TEST_F(tile_editor_state_gl, the_editor_loads_and_leaves_with_its_gpu_work_done_on_the_main_thread)
{
    const uint8_t saved_seasons = game_settings_get().season_flags;
    mm_platform platform;
    platform.window_width = platform.framebuffer_width = 640;
    platform.window_height = platform.framebuffer_height = 360;
    c_application_data data;
    auto editor = std::make_unique<c_application_state_tile_editor>();
    std::thread([&] { editor->load(platform, data); }).join();
    editor->resource_manager.create_pending(platform.file_system);
    EXPECT_NE(editor->color_map_target->gl_framebuffer, 0u);
    ASSERT_NE(editor->gizmo.mesh_move.get(), nullptr);
    EXPECT_GT(editor->gizmo.mesh_move.get()->parts.count, 0u);
    EXPECT_NE(editor->renderer.light_target->gl_framebuffer, 0u);
    std::thread([&] { editor->unload(platform, data); }).join();
    editor->after_unload();
    editor.reset();
    game_settings_get().season_flags = saved_seasons;
}

} // namespace
