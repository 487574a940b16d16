/*
 * Sends the simulation state the numeric codes of its buttons and checks what each one leaves
 * behind: events for the logic, requests for the host, or changes in the state and its widgets.
 * One fixture adds small helpers for the developer panel. A second one fills in the widgets and
 * services that commands reach and prints the state as text, so that a test can compare the print
 * before and after a command. A table pins the codes to their numbers and is run in order on a
 * single state. The last test needs no state and covers the helpers that read boxes and selectors.
 */
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_selector.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_clear_keypad_button.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_set_is_scene_paused.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_character.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_creature.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_vehicle.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_is_render_player.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_is_roll_with_player.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_show_keypad_input.h"
#include "game/session/states/e_simulation_ui_command.h"
#include "game/session/states/simulation_ui_command_rules.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "game/vehicle/components/button/c_ui_button_keypad_input.h"

#include "support/simulation_state_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <vector>

namespace
{

// Tests on this fixture set up just the widgets they need. The heavier fixture below derives from
// it and prepares them all in SetUp.
class simulation_ui_commands : public simulation_state_fixture
{
protected:
    // Selects the option of `selector` whose value is `value`.
    static void select_value(mm_dev_ui_item_selector& selector, int32_t value)
    {
        // The selector stores the index of an option, not its value. A value that no option has
        // leaves the earlier selection standing, and of several equal values the last one wins.
        for (uint32_t i = 0; i < selector.options.size(); ++i)
            if (selector.options.get(i).value == value)
                selector.selected = int32_t(i);
    }

