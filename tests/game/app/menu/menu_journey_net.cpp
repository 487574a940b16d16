#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/platform/mm_platform.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/states/c_game_state_character_editor.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/world/scene/c_scene.h"

#include "support/base_island_spawn_marker.h"
#include "support/menu_application.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// This program's peer-to-peer user of the local server (test peer id 69).
constexpr uint64_t journey_user = 69;

// The logic tick's clock: a frame lasts one server tick and a little more.
uint32_t journey_now = 50000;
uint32_t journey_clock()
{
    return journey_now;
}

// One frame of the running game with no window, in the order of its update: the frame's
// logic tick and state step, the logic's events for the simulation, the game-state switch.

void headless_game_frame(c_application_state_game& state, mm_platform& platform, c_application_data& data)
{
    journey_now += 17;
    game_logic_tick(state, platform, data, data.network);
    if (state.game_states.active_state != nullptr)
        state.game_states.active_state->update_after_logic(platform, data, state.game_states.shared);
    c_event_logic_to_game* event = nullptr;
    while (state.logic_to_game.try_pop(event))
        if (state.simulation != nullptr)
            state.simulation->handle_logic_event(platform, data, nullptr, state.game_to_logic, *event);
    delete event;
    state.switch_game_state(platform, data);
    // The frame hands the GPU work queued so far to the resource manager, whose creation no
    // window runs here.
    state.resource_events_b.execute_all(state.resource_manager);
}

} // namespace

TEST(menu_journey_net, a_new_game_from_the_menu_reaches_the_simulation_and_the_pause_menu_returns_to_the_menu)
{
    test_menu_application application(journey_user);
    ASSERT_TRUE(application.steam_ready);
    mm_platform& platform = application.platform;
    c_application_data& data = application.data;

    // The menu with "-new_game" fades out into a game session.
    data.start_options.new_game = true;
    auto menu = std::make_unique<c_application_state_menu>();
    menu->activate(platform, data);
    on_transition_worker([&] { menu->load(platform, data); });
    ASSERT_EQ(menu->fade_phase, c_application_state_menu::fade_out);
    uint32_t steps = 0;
    while (data.requested_state_kind == application_state_none && steps < 200)
    {
        menu->update_fixed(platform, data);
        menu->update(platform, data);
        ++steps;
    }
    ASSERT_EQ(data.requested_state_kind, uint32_t(application_state_game));
    EXPECT_TRUE(network_is_server());
    EXPECT_FALSE(network_session_is_open());
    data.requested_state_kind = application_state_none;
    on_transition_worker([&] { menu->unload(platform, data); });
    menu->after_unload();
    menu.reset();

    {
        c_application_state_game state;
        state.use_logic_thread = false;
        state.clock = journey_clock;
        state.scene->workshop_wait_limit_ms = 500;
        state.activate(platform, data);
        on_transition_worker([&] { state.load(platform, data); });
        ASSERT_NE(state.simulation, nullptr);

        // The spawning screen shows while the host takes the player in and the tiles round
        // it load; the host's ready-to-spawn notice lets it hand over. A player with no look
        // of their own yet goes through the wardrobe, which they leave with "complete".
        headless_game_frame(state, platform, data);
        ASSERT_EQ(state.game_states.shared.current, int32_t(game_state_index_spawning));
        uint32_t spawning_frames = 0;
        bool wardrobe_left = false;
        while (!state.is_simulation_current() && spawning_frames < 1200)
        {
            auto* wardrobe = static_cast<c_game_state_character_editor*>(state.character_editor);
            if (!wardrobe_left && state.game_states.shared.current == int32_t(game_state_index_character_editor) &&
                wardrobe->character != nullptr)
            {
                wardrobe->ui.commands.push_back(c_game_state_character_editor::command_complete);
                wardrobe_left = true;
            }
            headless_game_frame(state, platform, data);
            ++spawning_frames;
        }
        EXPECT_TRUE(wardrobe_left) << "a new player chooses a look first";
        ASSERT_TRUE(state.is_simulation_current()) << "still spawning after " << spawning_frames << " frames";
        ASSERT_EQ(data.network.joined_peers.size(), 1u);
        ASSERT_NE(data.network.joined_peers.get(0)->character, nullptr);
        // The local character stands where load placed it: a spawn marker of the base island
        // of the menu's start location.
        ASSERT_NE(state.scene->focus_object, nullptr);
        const mm_vec3_f64 at = math_mat4_f64_translation(state.scene->focus_object->transform);
        EXPECT_TRUE(is_base_island_spawn_marker(state.scene->tile_layout, state.spawn_position,
                                                game_settings_get_game_mode_settings().base_island.c_str()))
            << game_settings_get_game_mode_settings().base_island.c_str();
        EXPECT_LT(math_vec3_f64_distance(at, state.spawn_position), 1.0)
            << at.x << " " << at.y << " " << at.z;
        for (uint32_t frame = 0; frame < 30; ++frame)
            headless_game_frame(state, platform, data);

        // Pause, quit, leave without saving.
        for (uint32_t code : {1u, 12u, 11u})
        {
            state.handle_ui_command(platform, data, code);
            EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_none)) << code;
        }
        state.handle_ui_command(platform, data, 11);
        ASSERT_EQ(data.requested_state_kind, uint32_t(application_state_menu));
        data.requested_state_kind = application_state_none;

        on_transition_worker([&] { state.unload(platform, data); });
        state.after_unload();
        EXPECT_FALSE(state.logic_thread_running);
        EXPECT_FALSE(state.thread.running);
    }

    // Back in the menu, on its title screen.
    menu = std::make_unique<c_application_state_menu>();
    menu->activate(platform, data);
    on_transition_worker([&] { menu->load(platform, data); });
    menu->update_fixed(platform, data);
    menu->update(platform, data);
    EXPECT_EQ(menu->interface->current_view, c_ui_main_menu_interface::view_default);
    EXPECT_NE(menu->fade_phase, c_application_state_menu::fade_out) << "the command line started its one game";
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_none));
    EXPECT_FALSE(network_is_server());
    on_transition_worker([&] { menu->unload(platform, data); });
    menu->after_unload();
    menu.reset();
}
