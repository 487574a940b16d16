/*
 * Posts events through two queues, one for each direction between logic and game, and checks that
 * what comes out has the expected type number and payload. Two of the tests run a table: a row
 * posts from a caller's data, that data is then overwritten, and the popped event must still hold
 * the posted values. The third test covers map records, where ownership of a pointer moves
 * instead. In the tables the queue and the popped event are shared by the rows, so a row has to
 * leave the queue empty for the next one, while the caller's data is built afresh. A popped event
 * belongs to the test until the next successful pop replaces it, so the last one is deleted by
 * hand.
 */
#include "engine/foundation/math/mm_vec.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_clear_keypad_button.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_add_damage_raycast.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_creature.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_toggle_flying.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_give_equipment.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_key_action.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_play_sound_global.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_reset_photo_mode.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_audio_volumes.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_drill_speed.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_game_settings.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_is_photo_mode.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_is_simulation_paused.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_map_minimised.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_test_location.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_toggle_photo_mode_paused.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_unlock_islands.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_add_peer_name.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_add_reward_notification.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_chat_message.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_create_popup.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_creative_settings_synced.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_hide_keypad_input.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_notification.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_refresh_multiplayer_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_remove_popup.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_camera_orientation.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_handle_text.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_handle_visible.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_face_mask_visible.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_multiplayer_sleep_text_visible.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_override_time.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_override_weather.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_override_wind_direction.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_popup.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_resume_save_name.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_time_and_date.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_trim_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_weather_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_show_currency_display.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_inventory_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_pilot_seat_labels.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_wave_data_ui.h"
#include "game/session/map/c_event_logic_to_game_remove_map_label_render_data.h"
#include "game/session/map/c_event_logic_to_game_set_map_label_render_data.h"
#include "game/session/map/c_event_logic_to_game_set_map_render_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

// The caller's texts and records: the test changes them all after each post, which must
// leave the event's copies as they were.
struct post_test_caller
{
    // Two different texts, so a post that takes two of them and stores them the wrong way round
    // fails its check.
    mm_string first{"first"};
    mm_string second{"second"};
    // Holds one record at index 0; change_everything() rewrites that record in place, so the index
    // must stay filled.
    mm_queue<mission_reward_record> rewards;
    weather_ui_data weather;
    multiplayer_ui_data multiplayer;
    popup_ui_data popup;
    // Passed as a whole array. Slot 3 gets an item and the others stay default, which lets the
    // inventory check tell a filled slot from an empty one.
    c_inventory_item slots[c_character_inventory::slot_count];

    // The values must differ from those change_everything() writes, or an event that merely points
    // back at the caller would pass. The amount goes from 7500 to 1, wave_phase from 2 to 0, and
    // the texts from "first" or "second" to "changed".
    post_test_caller()
    {
        // The record is created inside the queue and filled through the returned pointer, so
        // nothing has to be added afterwards.
        mission_reward_record* money = rewards.emplace_back();
        money->kind = mission_reward_record::kind_money;
        money->name = mm_string("first");
        money->amount = 7500;
        weather.wave_phase = 2;
        weather.wind_direction = 1.5f;
        weather.storm_active = 1;
        multiplayer.shown = 1;
        multiplayer.text = mm_string("first");
        multiplayer.show_quit_button = 1;
        popup.name = mm_string("first");
        popup.text = mm_string("second");
        popup.in_world = 1;
        popup.y = 12.5f;
        popup.value = 300.0f;
        popup.popup_id = 9;
        popup.object_id = 44;
        slots[3] = c_inventory_item(21);
    }

