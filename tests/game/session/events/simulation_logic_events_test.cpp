/*
 * Each test sets up a few widgets or recording services on the fixture's game state, sends it
 * logic-to-game events one at a time, and checks the outcome. The outcome shows in three places:
 * the state and its widgets, the calls kept by the recorders, and the events or requests posted
 * back towards the logic. Several tests empty those posted events with take_events() after the
 * setup, so that later counts cover the step under test alone. Recorders are locals of a test, so
 * the state's service pointers are set back to null at the end.
 */
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_clear_keypad_button.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_game_settings.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_override_weather.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_override_wind_direction.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_photo_mode_camera_parameters.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_add_camera_shake.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_add_peer_name.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_chat_message.h"
#include "game/session/ui/c_ui_element_chat_box.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_create_popup.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_notification.h"
#include "game/session/map/c_event_logic_to_game_remove_map_label_render_data.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_remove_peer_name.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_remove_popup.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_camera_to_photo_mode_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_currency_display.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_fade.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_in_bed.h"
#include "game/session/map/c_event_logic_to_game_set_map_label_render_data.h"
#include "game/session/map/c_event_logic_to_game_set_map_render_data.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_popup.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_time_and_date.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_show_keypad_input.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_health_ui.h"
#include "game/session/map/c_map_render_data.h"
#include "game/session/view/c_render_frame.h"
#include "game/session/ui/c_ui_network_hud.h"
#include "game/session/ui/c_ui_network_player_list.h"
#include "game/session/ui/c_ui_tutorial_popup_interface.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_map_vehicle_popup.h"
#include "game/session/events/simulation_logic_events.h"
#include "game/vehicle/components/button/c_ui_button_keypad_input.h"

#include "support/simulation_state_fixture.h"

#include <gtest/gtest.h>

namespace
{

// The helpers put in place just the parts an event handler needs. Widgets go through add_widget
// and are then reached through the state's own pointers, which the tests set as the handlers
// expect them.
class simulation_logic_events : public simulation_state_fixture
{
protected:
    // A sleep menu stand-in: the state only shows and hides it.
    mm_ui_element* give_sleep_menu()
    {
        // It starts hidden, so finding it visible after the bed event shows that the event itself
        // turned it on.
        state->sleep_menu = add_widget(new c_ui_element_composite_ext(0.0f, 0.0f, 0.5f, 0.5f, 4, mm_color8{}));
        state->sleep_menu->set_visible(false);
        return state->sleep_menu;
    }
    // The caller sets state->keypad_input before this, since the show event is expected to raise
    // the shown flag of that very widget.
    void open_keypad()
    {
        auto* show = new c_event_logic_to_game_show_keypad_input;
        show->vehicle_id = 3;
        event(show);
    }
    static popup_ui_data popup(int32_t id, const char* text)
    {
        popup_ui_data d;
        d.popup_id = id;
        d.text = mm_string(text);
        d.is_show = 1;
        return d;
    }
    // Builds a map picture with one text label per id, in the given order and with repeats kept,
    // plus one place name and the asked number of markers. Label and marker counts are
    // independent, which lets a test have labels without a marker at the same index. The picture
    // is made with new and handed over through an event.
    static c_map_render_data* labelled_map(std::initializer_list<uint32_t> label_ids, uint32_t markers)
    {
        auto* data = new c_map_render_data;
        for (uint32_t id : label_ids)
        {
            auto* label = new map_label_text;
            label->values[0] = id;
            label->text = mm_string("Label");
            data->labels.label_texts.push_back(label);
        }
        // A place name lives in the quadtree, not in label_texts, and carries no id here. A test
        // must collect it from the tree to look at it.
        auto* place = new map_label_text;
        place->text = mm_string("Harbour");
        data->location_labels.insert({-0.5f, -0.5f}, {0.5f, 0.5f}, place);
        for (uint32_t i = 0; i < markers; ++i)
        {
            auto* marker = new map_label_marker;
            // Markers count up from 100, so two markers get 100 and 101. No label id used below
            // reaches that range, so a marker that goes with a label was matched by its index and
            // not by an equal number.
            marker->values[0] = 100 + i;
            data->labels.markers.push_back(marker);
        }
        return data;
    }
};

} // namespace

