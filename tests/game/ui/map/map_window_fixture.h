#pragma once

#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_font.h"
#include "engine/render/mm_resource_target.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/events/c_event_game_to_logic_queue.h"

#include "support/gl/render_fixture.h"

#include <cstdint>

// What a map screen needs around it on the test's GL context, as the running game gives it:
// the built-in texts, a 1280 x 720 window, the game's font in the application data, 3D
// waypoints shown, the game-to-logic queue, the deferred GPU queue the main thread runs and
// the game's camera; the game settings come back after each test. A test deletes its map
// in its own TearDown, before this one's.
class map_window_test : public render_fixture
{
protected:
    static constexpr int window_width = 1280;
    static constexpr int window_height = 720;
    static constexpr mm_color8 ocean{40, 100, 110, 255};

    void SetUp() override
    {
        saved_settings = game_settings_get();
        render_fixture::SetUp();
        if (HasFatalFailure())
            return;
        localisation_register_builtin_texts(files);
        platform.window_width = window_width;
        platform.window_height = window_height;
        platform.framebuffer_width = uint32_t(window_width);
        platform.framebuffer_height = uint32_t(window_height);
        platform.aspect = float(window_width) / float(window_height);
        data.main_font.reset(new mm_font);
        data.main_font.get()->load_bmfont(files, mm_file_path(mm_file_root_rom, "graphics/fonts/reg.xml"));
        game_settings_get_difficulty_settings().show_3d_waypoints = true;
        game_camera.update(platform.aspect);
    }

    void TearDown() override
    {
        game_settings_get() = saved_settings;
        render_fixture::TearDown();
    }

    // Runs the GPU requests the map's init left queued, as the running game's main thread
    // does before the first frame; how many there were.
    uint32_t run_queued_gpu_work()
    {
        const uint32_t queued = pending.queued_count();
        pending.execute_all(manager);
        return queued;
    }

    // Uploads what was asked for and binds the target cleared to the ocean colour, blending
    // as the map draws, without depth test or culling.
    void begin_drawing(mm_resource_target& target)
    {
        manager.create_pending(files);
        manager.flush_and_release(files);
        target.bind_and_clear(ocean, false);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    game_settings saved_settings;
    mm_platform platform;
    c_application_data data;
    c_resource_manager_deferred pending;
    c_event_game_to_logic_queue events;
    mm_camera_perspective game_camera;
};