    // Runs a spawn command and returns the path in the event it posted. Anything but exactly one
    // vehicle spawn gives a marker text, so the caller's comparison fails with a readable message
    // and the cast below is reached only for the right type.
    std::string spawned_path(uint32_t code = 21)
    {
        command(code);
        auto events = take_events();
        if (events.size() != 1 || events[0]->get_type() != c_event_game_to_logic_debug_spawn_vehicle::event_kind)
            return "<no spawn>";
        return static_cast<c_event_game_to_logic_debug_spawn_vehicle&>(*events[0]).text.c_str();
    }
};


// Every named command with the number widgets, other libraries and peers carry for it.
struct named_ui_code
{
    // The number is kept beside the enumerator instead of being derived from it, so an enumerator
    // that moves no longer agrees with its row.
    e_simulation_ui_command code;
    uint32_t number;
};
using command = e_simulation_ui_command;
// The order of the rows matters, because one test sends them all to the same state. The shakes go
// from light to heavy (62, 63, 64), since a heavy one sent first would already reach the ceiling
// of 1 and leave the lighter ones nothing to add. The numbers 31, 58, 61 and 72 have no row, and
// another test checks that they do nothing.
constexpr named_ui_code every_named_ui_code[] = {
    {command::wake_up, 1}, {command::go_to_sleep, 2}, {command::respawn, 3}, {command::keypad_cancel, 4},
    {command::keypad_confirm, 5}, {command::keypad_use_map_position, 6}, {command::spawn_rogue_wave, 7},
    {command::spawn_whirlpool, 8}, {command::cancel_rogue_wave, 9}, {command::spawn_tornado, 10},
    {command::despawn_tornado, 11}, {command::spawn_meteor, 12}, {command::spawn_volcanic_eruption, 13},
    {command::spawn_megalodon, 14}, {command::spawn_kraken, 15}, {command::clear_all_vehicles, 16},
    {command::unlock_islands_notify, 17}, {command::reveal_map, 18}, {command::unlock_islands, 19},
    {command::unlock_components, 20}, {command::debug_spawn_vehicle, 21}, {command::debug_spawn_character, 22},
    {command::debug_spawn_object, 23}, {command::debug_spawn_animal, 24}, {command::debug_spawn_creature, 25},
    {command::debug_spawn_dog, 26}, {command::debug_spawn_predator, 27}, {command::debug_spawn_zombie, 28},
    {command::debug_spawn_all_creatures, 29}, {command::debug_spawn_fish, 30}, {command::set_time_morning, 32},
    {command::set_time_noon, 33}, {command::set_time_evening, 34}, {command::set_time_midnight, 35},
    {command::debug_draw_buoy_volume, 36}, {command::debug_draw_buoy_forces, 37}, {command::debug_draw_buoy_mesh, 38},
    {command::debug_draw_buoy_wave_patch, 39}, {command::debug_draw_vehicles, 40}, {command::debug_draw_terrain, 41},
    {command::debug_draw_tiles, 42}, {command::debug_draw_normals, 43}, {command::debug_draw_physics, 44},
    {command::debug_draw_characters, 45}, {command::debug_draw_weather, 46}, {command::debug_draw_rails, 47},
    {command::debug_draw_zones, 48}, {command::debug_draw_map_path_nodes, 49},
    {command::debug_draw_map_path_finding, 50}, {command::debug_draw_wildlife, 51}, {command::debug_draw_damage, 52},
    {command::debug_draw_environment, 53}, {command::debug_draw_trees, 54}, {command::debug_draw_ocean_floor, 55},
    {command::debug_draw_boundings, 56}, {command::debug_draw_narrative, 57}, {command::toggle_cinematic_camera, 59},
    {command::toggle_creative_menu, 60}, {command::camera_shake_light, 62}, {command::camera_shake_medium, 63},
    {command::camera_shake_heavy, 64}, {command::toggle_network_debug, 65}, {command::debug_damage_raycast_add, 66},
    {command::debug_damage_raycast_remove, 67}, {command::debug_ignite_tree, 68},
    {command::debug_extinguish_all_trees, 69}, {command::recorder_record, 70}, {command::recorder_clear, 71},
    {command::recorder_replay, 73}, {command::spawn_gerstner_wave, 74}, {command::debug_reload_particles, 75},
    {command::spawn_emp, 76}, {command::strike_lightning, 77}, {command::dev_page_general, 78},
    {command::dev_page_render, 79}, {command::dev_page_ocean, 80}, {command::dev_page_spawn, 81},
    {command::debug_physics_snapshot, 82}, {command::debug_toggle_scene_pause, 83}, {command::debug_scene_step, 84},
    {command::exit_photo_mode, 85}, {command::photo_mode_select_page, 86}, {command::photo_mode_roll_with_player, 87},
    {command::photo_mode_hide_player, 88}, {command::photo_mode_logo_position, 89},
    {command::photo_mode_logo_colour, 90}, {command::photo_mode_apply_border, 91},
    {command::photo_mode_colour_mode, 92}, {command::photo_mode_vignette, 93}, {command::photo_mode_film_grain, 94},
    {command::clear_radiation, 95}, {command::debug_give_misc, 96}, {command::debug_give_mineral, 97},
    {command::debug_give_weapon, 98}, {command::debug_give_equipment, 99}, {command::debug_give_outfit, 100},
    {command::debug_toggle_render, 101}, {command::debug_toggle_component_type, 102},
    {command::set_drill_speed_1, 103}, {command::set_drill_speed_5, 104}, {command::set_drill_speed_10, 105},
    {command::spawn_oil_spill, 106},
};

// A state with every widget and service a command reaches, and a print of all a command can
// change, so that a command that does nothing shows.
class simulation_ui_commands_everywhere : public simulation_ui_commands
{
protected:
    void SetUp() override
    {
        // The base goes first, because the lines below already use the state.
        simulation_ui_commands::SetUp();
        hud.has_waypoint = true;
        hud.waypoint_x = 12.5;
        hud.waypoint_z = -3.0;
        state->services.hud = &hud;
        state->services.menus = &menus;
        give_map();
        give_creative_menu();
        state->keypad_input = add_widget(new c_ui_button_keypad_input());
        state->photo_mode_ui = add_widget(new mm_ui_element_graphic(0.0f, 0.0f, 1.0f, 1.0f, 4, mm_color8{}));
        menus.values["Vignette"] = 1;
        state->dev_tab_bar->visible = 1;
        // Code 70 takes the recording flag from this toggle. With the toggle off the flag would
        // stay 0 and the print would not change.
        state->recorder_record_toggle->set_state(true);
        // As create makes them.
        for (uint32_t i = 0; i < c_game_state_simulation::component_type_count; ++i)
            state->component_debug_flags.push_back(0);
    }
    // hud and menus belong to this derived class and are destroyed before the members of its
    // bases, so the state has to let go of them here.
    void TearDown() override
    {
        state->services.hud = nullptr;
        state->services.menus = nullptr;
        simulation_ui_commands::TearDown();
    }

