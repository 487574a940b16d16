/*
 * Packs what the logic thread has to tell the main thread into events and queues them. Nearly
 * every function passes its arguments to the constructor of one event kind and pushes the result
 * at once; the inventory update fills its event by hand, and the two map record posts hand over a
 * heap record instead of a copy. The queue owns an event from `push` until the receiver has
 * handled it. The queue's header only forward declares most payload records, so a new post
 * function also needs its event's header included here.
 */
#include "game/session/events/c_event_logic_to_game_queue.h"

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

void c_event_logic_to_game_queue::push_notification(const mm_string& title, const mm_string& text, int32_t style)
{
    // The event, with its copies of the texts, is built before `push` is entered, so the queue's
    // lock is held only for the insertion and not for the copying.
    push(new c_event_logic_to_game_notification(title, text, style));
}

void c_event_logic_to_game_queue::push_add_peer_name(const mm_string& name, uint16_t peer_id, bool show_name_plate)
{
    push(new c_event_logic_to_game_add_peer_name(name, peer_id, show_name_plate));
}

void c_event_logic_to_game_queue::push_chat_message(const mm_string& sender, const mm_string& text)
{
    push(new c_event_logic_to_game_chat_message(sender, text));
}

void c_event_logic_to_game_queue::push_show_currency_display()
{
    push(new c_event_logic_to_game_show_currency_display);
}

void c_event_logic_to_game_queue::push_update_wave_data_ui(int32_t phase, int32_t kind, int32_t ticks_left,
                                                           float magnitude)
{
    // The four values go in one event, so the UI can't pair the phase of one update with the ticks
    // left of another.
    push(new c_event_logic_to_game_update_wave_data_ui(phase, kind, ticks_left, magnitude));
}

// Weather, time and wind direction each have a kind of their own, so one flag can change without
// the sender knowing the other two; `push_creative_settings_synced` carries all three at once.
void c_event_logic_to_game_queue::push_set_override_weather(bool override_on)
{
    push(new c_event_logic_to_game_set_override_weather(override_on));
}

void c_event_logic_to_game_queue::push_set_override_time(bool override_on)
{
    push(new c_event_logic_to_game_set_override_time(override_on));
}

void c_event_logic_to_game_queue::push_set_override_wind_direction(bool override_on)
{
    push(new c_event_logic_to_game_set_override_wind_direction(override_on));
}

void c_event_logic_to_game_queue::push_add_reward_notification(const mm_queue<mission_reward_record>& rewards)
{
    // The rewards are only read: the caller's queue still holds them afterwards, and a second call
    // with the same queue posts them again.
    push(new c_event_logic_to_game_add_reward_notification(rewards));
}

void c_event_logic_to_game_queue::push_set_multiplayer_sleep_text_visible(bool visible)
{
    push(new c_event_logic_to_game_set_multiplayer_sleep_text_visible(visible));
}

void c_event_logic_to_game_queue::push_set_resume_save_name(const mm_string& name)
{
    push(new c_event_logic_to_game_set_resume_save_name(name));
}

void c_event_logic_to_game_queue::push_update_pilot_seat_labels(bool shown, const mm_string& first,
                                                                const mm_string& second)
{
    // The texts are passed on even when `shown` is false; nothing here empties them, so that is
    // left to the caller.
    push(new c_event_logic_to_game_update_pilot_seat_labels(shown, first, second));
}

void c_event_logic_to_game_queue::push_set_is_face_mask_visible(bool visible)
{
    push(new c_event_logic_to_game_set_is_face_mask_visible(visible));
}

void c_event_logic_to_game_queue::push_set_time_and_date(float time_of_day, const world_date_time& calendar)
{
    push(new c_event_logic_to_game_set_time_and_date(time_of_day, calendar));
}

void c_event_logic_to_game_queue::push_set_camera_orientation(float yaw, float pitch)
{
    push(new c_event_logic_to_game_set_camera_orientation(yaw, pitch));
}