    // Runs after the post and before the check. An event that kept a reference or shared a text
    // buffer with the caller would now read "changed", 1 or 0 instead of the posted value. When a
    // payload gains a text or a nested record, change it here too, so that its copy is tested.
    void change_everything()
    {
        first = mm_string("changed");
        second = mm_string("changed");
        rewards.get(0).name = mm_string("changed");
        rewards.get(0).amount = 1;
        weather.wave_phase = 0;
        multiplayer.text = mm_string("changed");
        popup.name = mm_string("changed");
        popup.text = mm_string("changed");
        // Back to a default item: an event still looking at the caller's array would read 0 in
        // slot 3 where the check wants 21.
        slots[3] = c_inventory_item();
    }
};

// Gives a plain bool, so that two texts can be joined with && in one EXPECT_TRUE. A failure
// therefore reports false without showing the text that was found.
bool post_test_is(const mm_string& text, const char* expected)
{
    return text.equals_c_string(expected);
}

// Only event_t is written at the call; base_t is deduced from the argument, so the same helper
// serves the base classes of both directions. The static_cast checks nothing at run time: event_t
// must be the class that the row's post really queues.
template <typename event_t, typename base_t>
const event_t& post_test_as(const base_t& event)
{
    return static_cast<const event_t&>(event);
}

// One line of the table: post fills the queue from the caller's data, and check receives the
// popped event as its base class and casts it down itself. The two meet only through the queue, so
// check has to repeat the posted values as literals.
struct logic_to_game_post_row
{
    // Added to the failure messages through SCOPED_TRACE, since the rows share the same loop and
    // the line number there would not tell them apart.
    const char* name;
    // Written as a plain number and compared with get_type(), so renumbering an event class makes
    // its row fail.
    int32_t kind;
    std::function<void(c_event_logic_to_game_queue&, post_test_caller&)> post;
    std::function<void(const c_event_logic_to_game&)> check;
};

// The same layout for the opposite direction. The type is separate because the queue and the event
// base differ, and the numbers are separate too: 1 is a notification in the other table and the
// simulation pause in this one.
struct game_to_logic_post_row
{
    const char* name;
    int32_t kind;
    std::function<void(c_event_game_to_logic_queue&, post_test_caller&)> post;
    std::function<void(const c_event_game_to_logic&)> check;
};

} // namespace