TEST_F(simulation_logic_events, going_to_bed_closes_the_keypad_and_a_notice_wakes_the_sleeper)
{
    recording_hud_service hud;
    state->services.hud = &hud;
    recording_mission_map* map = give_map();
    mm_ui_element* sleep_menu = give_sleep_menu();
    state->keypad_input = add_widget(new c_ui_button_keypad_input());
    open_keypad();
    ASSERT_TRUE(state->keypad_input->shown);
    // Drops whatever opening the keypad posted; the single event expected below must come from
    // going to bed.
    take_events();

    event(new c_event_logic_to_game_set_is_in_bed(true));
    EXPECT_EQ(state->in_bed, 1u);
    EXPECT_FALSE(state->keypad_input->shown);
    auto events = take_events();
    ASSERT_EQ(events.size(), 1u);
    // Closing the keypad also has to tell the logic to clear the keypad button. Hiding the widget
    // alone would leave the logic without that message.
    EXPECT_EQ(events[0]->get_type(), c_event_game_to_logic_clear_keypad_button::event_kind);
    EXPECT_TRUE(sleep_menu->visible);
    ASSERT_EQ(hud.sleep_panels.size(), 1u);
    EXPECT_EQ(hud.sleep_panels[0], std::make_pair(false, true));

    // A reward list (style 9) lets the player sleep on; a plain notice (11) wakes them.
    event(new c_event_logic_to_game_notification(mm_string("Reward"), mm_string(""), 9));
    // The list is checked while just the style 9 notice has been sent, so the request read next
    // can be credited to the style 11 notice.
    EXPECT_TRUE(take_request_kinds().empty());
    event(new c_event_logic_to_game_notification(mm_string("Storm"), mm_string(""), 11));
    const auto* wake = request<c_client_to_server_request_set_sleep>(0);
    ASSERT_NE(wake, nullptr);
    EXPECT_FALSE(wake->wants_sleep);
    // Both notices reach the map, whether or not they wake the player.
    EXPECT_EQ(map->kinds, (std::vector<int32_t>{9, 11}));

    event(new c_event_logic_to_game_set_is_in_bed(false));
    EXPECT_FALSE(sleep_menu->visible);
    // The recorder ends with this test body while the state belongs to the fixture, so the pointer
    // must not stay behind.
    state->services.hud = nullptr;
}

TEST_F(simulation_logic_events, popups_are_made_once_per_id_updated_in_place_and_removed_by_id)
{
    event(new c_event_logic_to_game_set_popup(popup(5, "first")));
    ASSERT_EQ(state->popups.size(), 1u);
    c_ui_tutorial_popup_interface* made = state->popups.get(0);
    event(new c_event_logic_to_game_set_popup(popup(5, "second")));
    ASSERT_EQ(state->popups.size(), 1u);
    // The same address means the second event changed the existing widget; a rebuilt popup could
    // carry the right text and still fail here.
    EXPECT_EQ(state->popups.get(0), made);
    EXPECT_STREQ(made->text.c_str(), "second");
    // The width follows the screen's shape: an aspect of 1.5 gives 3.0.
    EXPECT_FLOAT_EQ(made->width, 2.0f * platform.aspect);

    // Unlike the set event, the create event does not look for an existing id. Popup 5 is already
    // there, so creating 6 and then 5 leaves the ids 5, 6 and 5, three in all.
    event(new c_event_logic_to_game_create_popup(6));
    event(new c_event_logic_to_game_create_popup(5));
    ASSERT_EQ(state->popups.size(), 3u);
    event(new c_event_logic_to_game_remove_popup(5));
    // Removal takes both popups with id 5, not just the first match, and leaves 6.
    ASSERT_EQ(state->popups.size(), 1u);
    EXPECT_EQ(state->popups.get(0)->popup_id, 6u);
    // An id that no popup has is ignored.
    event(new c_event_logic_to_game_remove_popup(42));
    EXPECT_EQ(state->popups.size(), 1u);
}