    // Turns what commands can change into one line of text, so two calls around a command tell
    // whether it did anything. Calling it also takes the waiting events, so a test that wants to
    // look at an event must fetch it before calling this.
    std::string observed()
    {
        // The queue is emptied on each call, so the print carries a running total. With 3 events
        // seen so far, a command that posts one makes the next print start with 4, and one that
        // posts none leaves it at 3.
        events_seen += uint32_t(take_events().size());
        const c_game_state_simulation& s = *state;
        std::ostringstream out;
        // Requests are not taken out here, so the size of their queue serves as the count. The
        // casts to int make byte-sized flags print as numbers, where a uint8_t would be written as
        // a raw character.
        out << events_seen << ' ' << data.network.outgoing_requests.requests.size() << ' ' << s.debug_render_flags
            << ' ' << int(s.show_network_ui) << ' ' << int(s.render_debug) << ' '
            << s.camera_controller.shake_intensity << ' ' << int(s.recorder_recording) << ' '
            << int(s.recorder_replay_requested) << ' ' << int(s.recorder_clear_requested) << ' ' << s.dev_ui_tab;
        for (const mm_dev_ui_layout_column* panel :
             {s.dev_general_panel, s.dev_render_panel, s.dev_ocean_panel, s.dev_spawn_panel})
            out << ' ' << int(panel->visible);
        for (uint8_t flag : s.component_debug_flags)
            out << int(flag);
        // The recorded service calls enter as counts only. The print shows that a call was made,
        // not what it was given, so tests that care about the arguments read hud and menus
        // themselves.
        out << ' ' << s.scene_pause_button->label.c_str() << ' ' << hud.sleep_panels.size() << ' '
            << hud.currency_shows.size() << ' ' << s.keypad_input->box_a->box->get_text().c_str() << ' '
            << s.keypad_input->box_b->box->get_text().c_str() << ' ' << menus.calls.size();
        return out.str();
    }

    recording_hud_service hud;
    recording_menus_service menus;
    uint32_t events_seen = 0;
};

} // namespace

// Source 0 is tried with an empty name and source 1 with a name, which covers both the fixed
// autosave path and a path built from the text box.
TEST_F(simulation_ui_commands, vehicle_paths_the_creature_grid_and_the_four_times_of_day)
{
    c_game_state_simulation& s = *state;
    s.spawn_vehicle_name_box->set_text(mm_string(""));
    select_value(*s.spawn_vehicle_source_selector, 0);
    EXPECT_EQ(spawned_path(), "data/debris/tmp/autosave.xml");
    s.spawn_vehicle_name_box->set_text(mm_string("boat"));
    select_value(*s.spawn_vehicle_source_selector, 1);
    EXPECT_EQ(spawned_path(), "data/vehicles/boat.xml");

    command(29);
    auto creatures = take_events();
    ASSERT_EQ(creatures.size(), 103u);
    std::set<int32_t> kinds;
    for (const auto& e : creatures)
        kinds.insert(static_cast<c_event_game_to_logic_debug_spawn_creature&>(*e).creature_kind);
    // A set drops duplicates, so 103 entries from 103 events prove that no kind was spawned twice.
    EXPECT_EQ(kinds.size(), 103u);
    // The order of the events is checked through the last one: index 102 has to carry kind 102 and
    // its own place in the grid.
    const auto& last = static_cast<c_event_game_to_logic_debug_spawn_creature&>(*creatures[102]);
    EXPECT_EQ(last.creature_kind, 102);
    EXPECT_FLOAT_EQ(last.offset.x, 0.75f);
    EXPECT_FLOAT_EQ(last.offset.y, 0.0f);
    EXPECT_FLOAT_EQ(last.offset.z, 18.75f);
    EXPECT_FLOAT_EQ(last.value, 1.0f);

    for (uint32_t code : {32u, 33u, 34u, 35u})
        command(code);
    // Listed in the order of the codes: 32 asks for hour 6, 33 for 12, 34 for 18 and 35 for 0, as
    // midnight is hour 0 and not 24.
    const uint32_t hours[4] = {6, 12, 18, 0};
    for (uint32_t i = 0; i < 4; ++i)
    {
        const auto* time = request<c_client_to_server_request_set_time_of_day>(i);
        ASSERT_NE(time, nullptr) << i;
        EXPECT_EQ(time->hour, hours[i]);
        EXPECT_EQ(time->minute, 0u);
    }
}