// Adding a post function means adding a row; the loop at the end needs no change. Events without a
// payload have an empty check, so for them the type number and the single queued event are what is
// tested.
TEST(event_post_functions, each_logic_to_game_post_builds_its_kind_with_its_payload_copied)
{
    using q = c_event_logic_to_game_queue;
    using c = post_test_caller;
    using e = c_event_logic_to_game;
    const std::vector<logic_to_game_post_row> rows = {
        {"notification", 1, [](q& queue, c& caller) { queue.push_notification(caller.first, caller.second, 11); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_logic_to_game_notification>(event);
             EXPECT_TRUE(post_test_is(n.title, "first") && post_test_is(n.text, "second"));
             EXPECT_EQ(n.style, 11);
         }},
        {"add_peer_name", 3, [](q& queue, c& caller) { queue.push_add_peer_name(caller.first, 65534, true); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_logic_to_game_add_peer_name>(event);
             EXPECT_TRUE(post_test_is(n.name, "first"));
             // 65534 lies above 32767, so an id squeezed into a signed 16-bit field would come
             // back as -2 and fail.
             EXPECT_EQ(n.peer_id, 65534);
             EXPECT_EQ(n.show_name_plate, 1);
         }},
        {"chat_message", 4, [](q& queue, c& caller) { queue.push_chat_message(caller.first, caller.second); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_logic_to_game_chat_message>(event);
             EXPECT_TRUE(post_test_is(n.sender, "first") && post_test_is(n.message, "second"));
         }},
        {"show_currency_display", 6, [](q& queue, c&) { queue.push_show_currency_display(); }, [](const e&) {}},
        {"update_wave_data_ui", 7, [](q& queue, c&) { queue.push_update_wave_data_ui(2, 1, -3, 0.25f); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_logic_to_game_update_wave_data_ui>(event);
             EXPECT_EQ(n.phase, 2);
             EXPECT_EQ(n.kind, 1);
             // A negative count must arrive as posted, neither clamped to 0 nor turned into a
             // large unsigned number.
             EXPECT_EQ(n.ticks_left, -3);
             EXPECT_EQ(n.magnitude, 0.25f);
         }},
        {"set_override_weather", 8, [](q& queue, c&) { queue.push_set_override_weather(true); },
         [](const e& event) { EXPECT_EQ(post_test_as<c_event_logic_to_game_set_override_weather>(event).override_on, 1); }},
        {"set_override_time", 9, [](q& queue, c&) { queue.push_set_override_time(true); },
         [](const e& event) { EXPECT_EQ(post_test_as<c_event_logic_to_game_set_override_time>(event).override_on, 1); }},
        {"set_override_wind_direction", 10, [](q& queue, c&) { queue.push_set_override_wind_direction(false); },
         [](const e& event) {
             // Posts false where the weather and time rows post true, so a setter that ignored its
             // argument and stored 1 would be noticed here.
             EXPECT_EQ(post_test_as<c_event_logic_to_game_set_override_wind_direction>(event).override_on, 0);
         }},
        {"add_reward_notification", 12, [](q& queue, c& caller) { queue.push_add_reward_notification(caller.rewards); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_logic_to_game_add_reward_notification>(event);
             // ASSERT leaves this lambda, not the whole test, and keeps get(0) from reading an
             // empty queue. The loop then goes on with its next steps.
             ASSERT_EQ(n.rewards.size(), 1u);
             EXPECT_EQ(n.rewards.get(0).kind, mission_reward_record::kind_money);
             EXPECT_TRUE(post_test_is(n.rewards.get(0).name, "first"));
             // The caller's own record says 1 by now; 7500 shows that the event holds its own copy
             // of the record and not just of the queue around it.
             EXPECT_EQ(n.rewards.get(0).amount, 7500);
         }},
        {"set_multiplayer_sleep_text_visible", 13, [](q& queue, c&) { queue.push_set_multiplayer_sleep_text_visible(true); },
         [](const e& event) {
             EXPECT_EQ(post_test_as<c_event_logic_to_game_set_multiplayer_sleep_text_visible>(event).visible, 1);
         }},
        {"set_resume_save_name", 15, [](q& queue, c& caller) { queue.push_set_resume_save_name(caller.first); },
         [](const e& event) {
             EXPECT_TRUE(post_test_is(post_test_as<c_event_logic_to_game_set_resume_save_name>(event).name, "first"));
         }},
        {"update_pilot_seat_labels", 22,
         [](q& queue, c& caller) { queue.push_update_pilot_seat_labels(true, caller.first, caller.second); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_logic_to_game_update_pilot_seat_labels>(event);
             EXPECT_TRUE(n.shown);
             EXPECT_TRUE(post_test_is(n.first_label, "first") && post_test_is(n.second_label, "second"));
         }},
        {"set_is_face_mask_visible", 25, [](q& queue, c&) { queue.push_set_is_face_mask_visible(true); },
         [](const e& event) { EXPECT_EQ(post_test_as<c_event_logic_to_game_set_is_face_mask_visible>(event).visible, 1); }},
        {"set_time_and_date", 26,
         [](q& queue, c&) {
             // The five numbers all differ, so two swapped fields show. The calendar is local to
             // this lambda and gone before the check runs, so the event must have copied it.
             world_date_time calendar;
             calendar.minute = 5;
             calendar.hour = 14;
             calendar.day = 3;
             calendar.month = 11;
             calendar.year = 2;
             queue.push_set_time_and_date(0.6f, calendar);
         },
         [](const e& event) {
             const auto& n = post_test_as<c_event_logic_to_game_set_time_and_date>(event);
             // Exact comparison of floats is right here, because the value is passed on without
             // arithmetic. The f suffix matters: 0.6 as a double is not equal to 0.6f.
             EXPECT_EQ(n.time_of_day, 0.6f);
             EXPECT_EQ(n.calendar.minute, 5);
             EXPECT_EQ(n.calendar.hour, 14);
             EXPECT_EQ(n.calendar.day, 3);
             EXPECT_EQ(n.calendar.month, 11);
             EXPECT_EQ(n.calendar.year, 2);
         }},
        {"set_camera_orientation", 33, [](q& queue, c&) { queue.push_set_camera_orientation(1.25f, -0.5f); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_logic_to_game_set_camera_orientation>(event);
             EXPECT_EQ(n.yaw, 1.25f);
             EXPECT_EQ(n.pitch, -0.5f);
         }},
        {"hide_keypad_input", 36, [](q& queue, c&) { queue.push_hide_keypad_input(); }, [](const e&) {}},
        {"set_weather_ui", 45, [](q& queue, c& caller) { queue.push_set_weather_ui(caller.weather); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_logic_to_game_set_weather_ui>(event);
             EXPECT_EQ(n.data.wave_phase, 2);
             EXPECT_EQ(n.data.wind_direction, 1.5f);
             EXPECT_EQ(n.data.storm_active, 1);
         }},
        {"set_trim_ui", 46,
         [](q& queue, c&) {
             // A local array that ends with the lambda: an event that stored the pointer instead
             // of the four values would read dead memory in the check.
             const float values[4] = {0.1f, -0.2f, 0.3f, -0.4f};
             queue.push_set_trim_ui(true, values);
         },
         [](const e& event) {
             const auto& n = post_test_as<c_event_logic_to_game_set_trim_ui>(event);
             EXPECT_EQ(n.shown, 1);
             EXPECT_EQ(n.values[0], 0.1f);
             EXPECT_EQ(n.values[3], -0.4f);
         }},
        {"set_handle_visible", 48, [](q& queue, c&) { queue.push_set_handle_visible(1, true); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_logic_to_game_set_handle_visible>(event);
             EXPECT_EQ(n.handle, 1);
             EXPECT_EQ(n.visible, 1);
         }},
        {"set_handle_text", 49, [](q& queue, c&) { queue.push_set_handle_text(0, 1.5, -2.5, 1e7); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_logic_to_game_set_handle_text>(event);
             EXPECT_EQ(n.handle, 0);
             // Three separate arguments are gathered into one position; different values and signs
             // show a swapped axis.
             EXPECT_EQ(n.position.x, 1.5);
             EXPECT_EQ(n.position.y, -2.5);
             EXPECT_EQ(n.position.z, 1e7);
         }},
        {"remove_map_label_render_data", 52, [](q& queue, c&) { queue.push_remove_map_label_render_data(17); },
         [](const e& event) {
             EXPECT_EQ(post_test_as<c_event_logic_to_game_remove_map_label_render_data>(event).label_id, 17);
         }},
        {"refresh_multiplayer_ui", 59, [](q& queue, c& caller) { queue.push_refresh_multiplayer_ui(caller.multiplayer); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_logic_to_game_refresh_multiplayer_ui>(event);
             EXPECT_EQ(n.data.shown, 1);
             EXPECT_TRUE(post_test_is(n.data.text, "first"));
             // The caller never sets the colour or show_icon, so these two lines expect the
             // defaults of multiplayer_ui_data to come through the post unchanged.
             EXPECT_EQ(n.data.colour, 0xFF0000DCu);
             EXPECT_EQ(n.data.show_icon, 0);
             EXPECT_EQ(n.data.show_quit_button, 1);
         }},
        {"update_inventory_ui", 60, [](q& queue, c& caller) { queue.push_update_inventory_ui(3, caller.slots); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_logic_to_game_update_inventory_ui>(event);
             EXPECT_EQ(n.selected_slot, 3);
             EXPECT_EQ(n.slots[3].item, 21u);
             // The neighbour of the filled slot must still be empty, which catches a copy shifted
             // by one place.
             EXPECT_EQ(n.slots[2].item, 0u);
         }},
        {"set_popup", 63, [](q& queue, c& caller) { queue.push_set_popup(caller.popup); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_logic_to_game_set_popup>(event);
             EXPECT_TRUE(post_test_is(n.data.name, "first") && post_test_is(n.data.text, "second"));
             // Left at its default by the caller, as is vehicle_id below. With object_id at 44, a
             // vehicle_id of 0 also shows that the two ids are not mixed up.
             EXPECT_EQ(n.data.is_show, 0);
             EXPECT_EQ(n.data.in_world, 1);
             EXPECT_EQ(n.data.y, 12.5f);
             EXPECT_EQ(n.data.value, 300.0f);
             EXPECT_EQ(n.data.popup_id, 9);
             EXPECT_EQ(n.data.vehicle_id, 0);
             EXPECT_EQ(n.data.object_id, 44);
         }},
        {"remove_popup", 64, [](q& queue, c&) { queue.push_remove_popup(9); },
         [](const e& event) { EXPECT_EQ(post_test_as<c_event_logic_to_game_remove_popup>(event).popup_id, 9); }},
        {"create_popup", 65, [](q& queue, c&) { queue.push_create_popup(-2); },
         [](const e& event) { EXPECT_EQ(post_test_as<c_event_logic_to_game_create_popup>(event).popup_id, -2); }},
        {"creative_settings_synced", 66, [](q& queue, c&) { queue.push_creative_settings_synced(true, false, true); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_logic_to_game_creative_settings_synced>(event);
             EXPECT_EQ(n.override_weather, 1);
             // The middle flag differs from both neighbours, so a shift by one place fails on this
             // line or beside it.
             EXPECT_EQ(n.override_time, 0);
             EXPECT_EQ(n.override_wind, 1);
         }},
    };

    c_event_logic_to_game_queue queue;
    // Must start as null: try_pop deletes the event the holder already has when it hands out a new
    // one, so an uninitialised pointer would be deleted on the first pop.
    c_event_logic_to_game* holder = nullptr;
    for (const logic_to_game_post_row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Built anew for each row, because change_everything() has spoiled the previous one.
        post_test_caller caller;
        row.post(queue, caller);
        // Has to stand between the post and the check; moved behind row.check it would prove
        // nothing about copying.
        caller.change_everything();
        // ASSERT, because after a failed pop the holder is still null on the first row, or has the
        // event of the row before, and the lines below dereference it.
        ASSERT_TRUE(queue.try_pop(holder));
        EXPECT_EQ(holder->get_type(), row.kind);
        row.check(*holder);
        // The second pop must find nothing: one post queues exactly one event, and the next row
        // starts from an empty queue. A failed pop leaves the holder alone, so the event stays
        // alive.
        EXPECT_FALSE(queue.try_pop(holder));
    }
    // No later pop will replace the last event, so the test deletes it.
    delete holder;
}