TEST_F(simulation_logic_events, map_pictures_replace_each_other_and_labels_go_with_their_markers)
{
    c_map_render_data* first = labelled_map({1, 2}, 2);
    event(new c_event_logic_to_game_set_map_render_data(first));
    ASSERT_NE(state->map_render_data, nullptr);
    // The second replaces the first, which goes (the sanitizer reports a leak otherwise).
    c_map_render_data* second = labelled_map({7, 8, 7}, 1);
    // Keeps the address apart from the variable handed to the event, so the checks below do not
    // depend on that variable.
    c_map_render_data* kept = second;
    event(new c_event_logic_to_game_set_map_render_data(second));
    // The state holds the very object that was sent, not a copy of it.
    EXPECT_EQ(state->map_render_data, kept);
    // Every label, the places' names included, is laid out for the map with the UI's font.
    mm_queue<mm_aabb_quadtree_item*> places;
    // The place names have to be gathered from the tree's root, since no list holds them.
    mm_aabb_quadtree_core::collect_all(places, kept->location_labels.root());
    ASSERT_EQ(places.size(), 1u);
    for (const map_label_text* label : {kept->labels.label_texts.get(0), kept->labels.label_texts.get(2),
                                        mm_aabb_quadtree<map_label_text>::payload_of(places.get(0))})
    {
        EXPECT_FLOAT_EQ(label->layout.scale, 0.01f);
        EXPECT_NE(label->layout.geometry, nullptr);
        EXPECT_EQ(label->resources, &manager);
    }

    // Fewer markers than labels: only the marker at a removed label's place goes.
    event(new c_event_logic_to_game_remove_map_label_render_data(7));
    // The labels were 7, 8, 7 and the one marker stood at index 0. Removing 7 takes the labels at
    // 0 and 2; the marker goes with the first, and index 2 has no marker to take. A removal that
    // assumed equal counts would read past the marker list.
    ASSERT_EQ(kept->labels.label_texts.size(), 1u);
    EXPECT_EQ(kept->labels.label_texts.get(0)->values[0], 8u);
    EXPECT_TRUE(kept->labels.markers.size() == 0);

    // A script's labels join the picture as copies of their own, laid out alike.
    c_map_render_data* more = labelled_map({9}, 1);
    event(new c_event_logic_to_game_set_map_label_render_data(more));
    // One label was left and one is added, making two; no marker was left and one is added, making
    // one. The new label goes to the end, at index 1.
    ASSERT_EQ(kept->labels.label_texts.size(), 2u);
    ASSERT_EQ(kept->labels.markers.size(), 1u);
    EXPECT_EQ(kept->labels.label_texts.get(1)->values[0], 9u);
    EXPECT_NE(kept->labels.label_texts.get(1)->layout.geometry, nullptr);

    // A null picture is valid input and clears the map.
    c_map_render_data* none = nullptr;
    event(new c_event_logic_to_game_set_map_render_data(none));
    EXPECT_EQ(state->map_render_data, nullptr);
}

TEST_F(simulation_logic_events, peers_get_a_plate_and_a_row_and_lose_both)
{
    state->network_hud = add_widget(new c_ui_network_hud());
    state->network_player_list = add_widget(new c_ui_network_player_list());
    event(new c_event_logic_to_game_add_peer_name(mm_string("Ann"), 3, true));
    event(new c_event_logic_to_game_add_peer_name(mm_string("Bob"), 4, false));
    // Ann, added with true, has the plate, while Bob, added with false, has just a row. That gives
    // one plate and two rows.
    EXPECT_EQ(state->network_hud->name_plates.size(), 1u);
    EXPECT_EQ(state->network_player_list->rows->items.size(), 2u);
    event(new c_event_logic_to_game_remove_peer_name(3));
    // Peer 9 was never added, so this must change nothing. Ann's removal accounts for the lost
    // plate and row, and Bob's row stays.
    event(new c_event_logic_to_game_remove_peer_name(9));
    EXPECT_EQ(state->network_hud->name_plates.size(), 0u);
    ASSERT_EQ(state->network_player_list->rows->items.size(), 1u);
    EXPECT_EQ(static_cast<c_ui_network_player_list::player_listing*>(state->network_player_list->rows->items.get(0))
                  ->peer_id,
              4u);
}