// "male" and "female" fix the spawned character's flag; "random" leaves it to the dice.
TEST_F(simulation_ui_commands, a_spawned_character_takes_the_chosen_sex_outfit_and_clothing)
{
    c_game_state_simulation& s = *state;
    select_value(*s.spawn_character_outfit_selector, 29);
    select_value(*s.spawn_character_clothing_selector, 5);
    // Each pair is the selector's value and the flag expected from it: 1 gives 1 and 2 gives 0.
    // The random choice is left out because it has no fixed result to compare.
    for (const auto& [sex, flag] : {std::pair{1, 1}, std::pair{2, 0}})
    {
        select_value(*s.spawn_character_sex_selector, sex);
        command(22);
        auto events = take_events();
        ASSERT_EQ(events.size(), 1u);
        const auto& spawn = static_cast<const c_event_game_to_logic_debug_spawn_character&>(*events[0]);
        EXPECT_EQ(spawn.flag, flag) << "sex " << sex;
        EXPECT_EQ(spawn.outfit, 29);
        EXPECT_EQ(spawn.equipment, 5);
    }
}

// Waking and sleeping share one request kind, so the list of kinds cannot tell them apart. The
// wants_sleep field of the first two requests does.
TEST_F(simulation_ui_commands, the_wake_sleep_and_respawn_buttons_each_send_their_request)
{
    for (uint32_t code : {1u, 2u, 3u})
        command(code);
    EXPECT_EQ(take_request_kinds(),
              (std::vector<uint32_t>{c_client_to_server_request_set_sleep::request_kind,
                                     c_client_to_server_request_set_sleep::request_kind,
                                     c_client_to_server_request_respawn_player::request_kind}));
    const auto* wake = request<c_client_to_server_request_set_sleep>(0);
    const auto* sleep = request<c_client_to_server_request_set_sleep>(1);
    ASSERT_NE(wake, nullptr);
    ASSERT_NE(sleep, nullptr);
    EXPECT_FALSE(wake->wants_sleep);
    EXPECT_TRUE(sleep->wants_sleep);
}

TEST_F(simulation_ui_commands, the_shake_adds_what_it_lacks_and_stops_at_full)
{
    command(62);
    EXPECT_FLOAT_EQ(state->camera_controller.shake_intensity, 0.25f);
    // 0.25 + (1.0 - 0.05) would pass 1.
    command(64);
    // The sum would be 0.25 + 0.95 = 1.20, and the intensity is held at 1.
    EXPECT_FLOAT_EQ(state->camera_controller.shake_intensity, 1.0f);
    EXPECT_EQ(state->camera_controller.shake_time, 0.0f);
}

TEST_F(simulation_ui_commands, the_pause_button_sends_paused_then_running_and_its_label_comes_back)
{
    mm_dev_ui_item_button_press& button = *state->scene_pause_button;
    // The loop below expects the label to alternate from this start, so a different first label
    // ends the test here.
    ASSERT_TRUE(button.label.equals_c_string("||"));
    std::vector<int> sent;
    for (int press = 0; press < 2; ++press)
    {
        command(83);
        auto events = take_events();
        ASSERT_EQ(events.size(), 1u);
        sent.push_back(static_cast<c_event_game_to_logic_debug_set_is_scene_paused&>(*events[0]).paused);
        // The label shows what the next press will do: after the press that sends 1 it reads ">",
        // and after the one that sends 0 it is back to "||".
        EXPECT_STREQ(button.label.c_str(), press == 0 ? ">" : "||");
    }
    EXPECT_EQ(sent, (std::vector<int>{1, 0}));
}