// The map records are handed over, not copied: the caller's pointer is emptied, and an
// event deleted unhandled takes its record along (the leak checker sees one left behind).
TEST(event_post_functions, map_render_data_posts_take_the_callers_record)
{
    c_event_logic_to_game_queue queue;
    c_event_logic_to_game* holder = nullptr;

    auto* record = new c_map_render_data;
    record->aspect = 1.75f;
    // A second pointer to the record, taken before the push sets the first one to null, so the
    // address can still be compared.
    const c_map_render_data* posted = record;
    queue.push_set_map_render_data(record);
    EXPECT_EQ(record, nullptr);
    ASSERT_TRUE(queue.try_pop(holder));
    // ASSERT, because the casts below are unchecked and would read a wrong class if the type did
    // not match.
    ASSERT_EQ(holder->get_type(), 50);
    // The same address, not merely equal contents: the record itself has travelled through the
    // queue.
    EXPECT_EQ(static_cast<c_event_logic_to_game_set_map_render_data*>(holder)->data, posted);
    EXPECT_EQ(static_cast<c_event_logic_to_game_set_map_render_data*>(holder)->data->aspect, 1.75f);

    // A handler that keeps the record takes it out of the event.
    auto* labels = new c_map_render_data;
    queue.push_set_map_label_render_data(labels);
    EXPECT_EQ(labels, nullptr);
    // This pop replaces the first event and deletes it together with its record, which nobody took
    // out. From here on posted points to freed memory and must not be read.
    ASSERT_TRUE(queue.try_pop(holder));
    ASSERT_EQ(holder->get_type(), 51);
    auto* label_event = static_cast<c_event_logic_to_game_set_map_label_render_data*>(holder);
    // The unique_ptr becomes the owner at once, and for a moment both it and the event point to
    // the record.
    std::unique_ptr<c_map_render_data> kept(label_event->data);
    // Without this line the record would be deleted twice, once with the event at the end of the
    // test and once by kept.
    label_event->data = nullptr;

    // Left in the queue when it goes: deleted with the event.
    auto* unhandled = new c_map_render_data;
    queue.push_set_map_render_data(unhandled);
    // Deletes the label event, whose data is null by now. The event pushed just before is still
    // queued and goes when the queue is destroyed at the end of the scope.
    delete holder;
}

