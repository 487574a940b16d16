#pragma once

#include "engine/foundation/mm_network_session_flags.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "game/app/c_application_state_game.h"

#include "support/host_flag.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <cstdint>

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