void c_event_logic_to_game_queue::push_hide_keypad_input()
{
    push(new c_event_logic_to_game_hide_keypad_input);
}

void c_event_logic_to_game_queue::push_set_weather_ui(const weather_ui_data& data)
{
    push(new c_event_logic_to_game_set_weather_ui(data));
}

// `values` is a reference to an array of exactly four floats, so an array of another length or a
// bare pointer fails to compile instead of being read past its end.
void c_event_logic_to_game_queue::push_set_trim_ui(bool shown, const float (&values)[4])
{
    push(new c_event_logic_to_game_set_trim_ui(shown, values));
}

void c_event_logic_to_game_queue::push_set_handle_visible(int32_t handle, bool visible)
{
    push(new c_event_logic_to_game_set_handle_visible(handle, visible));
}

void c_event_logic_to_game_queue::push_set_handle_text(int32_t handle, double x, double y, double z)
{
    // The braces take x, y and z in that order and keep them in double: at around 100000 a float
    // could only step by about 0.008.
    push(new c_event_logic_to_game_set_handle_text(handle, mm_vec3_f64{x, y, z}));
}

void c_event_logic_to_game_queue::push_set_map_render_data(c_map_render_data*& record)
{
    // The constructor has to get the caller's own variable, not a copy of the pointer, because
    // that variable is what becomes null. Otherwise caller and event would both hold the record
    // and could both delete it.
    push(new c_event_logic_to_game_set_map_render_data(record));
}

void c_event_logic_to_game_queue::push_set_map_label_render_data(c_map_render_data*& record)
{
    // The same hand-over as for the map record, under another kind so the receiver can tell the
    // two apart. Calling again with the same variable, without a new record in it, posts null.
    push(new c_event_logic_to_game_set_map_label_render_data(record));
}

void c_event_logic_to_game_queue::push_remove_map_label_render_data(int32_t label_id)
{
    // Sent by id alone. Since the queue keeps push order, a label's data posted before this is
    // also received before it.
    push(new c_event_logic_to_game_remove_map_label_render_data(label_id));
}

void c_event_logic_to_game_queue::push_refresh_multiplayer_ui(const multiplayer_ui_data& data)
{
    push(new c_event_logic_to_game_refresh_multiplayer_ui(data));
}

void c_event_logic_to_game_queue::push_update_inventory_ui(uint32_t selected_slot,
                                                           const c_inventory_item (&slots)[c_character_inventory::slot_count])
{
    // Built empty and filled afterwards, because a built-in array can't be assigned as a whole.
    auto* event = new c_event_logic_to_game_update_inventory_ui;
    // Copies slot by slot, so the main thread reads the event's own items while the logic thread
    // goes on changing the live ones. The parameter's type fixes its length at `slot_count`, the
    // same bound the loop uses.
    for (uint32_t i = 0; i < c_character_inventory::slot_count; ++i)
        event->slots[i] = slots[i];
    // The cast keeps any real slot index as it is, 3 staying 3; only values of 2^31 and above
    // would come out negative.
    event->selected_slot = int32_t(selected_slot);
    push(event);
}

void c_event_logic_to_game_queue::push_set_popup(const popup_ui_data& data)
{
    push(new c_event_logic_to_game_set_popup(data));
}

void c_event_logic_to_game_queue::push_remove_popup(int32_t popup_id)
{
    push(new c_event_logic_to_game_remove_popup(popup_id));
}

void c_event_logic_to_game_queue::push_create_popup(int32_t popup_id)
{
    // Carries just the id; the contents go separately through `push_set_popup`. Posts for one
    // popup arrive in the order they were made.
    push(new c_event_logic_to_game_create_popup(popup_id));
}

void c_event_logic_to_game_queue::push_creative_settings_synced(bool override_weather, bool override_time,
                                                                bool override_wind)
{
    // Three bools in a row: swapping two would still compile, so keep the order weather, time,
    // wind.
    push(new c_event_logic_to_game_creative_settings_synced(override_weather, override_time, override_wind));
}