TEST_F(simulation_ui_commands, confirming_the_keypad_sends_both_boxes_then_forgets_the_keypad)
{
    state->keypad_input = add_widget(new c_ui_button_keypad_input());
    c_ui_button_keypad_input& keypad = *state->keypad_input;
    auto* show = new c_event_logic_to_game_show_keypad_input;
    show->title = mm_string("Depth");
    show->button_type = 1;
    show->vehicle_id = 7;
    show->body_index = 2;
    show->voxel_position = mm_vec3_s32{1, 2, 3};
    event(show);
    ASSERT_TRUE(keypad.shown);
    // An empty box is not skipped on confirm. It is sent as 0, while the second box sends its
    // parsed 2.5.
    keypad.box_a->box->content->set_text(state->ui.ctx, mm_string(""));
    keypad.box_b->box->content->set_text(state->ui.ctx, mm_string("2.5"));
    // Drops whatever showing the keypad may have posted, so that the count after the command
    // covers the confirmation alone.
    take_events();

    command(5);
    const auto* first = request<c_client_to_server_request_set_vehicle_button_float_input>(0);
    const auto* second = request<c_client_to_server_request_set_vehicle_button_float_input>(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->value, 0.0f);
    EXPECT_EQ(first->value_index, 0u);
    EXPECT_EQ(second->value, 2.5f);
    // value_index tells the host which box a value came from: 0 for box_a and 1 for box_b. Both
    // requests name the same button, and the checks below look at the vehicle on one and the voxel
    // on the other.
    EXPECT_EQ(second->value_index, 1u);
    EXPECT_EQ(first->vehicle_id, 7u);
    EXPECT_EQ(second->voxel_position.z, 3);
    auto events = take_events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->get_type(), c_event_game_to_logic_clear_keypad_button::event_kind);
    EXPECT_FALSE(keypad.shown);
    // Forgetting means that the vehicle id returns to 0 as well as the panel being hidden, so the
    // 7 set above does not linger into a later use of the keypad.
    EXPECT_EQ(keypad.vehicle_id, 0u);
}

TEST_F(simulation_ui_commands, cancelling_the_keypad_sends_nothing_to_the_host_and_forgets_the_keypad)
{
    state->keypad_input = add_widget(new c_ui_button_keypad_input());
    auto* show = new c_event_logic_to_game_show_keypad_input;
    show->button_type = 1;
    show->vehicle_id = 7;
    event(show);
    ASSERT_TRUE(state->keypad_input->shown);
    take_events();

    command(4);
    // This is the difference from confirming: no value leaves for the host, yet the logic still
    // gets the same clear event and the widget is reset in the same way.
    EXPECT_TRUE(take_request_kinds().empty());
    auto events = take_events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->get_type(), c_event_game_to_logic_clear_keypad_button::event_kind);
    EXPECT_FALSE(state->keypad_input->shown);
    EXPECT_EQ(state->keypad_input->vehicle_id, 0u);
}

// Replay takes over from recording: the "Record" toggle goes off with it.
TEST_F(simulation_ui_commands, the_recorder_records_while_its_toggle_is_on_and_stops_for_a_replay)
{
    c_game_state_simulation& s = *state;
    s.recorder_record_toggle->set_state(true);
    command(70);
    EXPECT_EQ(s.recorder_recording, 1u);
    command(71);
    // Clearing only raises a flag on the state. Nothing in this test consumes it, so it can be
    // read directly after the command.
    EXPECT_EQ(s.recorder_clear_requested, 1u);
    command(73);
    EXPECT_EQ(s.recorder_replay_requested, 1u);
    EXPECT_EQ(s.recorder_recording, 0u);
    // The widget is switched off together with the flag. Otherwise the button would still show
    // recording while recorder_recording is 0.
    EXPECT_EQ(s.recorder_record_toggle->on, 0u);
}