TEST_F(simulation_logic_events, the_fade_shows_while_its_colour_has_alpha_and_shakes_add_or_take_the_larger)
{
    state->fade_overlay = add_widget(new mm_ui_element_graphic(0.0f, 0.0f, 1.0f, 1.0f, 4, mm_color8{}));
    // Alpha is the top byte. The colours alternate between shown and hidden, so each step has to
    // change the overlay: 0x01000000 shows with an alpha of just 1, and 0x00FFFFFF hides although
    // its other bytes are full.
    for (uint32_t colour : {0x01000000u, 0x00FFFFFFu, 0xFF000000u, 0x00000000u})
    {
        event(new c_event_logic_to_game_set_fade(colour));
        EXPECT_EQ(state->fade_overlay->visible != 0, (colour >> 24) != 0) << std::hex << colour;
        EXPECT_EQ(state->fade_overlay->color.a, uint8_t(colour >> 24));
    }

    struct shake
    {
        float amount;
        uint8_t additive;
        float after;
    };
    // Additive: A + max(0, amount - 0.2 A); otherwise the larger, within 0..1.
    const shake steps[] = {{0.5f, 1, 0.5f}, {0.5f, 1, 0.9f}, {0.3f, 0, 0.9f}, {2.0f, 0, 1.0f}, {0.1f, 1, 1.0f}};
    // Each step starts from the intensity the last one left, so their order matters. From 0,
    // adding 0.5 gives 0.5; adding 0.5 again gives 0.5 + (0.5 - 0.1) = 0.9. The larger of 0.9 and
    // 0.3 stays 0.9, and 2.0 is cut to 1.0. The last adds max(0, 0.1 - 0.2) = 0, so a weak shake
    // never lowers a strong one.
    for (const shake& s : steps)
    {
        event(new c_event_logic_to_game_add_camera_shake(s.amount, s.additive));
        EXPECT_FLOAT_EQ(state->camera_controller.shake_intensity, s.after) << s.amount;
    }
}

