#include "game/editors/tile/c_application_state_tile_editor.h"

#include "engine/platform/mm_platform.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"

#include "support/gl/gl_context.h"

#include <memory>
#include <thread>

namespace
{

class tile_editor_stop_gl : public gl_test
{
};

// The application's stop, and its switch to another state: the state is unloaded, all of its
// resources are released, and only then is the state deleted. Under the sanitizers, neither an
// overlay text nor an object the members queue for release on their way out (the ocean's
// meshes, the definitions' light targets) may reach the released resources.
TEST_F(tile_editor_stop_gl, the_editor_outlives_its_resources_when_the_application_stops)
{
    const uint8_t saved_seasons = game_settings_get().season_flags;
    mm_platform platform;
    platform.window_width = platform.framebuffer_width = 640;
    platform.window_height = platform.framebuffer_height = 360;
    c_application_data data;
    auto editor = std::make_unique<c_application_state_tile_editor>();
    std::thread([&] { editor->load(platform, data); }).join();
    editor->resource_manager.create_pending(platform.file_system);
    std::thread([&] { editor->unload(platform, data); }).join();
    editor->after_unload();
    editor->resource_manager.collect_released();
    editor->resource_manager.release_all();
    editor.reset();
    game_settings_get().season_flags = saved_seasons;
}

} // namespace
