#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "game/services/items/c_character_inventory.h"
#include "game/session/events/c_event_logic_to_game.h"
#include "game/session/events/event_queue.h"

#include <cstdint>

class c_inventory_item;
class c_map_render_data;
struct mission_reward_record;
struct multiplayer_ui_data;
struct popup_ui_data;
struct weather_ui_data;
struct world_date_time;

// What the logic thread and the event appliers running on it post for the main thread. Each
// post function builds its kind's event from the arguments (texts and records copied, so
// the caller may change or free its own at once) and pushes it; kinds without one are
// built by their sender and pushed with `push`.
class c_event_logic_to_game_queue : public event_queue<c_event_logic_to_game>
{
public:
    void push_notification(const mm_string& title, const mm_string& text, int32_t style);
    void push_add_peer_name(const mm_string& name, uint16_t peer_id, bool show_name_plate);
    void push_chat_message(const mm_string& sender, const mm_string& text);
    void push_show_currency_display();
    void push_update_wave_data_ui(int32_t phase, int32_t kind, int32_t ticks_left, float magnitude);
    void push_set_override_weather(bool override_on);
    void push_set_override_time(bool override_on);
    void push_set_override_wind_direction(bool override_on);
    void push_add_reward_notification(const mm_queue<mission_reward_record>& rewards);
    void push_set_multiplayer_sleep_text_visible(bool visible);
    void push_set_resume_save_name(const mm_string& name);
    // Empty texts with `shown` false hide the seat's labels.
    void push_update_pilot_seat_labels(bool shown, const mm_string& first, const mm_string& second);
    void push_set_is_face_mask_visible(bool visible);
    void push_set_time_and_date(float time_of_day, const world_date_time& calendar);
    void push_set_camera_orientation(float yaw, float pitch);
    void push_hide_keypad_input();
    void push_set_weather_ui(const weather_ui_data& data);
    void push_set_trim_ui(bool shown, const float (&values)[4]);
    void push_set_handle_visible(int32_t handle, bool visible);
    void push_set_handle_text(int32_t handle, double x, double y, double z);
    // Both take the record: the caller's pointer becomes null. A null record is posted as
    // it is.
    void push_set_map_render_data(c_map_render_data*& record);
    void push_set_map_label_render_data(c_map_render_data*& record);
    void push_remove_map_label_render_data(int32_t label_id);
    void push_refresh_multiplayer_ui(const multiplayer_ui_data& data);
    void push_update_inventory_ui(uint32_t selected_slot,
                                  const c_inventory_item (&slots)[c_character_inventory::slot_count]);
    void push_set_popup(const popup_ui_data& data);
    void push_remove_popup(int32_t popup_id);
    void push_create_popup(int32_t popup_id);
    void push_creative_settings_synced(bool override_weather, bool override_time, bool override_wind);
};
