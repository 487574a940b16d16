#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_selector.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_clear_keypad_button.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_set_is_scene_paused.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_creature.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_vehicle.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_show_keypad_input.h"
#include "game/session/states/simulation_ui_command_rules.h"
#include "game/vehicle/components/button/c_ui_button_keypad_input.h"

#include "support/simulation_state_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{

class simulation_ui_commands : public simulation_state_fixture
{
protected:
    // Selects the option of `selector` whose value is `value`.
    static void select_value(mm_dev_ui_item_selector& selector, int32_t value)
    {
        for (uint32_t i = 0; i < selector.options.size(); ++i)
            if (selector.options.get(i).value == value)
                selector.selected = int32_t(i);
    }

    std::string spawned_path(uint32_t code = 21)
    {
        command(code);
        auto events = take_events();
        if (events.size() != 1 || events[0]->get_type() != c_event_game_to_logic_debug_spawn_vehicle::event_kind)
            return "<no spawn>";
        return static_cast<c_event_game_to_logic_debug_spawn_vehicle&>(*events[0]).text.c_str();
    }
};

} // namespace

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
    EXPECT_EQ(kinds.size(), 103u);
    const auto& last = static_cast<c_event_game_to_logic_debug_spawn_creature&>(*creatures[102]);
    EXPECT_EQ(last.creature_kind, 102);
    EXPECT_FLOAT_EQ(last.offset.x, 0.75f);
    EXPECT_FLOAT_EQ(last.offset.y, 0.0f);
    EXPECT_FLOAT_EQ(last.offset.z, 18.75f);
    EXPECT_FLOAT_EQ(last.value, 1.0f);

    for (uint32_t code : {32u, 33u, 34u, 35u})
        command(code);
    const uint32_t hours[4] = {6, 12, 18, 0};
    for (uint32_t i = 0; i < 4; ++i)
    {
        const auto* time = request<c_client_to_server_request_set_time_of_day>(i);
        ASSERT_NE(time, nullptr) << i;
        EXPECT_EQ(time->hour, hours[i]);
        EXPECT_EQ(time->minute, 0u);
    }
}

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
    EXPECT_FLOAT_EQ(state->camera_controller.shake_intensity, 1.0f);
    EXPECT_EQ(state->camera_controller.shake_time, 0.0f);
}

TEST_F(simulation_ui_commands, the_pause_button_sends_paused_then_running_and_its_label_comes_back)
{
    mm_dev_ui_item_button_press& button = *state->scene_pause_button;
    ASSERT_TRUE(button.label.equals_c_string("||"));
    std::vector<int> sent;
    for (int press = 0; press < 2; ++press)
    {
        command(83);
        auto events = take_events();
        ASSERT_EQ(events.size(), 1u);
        sent.push_back(static_cast<c_event_game_to_logic_debug_set_is_scene_paused&>(*events[0]).paused);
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
    keypad.box_a->box->content->set_text(state->ui.ctx, mm_string(""));
    keypad.box_b->box->content->set_text(state->ui.ctx, mm_string("2.5"));
    take_events();

    command(5);
    const auto* first = request<c_client_to_server_request_set_vehicle_button_float_input>(0);
    const auto* second = request<c_client_to_server_request_set_vehicle_button_float_input>(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->value, 0.0f);
    EXPECT_EQ(first->value_index, 0u);
    EXPECT_EQ(second->value, 2.5f);
    EXPECT_EQ(second->value_index, 1u);
    EXPECT_EQ(first->vehicle_id, 7u);
    EXPECT_EQ(second->voxel_position.z, 3);
    auto events = take_events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->get_type(), c_event_game_to_logic_clear_keypad_button::event_kind);
    EXPECT_FALSE(keypad.shown);
    EXPECT_EQ(keypad.vehicle_id, 0u);
}

TEST_F(simulation_ui_commands, unlocking_shows_the_money_only_without_infinite_money)
{
    recording_hud_service hud;
    state->services.hud = &hud;
    give_map();
    c_ui_creative_menu* menu = give_creative_menu();
    menu->published_settings.game_mode_settings.infinite_money = true;
    command(17);
    EXPECT_EQ(take_events().size(), 1u);
    EXPECT_TRUE(hud.currency_shows.empty());

    menu->published_settings.game_mode_settings.infinite_money = false;
    command(17);
    EXPECT_EQ(take_events().size(), 1u);
    EXPECT_EQ(hud.currency_shows, (std::vector<uint32_t>{180}));
    state->services.hud = nullptr;
}

TEST_F(simulation_ui_commands, each_debug_draw_code_flips_a_bit_of_its_own)
{
    std::set<uint32_t> bits;
    for (uint32_t code = 36; code <= 57; ++code)
    {
        const uint32_t before = state->debug_render_flags;
        command(code);
        const uint32_t flipped = before ^ state->debug_render_flags;
        EXPECT_EQ(__builtin_popcount(flipped), 1) << code;
        bits.insert(flipped);
    }
    EXPECT_EQ(bits.size(), 22u);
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

TEST_F(simulation_ui_commands, codes_without_an_action_change_nothing)
{
    give_creative_menu();
    for (uint32_t code : {0u, 31u, 58u, 61u, 72u, 92u, 107u, 100000u})
        command(code);
    EXPECT_TRUE(take_events().empty());
    EXPECT_TRUE(take_request_kinds().empty());
    EXPECT_EQ(state->debug_render_flags, 0u);
    EXPECT_EQ(state->show_network_ui, 0u);
    EXPECT_EQ(state->render_debug, 0u);
    EXPECT_EQ(state->camera_controller.shake_intensity, 0.0f);
}

TEST(simulation_ui_command_rules, number_boxes_and_selectors_read_zero_when_empty_or_unreadable)
{
    EXPECT_EQ(simulation_parse_float(mm_string("")), 0.0f);
    EXPECT_EQ(simulation_parse_float(mm_string("abc")), 0.0f);
    EXPECT_EQ(simulation_parse_float(mm_string("2.5")), 2.5f);
    EXPECT_EQ(simulation_parse_float(mm_string("1e999")), 0.0f);
    EXPECT_EQ(simulation_parse_int(mm_string("-4")), -4);
    EXPECT_EQ(simulation_parse_int(mm_string("")), 0);
    mm_dev_ui_item_selector empty;
    EXPECT_EQ(simulation_selector_value(&empty), 0);
    EXPECT_EQ(simulation_selector_value(nullptr), 0);
    EXPECT_FALSE(simulation_logo_placement(0).shown);
    EXPECT_EQ(simulation_logo_placement(6).anchor, 8u);
    EXPECT_EQ(simulation_logo_color(3), 0xFF5678C0u);
    EXPECT_EQ(simulation_logo_color(9), 0xFFFFFFFFu);
}