// Works like the table test for the other direction, with the same caller data and the same order
// of post, change, pop and check.
TEST(event_post_functions, each_game_to_logic_post_builds_its_kind_with_its_payload_copied)
{
    using q = c_event_game_to_logic_queue;
    using c = post_test_caller;
    using e = c_event_game_to_logic;
    const std::vector<game_to_logic_post_row> rows = {
        {"set_is_simulation_paused", 1, [](q& queue, c&) { queue.push_set_is_simulation_paused(true); },
         [](const e& event) { EXPECT_EQ(post_test_as<c_event_game_to_logic_set_is_simulation_paused>(event).paused, 1); }},
        {"set_is_photo_mode", 7, [](q& queue, c&) { queue.push_set_is_photo_mode(true); },
         [](const e& event) { EXPECT_EQ(post_test_as<c_event_game_to_logic_set_is_photo_mode>(event).on, 1); }},
        {"reset_photo_mode", 10, [](q& queue, c&) { queue.push_reset_photo_mode(); },
         [](const e& event) { EXPECT_EQ(post_test_as<c_event_game_to_logic_reset_photo_mode>(event).reset_values, 1); }},
        {"toggle_photo_mode_paused", 11, [](q& queue, c&) { queue.push_toggle_photo_mode_paused(); }, [](const e&) {}},
        {"key_action", 22, [](q& queue, c&) { queue.push_key_action(31, 2); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_game_to_logic_key_action>(event);
             EXPECT_EQ(n.action, 31);
             EXPECT_EQ(n.state, 2);
         }},
        {"clear_keypad_button", 23, [](q& queue, c&) { queue.push_clear_keypad_button(); }, [](const e&) {}},
        {"set_map_minimised", 25, [](q& queue, c&) { queue.push_set_map_minimised(true); },
         [](const e& event) { EXPECT_EQ(post_test_as<c_event_game_to_logic_set_map_minimised>(event).minimised, 1); }},
        {"set_audio_volumes", 27, [](q& queue, c&) { queue.push_set_audio_volumes(0.9f, 0.8f, 0.7f, 0.6f, 0.5f); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_game_to_logic_set_audio_volumes>(event);
             // Five floats in a row are easy to pass in the wrong order without a compiler error;
             // five different values make such a swap fail.
             EXPECT_EQ(n.master, 0.9f);
             EXPECT_EQ(n.effects, 0.8f);
             EXPECT_EQ(n.ambience, 0.7f);
             EXPECT_EQ(n.music, 0.6f);
             EXPECT_EQ(n.voice, 0.5f);
         }},
        {"play_sound_global", 28, [](q& queue, c&) { queue.push_play_sound_global(42); },
         [](const e& event) { EXPECT_EQ(post_test_as<c_event_game_to_logic_play_sound_global>(event).sound_id, 42); }},
        {"unlock_islands", 36, [](q& queue, c&) { queue.push_unlock_islands(); }, [](const e&) {}},
        {"debug_add_damage_raycast", 44, [](q& queue, c&) { queue.push_debug_add_damage_raycast(-1); },
         [](const e& event) {
             // The sign must survive: -1 has to arrive as -1.
             EXPECT_EQ(post_test_as<c_event_game_to_logic_debug_add_damage_raycast>(event).amount, -1);
         }},
        {"debug_spawn_creature", 52, [](q& queue, c&) { queue.push_debug_spawn_creature(4, mm_vec3{1.0f, 2.0f, -3.0f}, 0.75f); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_game_to_logic_debug_spawn_creature>(event);
             EXPECT_EQ(n.creature_kind, 4);
             // The vector was a temporary of the post call, so the event has to hold the three
             // numbers itself.
             EXPECT_EQ(n.offset.x, 1.0f);
             EXPECT_EQ(n.offset.y, 2.0f);
             EXPECT_EQ(n.offset.z, -3.0f);
             EXPECT_EQ(n.value, 0.75f);
         }},
        {"debug_toggle_flying", 55, [](q& queue, c&) { queue.push_debug_toggle_flying(true); },
         [](const e& event) { EXPECT_EQ(post_test_as<c_event_game_to_logic_debug_toggle_flying>(event).flying, 1); }},
        {"spawn_test_location", 59, [](q& queue, c& caller) { queue.push_spawn_test_location(caller.first, 3, 8); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_game_to_logic_spawn_test_location>(event);
             EXPECT_TRUE(post_test_is(n.name, "first"));
             EXPECT_EQ(n.store, 3);
             EXPECT_EQ(n.location_id, 8);
         }},
        // Posted as (id, data, value), held as (id, value, data).
        {"give_equipment", 61, [](q& queue, c&) { queue.push_give_equipment(12, 5, 0.5f); },
         [](const e& event) {
             const auto& n = post_test_as<c_event_game_to_logic_give_equipment>(event);
             EXPECT_EQ(n.item_type, 12);
             // If the post passed its arguments straight on in their own order, value would read 5
             // here and the check would fail.
             EXPECT_EQ(n.value, 0.5f);
             EXPECT_EQ(n.data, 5);
         }},
        {"set_drill_speed", 62, [](q& queue, c&) { queue.push_set_drill_speed(2.5f); },
         [](const e& event) { EXPECT_EQ(post_test_as<c_event_game_to_logic_set_drill_speed>(event).speed, 2.5f); }},
        {"set_game_settings", 64,
         [](q& queue, c&) {
             game_settings settings;
             // One field inside a nested struct is marked, so the check shows that the copy
             // reaches below the top level. The settings object itself ends with the lambda.
             settings.game_mode_settings.day_night_length = 777;
             queue.push_set_game_settings(settings);
         },
         [](const e& event) {
             EXPECT_EQ(post_test_as<c_event_game_to_logic_set_game_settings>(event).settings.game_mode_settings.day_night_length,
                       777u);
         }},
    };

    c_event_game_to_logic_queue queue;
    // Null at first for the same reason as in the other table: a successful pop deletes what the
    // holder has.
    c_event_game_to_logic* holder = nullptr;
    for (const game_to_logic_post_row& row : rows)
    {
        SCOPED_TRACE(row.name);
        post_test_caller caller;
        row.post(queue, caller);
        caller.change_everything();
        ASSERT_TRUE(queue.try_pop(holder));
        EXPECT_EQ(holder->get_type(), row.kind);
        row.check(*holder);
        // Shows that the post queued one event and no more, and leaves the row's event with the
        // holder.
        EXPECT_FALSE(queue.try_pop(holder));
    }
    delete holder;
}
