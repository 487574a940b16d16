#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "game/app/game/c_application_state_game.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_is_simulation_paused.h"
#include "game/session/states/c_game_state_simulation.h"

#include "support/host_flag.h"
#include "support/p2p_users.h"
#include "support/scoped_env.h"
#include "support/single_player_host.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>


namespace
{
// This program's peer-to-peer user for the single-player session's loopback port.
constexpr uint64_t session_tick_user = 115;

uint32_t session_tick_now = 0;
uint32_t session_tick_clock()
{
    return session_tick_now;
}

c_event_game_to_logic* pause_event(uint8_t paused)
{
    auto* event = new c_event_game_to_logic_set_is_simulation_paused;
    event->paused = paused;
    return event;
}
} // namespace

// A new single-player game on the generated world, ticked by the host's server update: the
// main thread's events are taken by the update itself, before its session tick, and while
// an editor is open the session's timers count none of the ticks that pass.
TEST(server_update_session_tick_net, the_update_drains_the_main_threads_events_before_the_session_tick)
{
    host_flag host(true);
    session_open_flag open(false);
    test_temp_folder user_folder;
    test_scoped_env user_dir("TIDEHOLLOW_USER_DIR", user_folder.path());
    ASSERT_TRUE(steam_api_init());
    test_p2p_users users;

    mm_platform platform;
    c_application_data data;
    data.custom_game.world_seed = 1214;
    data.network.set_p2p(&users.add(session_tick_user));
    data.network.start_network();
    data.network.start_server();
    data.network.start_local();
    mm_network_api& session = data.network;
    {
        c_application_state_game state;
        ASSERT_TRUE(load_into_simulation(state, platform, data, session_tick_clock));
        c_game_state_logic& logic = state.simulation->logic;
        ASSERT_EQ(logic.world_ready, 1);

        const auto update = [&] {
            session_tick_now += 16;
            state.server_network_update(platform, data, session);
        };
        session_tick_now = 10000;
        for (uint32_t tick = 0; tick < 4; ++tick)
            update();
        EXPECT_EQ(logic.world_ticked, 1);

        // A pause posted before an update already holds that update's world, and the queue is
        // left empty: nothing is left over for a second drain.
        state.game_to_logic.push(pause_event(1));
        update();
        EXPECT_EQ(logic.world_ticked, 0);
        EXPECT_EQ(state.game_to_logic.size(), 0u);
        state.game_to_logic.push(pause_event(0));
        update();
        EXPECT_EQ(logic.world_ticked, 1);

        // An editor open in single player: the world stands, and the ticks spent there do not
        // reach the cooldown once the simulation is back (one tick: 1, and 1 elapsed).
        logic.equipment_use_cooldown = 20;
        c_game_state* simulation = state.game_states.active_state;
        state.game_states.active_state = nullptr;
        for (uint32_t tick = 0; tick < 5; ++tick)
        {
            update();
            EXPECT_EQ(logic.last_tick, session.network_tick);
        }
        EXPECT_EQ(logic.equipment_use_cooldown, 20);
        state.game_states.active_state = simulation;
        update();
        EXPECT_EQ(logic.world_ticked, 1);
        EXPECT_EQ(logic.equipment_use_cooldown, 18);

        state.unload(platform, data);
        state.after_unload();
    }
    data.network.disconnect();
    data.network.shutdown();
    steam_api_shutdown();
}