TEST_F(simulation_logic_events, the_hud_hears_the_money_the_health_and_the_photo_camera_answer)
{
    recording_hud_service hud;
    recording_menus_service menus;
    state->services.hud = &hud;
    state->services.menus = &menus;
    give_map();

    event(new c_event_logic_to_game_set_currency_display(0, 5));
    event(new c_event_logic_to_game_set_currency_display(1, 5));
    ASSERT_EQ(hud.currencies.size(), 2u);
    EXPECT_EQ(hud.currencies[0].text, "0");
    // An amount of 0 gives text and icon one shared colour; an amount of 1 gives each its own.
    EXPECT_EQ(hud.currencies[0].text_color, 0xFF0000DCu);
    EXPECT_EQ(hud.currencies[0].icon_color, 0xFF0000DCu);
    EXPECT_EQ(hud.currencies[1].text_color, 0xFFE6E6E6u);
    EXPECT_EQ(hud.currencies[1].icon_color, 0xFF82F43Cu);

    event(new c_event_logic_to_game_update_health_ui(0x5, 0.5f, 0.25f, true, 0.75f, 3.0f));
    ASSERT_EQ(hud.health_updates.size(), 1u);
    // The recorded row has five numbers for six arguments: 0x5 arrives as 5.0, and the bool is not
    // among them.
    EXPECT_EQ(hud.health_updates[0], (std::vector<float>{5.0f, 0.5f, 0.25f, 0.75f, 3.0f}));

    // Kind 30 answers with the sliders snapped to their steps and kept within range.
    state->photo_mode_ui = add_widget(new c_ui_element_composite_ext(0.0f, 0.0f, 1.0f, 1.0f, 4, mm_color8{}));
    menus.values["Hide Player"] = 1;
    menus.values["Roll With Player"] = 1;
    // A slider is its minimum, maximum, position as a fraction of the range, and step. The first
    // gives 10 + 0.5 * 110 = 65, already a multiple of 5. The second lies past the end at 1.3 and
    // is held at 1.0; its step of 0 means no snapping.
    menus.sliders = {{10.0f, 120.0f, 0.5f, 5.0f}, {0.0f, 1.0f, 1.3f, 0.0f}};
    event(new c_event_logic_to_game_set_camera_to_photo_mode_ui);
    auto events = take_events();
    ASSERT_EQ(events.size(), 1u);
    const auto& answer = static_cast<c_event_game_to_logic_set_photo_mode_camera_parameters&>(*events[0]);
    EXPECT_FLOAT_EQ(answer.first_slider, 65.0f);
    EXPECT_FLOAT_EQ(answer.second_slider, 1.0f);
    EXPECT_EQ(answer.roll_with_player, 1u);
    // The menu asks whether to hide the player and the answer says whether to draw them, so the
    // value is inverted: 1 becomes 0.
    EXPECT_EQ(answer.render_player, 0u);
    // Here the step does the work: 0.34 lies between the steps 0.25 and 0.5 and comes out as 0.25.
    EXPECT_FLOAT_EQ(photo_mode_slider_value({0.0f, 1.0f, 0.34f, 0.25f}), 0.25f);

    state->services.hud = nullptr;
    state->services.menus = nullptr;
}

// The HUD clock follows its setting, and neither photo mode nor a running benchmark shows it.
// The host's answer to a press of a vehicle on the map (server event 144, posted by the event
// walk as kind 67) opens the map's vehicle popup through the HUD with its value, and with no
// map there is nothing to open.
TEST_F(simulation_logic_events, a_map_vehicle_answer_opens_the_maps_vehicle_popup_through_the_hud)
{
    recording_hud_service hud;
    state->services.hud = &hud;
    event(new c_event_logic_to_game_set_map_vehicle_popup(2));
    EXPECT_TRUE(hud.vehicle_popups.empty()) << "no map yet";
    give_map();
    event(new c_event_logic_to_game_set_map_vehicle_popup(2));
    event(new c_event_logic_to_game_set_map_vehicle_popup(0));
    // The value 0 is passed on like any other and does not suppress the popup; the call made
    // before there was a map left no entry.
    ASSERT_EQ(hud.vehicle_popups.size(), 2u);
    EXPECT_EQ(hud.vehicle_popups[0].first, state->map);
    EXPECT_EQ(hud.vehicle_popups[0].second, 2u);
    EXPECT_EQ(hud.vehicle_popups[1].second, 0u);
    state->services.hud = nullptr;
}

TEST_F(simulation_logic_events, the_hud_clock_shows_by_its_setting_outside_photo_mode_and_benchmarks)
{
    recording_hud_service hud;
    state->services.hud = &hud;
    give_map();
    const struct
    {
        bool pinned;
        uint8_t photo_mode;
        uint8_t benchmark;
        bool shown;
    } cases[] = {{true, 0, 0, true}, {false, 0, 0, false}, {true, 1, 0, false}, {true, 0, 1, false}};
    // The first case shows the clock, and each of the others changes one condition from it, so a
    // failure points to that condition.
    for (const auto& c : cases)
    {
        data.persistent.hud_pinned_clock = c.pinned;
        state->photo_mode = c.photo_mode;
        data.custom_game.benchmark = c.benchmark;
        hud.clock_shown.clear();
        event(new c_event_logic_to_game_set_time_and_date(0.5f, world_date_time{}));
        // The HUD is called once per time event even when the clock is to be hidden, so a clock
        // already on screen gets turned off.
        ASSERT_EQ(hud.clock_shown.size(), 1u);
        EXPECT_EQ(hud.clock_shown[0], c.shown) << c.pinned << " " << int(c.photo_mode) << " " << int(c.benchmark);
    }
    state->photo_mode = 0;
    data.custom_game.benchmark = 0;
    state->services.hud = nullptr;
}