TEST_F(simulation_ui_commands, unlocking_shows_the_money_only_without_infinite_money)
{
    recording_hud_service hud;
    state->services.hud = &hud;
    give_map();
    c_ui_creative_menu* menu = give_creative_menu();
    // The command reads this setting from the menu's published copy. Setting it there is enough to
    // steer the command, and the live settings are not touched.
    menu->published_settings.game_mode_settings.infinite_money = true;
    command(17);
    EXPECT_EQ(take_events().size(), 1u);
    EXPECT_TRUE(hud.currency_shows.empty());

    menu->published_settings.game_mode_settings.infinite_money = false;
    command(17);
    // The unlock event is posted in both cases. Infinite money decides only whether the HUD is
    // told to show the currency.
    EXPECT_EQ(take_events().size(), 1u);
    EXPECT_EQ(hud.currency_shows, (std::vector<uint32_t>{180}));
    // This hud is a local of the test body and is gone before TearDown runs, so the state must not
    // keep its address.
    state->services.hud = nullptr;
}

TEST_F(simulation_ui_commands, each_debug_draw_code_flips_a_bit_of_its_own)
{
    std::set<uint32_t> bits;
    for (uint32_t code = 36; code <= 57; ++code)
    {
        const uint32_t before = state->debug_render_flags;
        command(code);
        // The exclusive or keeps just the bits that changed: from 0001 to 0101 it gives 0100,
        // which has one bit set.
        const uint32_t flipped = before ^ state->debug_render_flags;
        EXPECT_EQ(__builtin_popcount(flipped), 1) << code;
        bits.insert(flipped);
    }
    // Codes 36 to 57 are 22 codes, so 22 different values mean that no two codes share a bit.
    EXPECT_EQ(bits.size(), 22u);
    // A second round flips each bit back. An end value of 0 shows that the codes toggle instead of
    // only setting their bits.
    for (uint32_t code = 36; code <= 57; ++code)
        command(code);
    EXPECT_EQ(state->debug_render_flags, 0u);
}

// The renderer's debug view is switched on and off again by one code.
TEST_F(simulation_ui_commands, code_101_switches_the_render_debug)
{
    command(101);
    EXPECT_EQ(state->render_debug, 1u);
    command(101);
    EXPECT_EQ(state->render_debug, 0u);
}

