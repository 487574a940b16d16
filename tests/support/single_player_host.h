#pragma once

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "game/app/game/c_application_state_game.h"
#include "game/world/scene/c_scene.h"

#include "support/host_flag.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <cstdint>
#include <thread>

// A single-player host as the menu leaves it before a new game loads: a user folder of the
// test's own, the online service, the local server running.
struct single_player_host
{
    explicit single_player_host(uint32_t world_seed = 1214)
    {
        data.custom_game.world_seed = world_seed;
        data.network.start_network();
        data.network.start_server();
        data.network.start_local();
    }
    ~single_player_host()
    {
        data.network.disconnect();
        data.network.shutdown();
        steam_api_shutdown();
    }
    single_player_host(const single_player_host&) = delete;
    single_player_host& operator=(const single_player_host&) = delete;

    host_flag host{true};
    session_open_flag open{false};
    test_temp_folder user_folder;
    test_scoped_env user_dir{"TIDEHOLLOW_USER_DIR", user_folder.path()};
    // Checked by the test (a constructor cannot stop it).
    bool steam_ready = steam_api_init();
    mm_platform platform;
    c_application_data data;
};

// The session state loaded on a worker as the application's transition does, on the clock
// given, its logic run by the test's own calls (no logic thread), the simulation shown.
// Whether the simulation is the current game state.
inline bool load_into_simulation(c_application_state_game& state, mm_platform& platform, c_application_data& data,
                                 uint32_t (*clock)())
{
    state.use_logic_thread = false;
    state.clock = clock;
    state.scene->workshop_wait_limit_ms = 500;
    state.activate(platform, data);
    std::thread worker([&] { state.load(platform, data); });
    worker.join();
    state.game_states.shared.requested = game_state_index_simulation;
    state.switch_game_state(platform, data);
    return state.is_simulation_current();
}