TEST_F(simulation_logic_events, override_switches_are_posted_as_settings_never_written_here)
{
    c_ui_creative_menu* menu = give_creative_menu();
    // A copy taken before the events, to compare with the global settings afterwards.
    const game_settings live = game_settings_get();
    event(new c_event_logic_to_game_set_override_weather(!live.game_mode_settings.override_weather));
    event(new c_event_logic_to_game_set_override_wind_direction(true));
    auto events = take_events();
    ASSERT_EQ(events.size(), 2u);
    const auto& last = static_cast<c_event_game_to_logic_set_game_settings&>(*events[1]);
    // Each event carries a full set of settings. The second must still hold the weather switch
    // from the first, although the global settings have not changed in between; otherwise it would
    // undo it.
    EXPECT_EQ(last.settings.game_mode_settings.override_weather, !live.game_mode_settings.override_weather);
    EXPECT_TRUE(last.settings.game_mode_settings.override_wind);
    EXPECT_EQ(menu->sent_override_weather, !live.game_mode_settings.override_weather);
    EXPECT_TRUE(menu->sent_override_wind);
    // The global settings keep their old value, since the change has just been posted for the
    // logic to apply.
    EXPECT_EQ(game_settings_get().game_mode_settings.override_wind, live.game_mode_settings.override_wind);
}

// Outside creative games the menu was built before a saved game's rules were read: a switch
// must post the logic's rules, and one the rules already hold must post nothing at all.
TEST_F(simulation_logic_events, override_switches_outside_creative_post_the_published_rules_and_only_changes)
{
    c_ui_creative_menu* menu = give_creative_menu();
    // The menu's copy says 60 and the frame below says 80, so the posted number tells which of the
    // two was used.
    menu->published_settings.game_mode_settings.day_night_length = 60;
    c_render_frame frame;
    frame.settings = game_settings_get();
    frame.settings.game_mode_settings.creative_menu = false;
    frame.settings.game_mode_settings.day_night_length = 80;
    frame.settings.game_mode_settings.override_wind = true;
    frame.settings_serial = 7;
    state->sync_game_to_logic_settings(platform, data, game_switch, to_logic, &frame);
    // Drops anything the sync itself posted, so that the empty list below speaks for the switch
    // alone.
    take_events();

    event(new c_event_logic_to_game_set_override_wind_direction(true));
    // The frame's rules already have the wind override on, so asking for it again is no change.
    EXPECT_TRUE(take_events().empty());

    event(new c_event_logic_to_game_set_override_wind_direction(false));
    auto events = take_events();
    ASSERT_EQ(events.size(), 1u);
    const auto& posted = static_cast<c_event_game_to_logic_set_game_settings&>(*events[0]);
    // The 80 comes from the frame's rules. Posting the menu's older 60 would overwrite the saved
    // game's day length as a side effect of the wind switch.
    EXPECT_EQ(posted.settings.game_mode_settings.day_night_length, 80u);
    EXPECT_FALSE(posted.settings.game_mode_settings.override_wind);
}

TEST_F(simulation_logic_events, chat_lines_reach_the_box_under_the_application_root)
{
    // The box hangs under the fixture's root (the application state's), not the state's HUD.
    auto* box = screen->add_child(ui.ctx, new c_ui_element_chat_box(0.0f, 0.0f, 1.28f, 0.6f, 6, 21));
    // The state finds the box through this pointer, so it works wherever the box hangs in the
    // widget tree.
    state->chat_box = box;
    // Counted first, so the check holds even if the box starts with lines of its own.
    const uint32_t before = box->messages->items.size();
    event(new c_event_logic_to_game_chat_message(mm_string("Ann"), mm_string("hello")));
    EXPECT_EQ(box->messages->items.size(), before + 1);
    state->chat_box = nullptr;
}