// The sleep menu's two buttons: each asks the host and swaps the menu's panels at once.
TEST_F(simulation_ui_commands_everywhere, waking_and_going_to_sleep_ask_the_host_and_swap_the_panels)
{
    state->sleep_menu = add_widget(new mm_ui_element_graphic(0.0f, 0.0f, 1.0f, 1.0f, 4, mm_color8{}));
    // Two meanings of one name meet here: the call runs the fixture's method, while the name
    // before the double colon is the enum alias, because lookup in that position ignores
    // functions.
    command(simulation_ui_code(command::go_to_sleep));
    command(simulation_ui_code(command::wake_up));
    const auto* asleep = request<c_client_to_server_request_set_sleep>(0);
    const auto* awake = request<c_client_to_server_request_set_sleep>(1);
    ASSERT_NE(asleep, nullptr);
    ASSERT_NE(awake, nullptr);
    EXPECT_TRUE(asleep->wants_sleep);
    EXPECT_FALSE(awake->wants_sleep);
    // One entry is expected for each command, in the order they were sent, and the two flags swap
    // between going to sleep and waking.
    EXPECT_EQ(hud.sleep_panels, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
}

// The two photo-mode switches the logic keeps, sent as their selectors stand.
TEST_F(simulation_ui_commands_everywhere, roll_with_player_and_hide_player_send_their_selectors)
{
    // A roll other than 0 is needed beforehand, or the reset checked at the end could not be told
    // from a roll that was never touched.
    state->camera_controller.roll = 0.3f;
    for (int32_t value : {1, 0})
    {
        menus.values["Roll With Player"] = value;
        menus.values["Hide Player"] = value;
        command(simulation_ui_code(command::photo_mode_roll_with_player));
        command(simulation_ui_code(command::photo_mode_hide_player));
        auto events = take_events();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(static_cast<const c_event_game_to_logic_set_is_roll_with_player&>(*events[0]).roll_with_player,
                  value);
        // The selector says hide while the event says render, so the value is inverted: hide 1
        // sends 0 and hide 0 sends 1.
        EXPECT_EQ(static_cast<const c_event_game_to_logic_set_is_render_player&>(*events[1]).render_player,
                  1 - value);
    }
    EXPECT_EQ(state->camera_controller.roll, 0.0f) << "the photo camera's roll starts again";
}

// Without the panel (photo mode never opened) its controls' codes reach no panel.
TEST_F(simulation_ui_commands_everywhere, photo_mode_codes_without_the_panel_reach_no_panel)
{
    // SetUp made a panel, so it is taken away again. The menus service stays in place and would
    // record any call that still got through.
    state->photo_mode_ui = nullptr;
    for (e_simulation_ui_command code :
         {command::photo_mode_select_page, command::photo_mode_logo_position, command::photo_mode_logo_colour,
          command::photo_mode_apply_border, command::photo_mode_vignette, command::photo_mode_film_grain})
        command(simulation_ui_code(code));
    EXPECT_TRUE(menus.calls.empty());
}

TEST_F(simulation_ui_commands_everywhere, codes_without_an_action_change_nothing)
{
    const std::string before = observed();
    // These are 0, the four gaps in the table, the first number after its last row (106) and one
    // far beyond it, so both holes and values out of range are covered.
    for (uint32_t code : {0u, 31u, 58u, 61u, 72u, 107u, 100000u})
        command(code);
    EXPECT_EQ(observed(), before);
}

// Renumbering a command would break the widgets and peers that send it, and a command with
// its case gone would do nothing: each keeps its number and changes something, in order on
// one state (the shake grows, the recorder's toggle is on, the developer tab bar shown).
TEST_F(simulation_ui_commands_everywhere, every_named_code_keeps_its_number_and_acts)
{
    // The print is taken again before each command, so every comparison covers that command alone,
    // although the state carries over from row to row.
    for (const named_ui_code& entry : every_named_ui_code)
    {
        EXPECT_EQ(simulation_ui_code(entry.code), entry.number);
        const std::string before = observed();
        // The plain number from the table is sent, not the enumerator, as a widget would send it.
        command(entry.number);
        // Code 92 is the one row held to the opposite rule: nothing that the print covers may
        // change.
        if (entry.code == command::photo_mode_colour_mode)
            EXPECT_EQ(observed(), before);
        else
            EXPECT_NE(observed(), before) << "code " << entry.number;
    }
}

// Bad input gives 0 instead of an error, so callers get a usable number from whatever was typed.
// This is also what a keypad box left empty comes to.
TEST(simulation_ui_command_rules, number_boxes_and_selectors_read_zero_when_empty_or_unreadable)
{
    EXPECT_EQ(simulation_parse_float(mm_string("")), 0.0f);
    EXPECT_EQ(simulation_parse_float(mm_string("abc")), 0.0f);
    EXPECT_EQ(simulation_parse_float(mm_string("2.5")), 2.5f);
    // The text is a well-formed number but far too large for a float. It has to read as 0, not as
    // infinity.
    EXPECT_EQ(simulation_parse_float(mm_string("1e999")), 0.0f);
    EXPECT_EQ(simulation_parse_int(mm_string("-4")), -4);
    EXPECT_EQ(simulation_parse_int(mm_string("")), 0);
    mm_dev_ui_item_selector empty;
    // A selector without options has no entry to read a value from, and a null pointer stands for
    // no selector. Both give 0, so callers need no check of their own.
    EXPECT_EQ(simulation_selector_value(&empty), 0);
    EXPECT_EQ(simulation_selector_value(nullptr), 0);
    // Choice 0 hides the logo, so only the shown flag is checked for it. Choice 6 is checked by
    // its anchor, which is 8 and so not simply the number of the choice.
    EXPECT_FALSE(simulation_logo_placement(0).shown);
    EXPECT_EQ(simulation_logo_placement(6).anchor, 8u);
    EXPECT_EQ(simulation_logo_color(3), 0xFF5678C0u);
    EXPECT_EQ(simulation_logo_color(9), 0xFFFFFFFFu);
}
