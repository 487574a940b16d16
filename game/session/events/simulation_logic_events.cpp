/*
 * Applies the events that the logic posts to the main thread, one per call, to the simulation
 * state's fields and widgets. An event is first offered to the HUD handler, then to the map and
 * popup handler, and reaches the switch on its kind only when both decline it. Widgets may be
 * missing, so most cases test the pointer and drop that part of the update. Two paths lead back to
 * the logic: the override switches post changed settings through the creative menu, and the photo
 * camera query queues an answer. Bed, death screen and photo mode share widgets such as the sleep
 * menu, the keypad and the cursor ring, so their cases must be read together.
 */
#include "game/session/states/c_game_state_simulation.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/ui_root_of.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_selector.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_photo_mode_camera_parameters.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_add_camera_shake.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_add_peer_name.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_add_reward_notification.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_chat_message.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_creative_settings_synced.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_notification.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_refresh_multiplayer_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_refresh_player_list_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_remove_peer_name.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_reset_photo_mode_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_camera_orientation.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_fade.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_handle_text.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_handle_visible.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_death_screen.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_face_mask_visible.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_in_bed.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_photo_mode.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_saving_game.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_interactable_label.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_override_time.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_override_weather.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_override_wind_direction.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_resume_save_name.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_trim_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_voice_chat.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_weather_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_show_keypad_input.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_interactable_tooltip.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_keypad_input.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_pilot_seat_labels.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_wave_data_ui.h"
#include "game/session/interaction/build_tooltip_content.h"
#include "game/session/states/c_game_state_hud.h"
#include "game/session/states/c_game_state_menus.h"
#include "game/session/map/c_mission_map_base.h"
#include "game/session/ui/c_ui_creative_menu.h"
#include "game/session/ui/c_ui_element_chat_box.h"
#include "game/session/ui/c_ui_network_hud.h"
#include "game/session/ui/c_ui_network_player_list.h"
#include "game/session/ui/c_ui_pause_menu_multiplayer_waiting.h"
#include "game/session/events/simulation_logic_events.h"
#include "game/vehicle/components/button/c_ui_button_keypad_input.h"

#include <bit>
#include <cmath>

namespace
{

// The cast is unchecked: E must be the class whose kind number the event has. The switch
// guarantees that by matching get_type() first, so a case label and its E have to be changed
// together.
template <class E>
const E& as(const c_event_logic_to_game& event)
{
    return static_cast<const E&>(event);
}

// The context of the root a widget hangs under: the chat box and the waiting panel belong to
// the application state's root, not to this state's HUD.
mm_ui_context& context_of(mm_ui_element& widget, mm_ui_context& fallback)
{
    // A widget that hangs under no root gets the caller's context, so the result always refers to
    // a real one.
    mm_ui* root = ui_root_of(widget);
    return root != nullptr ? root->ctx : fallback;
}

// The override switches of the creative menu (kinds 8 to 10).
enum class override_switch
{
    weather,
    time,
    wind,
};

} // namespace

// Turns a slider's position into its value: position 0 gives min and 1 gives max before rounding,
// then the value goes to the nearest multiple of step. With min 10, max 100, step 5 and position
// 0.52 the raw value is 56.8, which becomes 55.
float photo_mode_slider_value(const c_game_state_menus::photo_mode_slider& slider)
{
    float value = slider.min + (slider.max - slider.min) * slider.position;
    // Multiples are counted from zero, not from min. A step of zero or less leaves the value
    // unrounded and keeps the division away from zero.
    if (slider.step > 0.0f)
        value = std::floor(value / slider.step + 0.5f) * slider.step;
    // Rounding can leave the range, so the clamp comes last: with min 0, max 9 and step 2,
    // position 1 rounds to 10 and is brought back to 9.
    return std::fmin(std::fmax(value, slider.min), slider.max);
}

// Acts only while in_bed is set. It does not write in_bed itself; in the event handler below, kind
// 17 sets and clears that field.
void c_game_state_simulation::on_notification_style(int32_t style)
{
    // A card the sleeper should see (a plain notice or an alarm) wakes them.
    if (in_bed != 0 && (style == 0 || style == 11) && application_data != nullptr)
        set_sleeping(*application_data, false);
}

namespace
{

// Brings one override switch of the creative menu in line with the logic: the selector shows the
// value, the menu notes it as sent, and the settings are posted back only if a flag changed.
// Without a creative menu the event has no effect.
void set_override(c_game_state_simulation& state, override_switch which, bool value)
{
    c_ui_creative_menu* menu = state.creative_menu;
    if (menu == nullptr)
        return;
    // This is a working copy of what the menu shows. The flags as they stood are kept in `before`,
    // since the switch below overwrites one of them and the comparison needs the old value.
    game_settings settings = menu->shown_settings();
    const game_settings::game_mode before = settings.game_mode_settings;
    switch (which)
    {
    case override_switch::weather:
        if (menu->override_weather_selector != nullptr)
            menu->override_weather_selector->picker->set_value(value, true);
        // The value is noted as sent even when the selector widget does not exist.
        menu->sent_override_weather = value;
        settings.game_mode_settings.override_weather = value;
        break;
    case override_switch::time:
        if (menu->override_time_selector != nullptr)
            menu->override_time_selector->picker->set_value(value, true);
        menu->sent_override_time = value;
        settings.game_mode_settings.override_time = value;
        break;
    case override_switch::wind:
        if (menu->override_wind_selector != nullptr)
            menu->override_wind_selector->picker->set_value(value, true);
        menu->sent_override_wind = value;
        settings.game_mode_settings.override_wind = value;
        break;
    }
    // A switch the rules already hold posts nothing: the post replaces every rule, and the
    // menu's copy may be older than the logic's.
    if (settings.game_mode_settings.override_weather == before.override_weather &&
        settings.game_mode_settings.override_time == before.override_time &&
        settings.game_mode_settings.override_wind == before.override_wind)
        return;
    // Reached only when the flag really changed: an event with true posts if the menu's settings
    // held false, and stops at the test above if they already held true.
    menu->post_settings_to_logic(settings);
}

// Answers the logic's query for the photo camera from the panel's sliders and switches. An answer
// is queued in every case; without the menus or the panel it asks only that the player be drawn.
void answer_photo_camera(c_game_state_simulation& state, c_event_game_to_logic_queue& game_to_logic)
{
    // Allocated here and not freed here: the pointer goes into the queue at the end and is not
    // used afterwards.
    auto* answer = new c_event_game_to_logic_set_photo_mode_camera_parameters;
    c_game_state_menus* menus = state.services.menus;
    if (menus != nullptr && state.photo_mode_ui != nullptr)
    {
        mm_ui_element& panel = *state.photo_mode_ui;
        c_game_state_menus::photo_mode_slider slider;
        // When the slider is not found the answer's field stays as its constructor left it.
        if (menus->get_photo_mode_slider(panel, c_game_state_menus::photo_slider_fov, slider))
            answer->first_slider = photo_mode_slider_value(slider);
        // The same variable serves both reads, so it is reset to keep the field of view's range
        // and position out of the roll.
        slider = c_game_state_menus::photo_mode_slider();
        if (menus->get_photo_mode_slider(panel, c_game_state_menus::photo_slider_roll, slider))
            answer->second_slider = photo_mode_slider_value(slider);
        // Panel entries are looked up by these texts, so they have to match the names the panel
        // uses.
        answer->roll_with_player = menus->get_photo_mode_value(panel, mm_string("Roll With Player")) != 0 ? 1 : 0;
        // The sense is inverted: "Hide Player" at 0 gives render_player 1, and any other value
        // gives 0.
        answer->render_player = menus->get_photo_mode_value(panel, mm_string("Hide Player")) == 0 ? 1 : 0;
    }
    else
        answer->render_player = 1;
    game_to_logic.push(answer);
}

} // namespace

// The logic lock may be null and is taken only for the player list refresh. Cases that have to
// tell the logic something do it through game_to_logic rather than by touching its state.
void c_game_state_simulation::handle_logic_event(mm_platform& platform, c_application_data& data,
                                                 mm_ticket_lock* logic_lock,
                                                 c_event_game_to_logic_queue& game_to_logic,
                                                 c_event_logic_to_game& event)
{
    mm_ui_context& ctx = ui.ctx;
    c_game_state_menus* menus = services.menus;
    // A true result means the event has been dealt with. A kind taken by either of these two calls
    // never reaches the switch, so a case added below for such a kind would not run.
    if (simulation_apply_hud_event(*this, platform, data, event))
        return;
    if (simulation_apply_map_and_popup_event(*this, platform, event))
        return;
    switch (event.get_type())
    {
    case 1: {
        const auto& e = as<c_event_logic_to_game_notification>(event);
        if (map != nullptr)
            map->notify(e.title, e.text, e.style);
        break;
    }
    case 2: {
        // The name plate and the list entry belong to separate widgets, so each is removed on its
        // own and a missing one does not hold up the other.
        const uint16_t peer = as<c_event_logic_to_game_remove_peer_name>(event).peer_id;
        if (network_hud != nullptr)
            network_hud->remove_name_plate(ctx, peer);
        if (network_player_list != nullptr)
            network_player_list->remove_listing(ctx, peer);
        break;
    }
    case 3: {
        const auto& e = as<c_event_logic_to_game_add_peer_name>(event);
        // Only the name plate depends on the event's flag. The peer is listed either way, so a
        // player can be in the list without having a plate.
        if (e.show_name_plate != 0 && network_hud != nullptr)
            network_hud->add_name_plate(ctx, e.name, e.peer_id);
        if (network_player_list != nullptr)
            network_player_list->add_listing(ctx, e.name, e.peer_id);
        break;
    }
    case 4: {
        const auto& e = as<c_event_logic_to_game_chat_message>(event);
        if (chat_box != nullptr)
            chat_box->add_message(context_of(*chat_box, ctx), e.sender, e.message);
        break;
    }
    case 7: {
        const auto& e = as<c_event_logic_to_game_update_wave_data_ui>(event);
        // The order of the four slots is fixed here: phase, kind, ticks left, magnitude. A reader
        // of the last one has to cast the bits back, as a magnitude of 1.0 is stored as the
        // integer 1065353216.
        wave_data_ui[0] = e.phase;
        wave_data_ui[1] = e.kind;
        wave_data_ui[2] = e.ticks_left;
        // The slot is a word: the magnitude keeps its float bits.
        wave_data_ui[3] = std::bit_cast<int32_t>(e.magnitude);
        break;
    }
    case 8:
        set_override(*this, override_switch::weather, as<c_event_logic_to_game_set_override_weather>(event).override_on);
        break;
    case 9:
        set_override(*this, override_switch::time, as<c_event_logic_to_game_set_override_time>(event).override_on);
        break;
    case 10:
        set_override(*this, override_switch::wind,
                     as<c_event_logic_to_game_set_override_wind_direction>(event).override_on);
        break;
    case 12:
        if (map != nullptr)
            map->notify_reward(as<c_event_logic_to_game_add_reward_notification>(event).rewards);
        break;
    case 15:
        // Changes the name in memory only. Kind 16 writes the persistent data to the file system,
        // so the name has to arrive before that event to be part of the save.
        data.persistent.resume_save_name = as<c_event_logic_to_game_set_resume_save_name>(event).name;
        break;
    case 16:
        data.persistent.save(platform.file_system);
        break;
    case 17: {
        // Stored before the widgets are touched, and kept as state because the end of photo mode
        // reads it to decide whether the sleep menu comes back.
        in_bed = as<c_event_logic_to_game_set_is_in_bed>(event).in_bed ? 1 : 0;
        if (in_bed != 0)
        {
            // Lying down takes the screen over: the keypad, the tooltip and the cursor ring go
            // first. The queue is passed along so that closing the keypad can reach the logic.
            close_keypad(game_to_logic);
            dismiss_component_tooltip();
            if (cursor_ring != nullptr)
                cursor_ring->set_visible(false);
            if (sleep_menu != nullptr)
            {
                sleep_menu->set_visible(true);
                if (services.hud != nullptr)
                {
                    services.hud->set_sleep_menu_panels(ctx, *sleep_menu, false, true);
                    services.hud->refresh_sleep_menu_texts(ctx, *sleep_menu);
                    // The text for several players depends on whether a network session is open at
                    // the moment of lying down.
                    services.hud->set_sleep_menu_multiplayer_text(ctx, *sleep_menu, network_session_is_open());
                }
            }
        }
        else
        {
            // Getting up restores only the cursor ring; a keypad closed on lying down is not
            // opened again.
            if (sleep_menu != nullptr)
                sleep_menu->set_visible(false);
            if (cursor_ring != nullptr)
                cursor_ring->set_visible(true);
        }
        break;
    }
    case 18: {
        death_screen = as<c_event_logic_to_game_set_is_death_screen>(event).shown ? 1 : 0;
        if (death_screen != 0)
        {
            // The death screen also clears what the player had open: tooltip, cursor ring, map and
            // keypad. The map needs both its widget and the HUD service to be closed.
            dismiss_component_tooltip();
            if (cursor_ring != nullptr)
                cursor_ring->set_visible(false);
            if (map != nullptr && services.hud != nullptr)
                services.hud->close_map(*map);
            close_keypad(game_to_logic);
            if (incapacitated_menu != nullptr && services.hud != nullptr)
                services.hud->set_incapacitated_menu(ctx, *incapacitated_menu, true, 60);
        }
        else
        {
            // Leaving the death screen brings back the cursor ring and hides the menu, while the
            // map and the keypad stay closed.
            if (cursor_ring != nullptr)
                cursor_ring->set_visible(true);
            if (incapacitated_menu != nullptr && services.hud != nullptr)
                services.hud->set_incapacitated_menu(ctx, *incapacitated_menu, false, 0);
        }
        break;
    }
    case 22: {
        const auto& e = as<c_event_logic_to_game_update_pilot_seat_labels>(event);
        // The flag follows every event, but the labels are written only when the controls are
        // shown. After the player leaves the seat the old texts remain in the widget, hidden by
        // the flag, until the next seat replaces them.
        seat_controls_visible = e.shown ? 1 : 0;
        if (e.shown && menus != nullptr && driving_controls != nullptr)
            menus->set_driving_control_labels(ctx, *driving_controls, e.first_label, e.second_label);
        break;
    }
    case 23:
        // The whole record is replaced, so only the latest tooltip counts and nothing of the
        // previous target remains.
        interactable_tooltip = as<c_event_logic_to_game_update_interactable_tooltip>(event).data;
        break;
    case 24:
        // Reduced to 0 or 1 because the event carries the byte exactly as it was given, unlike the
        // mask's and photo mode's events, whose constructors already do this.
        saving_game = as<c_event_logic_to_game_set_is_saving_game>(event).saving != 0 ? 1 : 0;
        break;
    case 25:
        face_mask_visible = as<c_event_logic_to_game_set_is_face_mask_visible>(event).visible;
        break;
    case 28: {
        photo_mode = as<c_event_logic_to_game_set_is_photo_mode>(event).photo_mode;
        // Map input is the inverse of photo mode: off while it runs, on again when it ends.
        if (map != nullptr && services.hud != nullptr)
            services.hud->set_map_input_enabled(*map, photo_mode == 0);
        if (photo_mode != 0)
        {
            // The sleep menu and the keypad are only made invisible here, not closed. What they
            // stand for, in_bed and the keypad's vehicle_id, stays untouched so that the other
            // branch can bring them back.
            if (sleep_menu != nullptr)
                sleep_menu->set_visible(false);
            if (keypad_input != nullptr)
                keypad_input->set_visible(false);
        }
        else
        {
            // The current state decides, not the one at the start of photo mode: a player still in
            // bed gets the menu back, while one who got up in the meantime has in_bed 0 and does
            // not.
            if (sleep_menu != nullptr && in_bed != 0)
                sleep_menu->set_visible(true);
            // A vehicle_id other than 0 stands for a keypad that is still in use; with 0 there is
            // no block to enter values for, and the widget stays hidden.
            if (keypad_input != nullptr && keypad_input->vehicle_id != 0)
                keypad_input->set_visible(true);
        }
        break;
    }
    case 29: {
        const auto& e = as<c_event_logic_to_game_reset_photo_mode_ui>(event);
        if (menus != nullptr && photo_mode_ui != nullptr)
            menus->reset_photo_mode(ctx, *photo_mode_ui, e.field_of_view, e.time_of_day);
        // The roll is cleared even when there is no panel to reset, and yaw and pitch keep their
        // values.
        camera_controller.roll = 0.0f;
        break;
    }
    case 30:
        answer_photo_camera(*this, game_to_logic);
        break;
    case 33: {
        const auto& e = as<c_event_logic_to_game_set_camera_orientation>(event);
        // These are absolute angles that replace the current ones; the roll is left alone.
        camera_controller.yaw = e.yaw;
        camera_controller.pitch = e.pitch;
        break;
    }
    case 34: {
        const auto& e = as<c_event_logic_to_game_add_camera_shake>(event);
        add_camera_shake(e.amount, e.additive != 0);
        break;
    }
    case 35: {
        const auto& e = as<c_event_logic_to_game_show_keypad_input>(event);
        if (keypad_input != nullptr)
            keypad_input->show(ctx, e.title, e.value_1_name, e.value_2_name, e.value_1, e.value_2, e.button_type,
                               e.vehicle_id, e.body_index, e.voxel_position);
        // The tooltip goes even when there is no keypad widget to show.
        dismiss_component_tooltip();
        break;
    }
    case 36:
        if (keypad_input != nullptr)
            keypad_input->hide(ctx);
        break;
    case 37: {
        const auto& e = as<c_event_logic_to_game_update_keypad_input>(event);
        // The event has no block address, unlike kind 35, so the new values apply to whichever
        // block the keypad was opened for.
        if (keypad_input != nullptr)
            keypad_input->update_info(ctx, e.value_1_name, e.value_2_name, e.value_1, e.value_2, e.button_type);
        break;
    }
    case 43: {
        // The colour is four bytes in one word, lowest byte first. For example 0x80112233 becomes
        // the components 0x33, 0x22, 0x11 and 0x80.
        const uint32_t colour = as<c_event_logic_to_game_set_fade>(event).colour;
        if (fade_overlay != nullptr)
        {
            // The top byte decides visibility: at 0, as in 0x00FFFFFF, the overlay is hidden
            // altogether, whatever the other three bytes hold.
            fade_overlay->set_visible((colour >> 24) != 0);
            fade_overlay->color = mm_color8{uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16),
                                            uint8_t(colour >> 24)};
        }
        break;
    }
    case 44:
        // This handler only ever sets the flag; no case here clears it.
        rogue_mode_ended = 1;
        break;
    case 45:
        weather_ui = as<c_event_logic_to_game_set_weather_ui>(event).data;
        break;
    case 46: {
        const auto& e = as<c_event_logic_to_game_set_trim_ui>(event);
        // Unlike the seat labels, the values are written even when the trims are hidden, which
        // works because the event's constructor always fills all four.
        trim_visible = e.shown;
        if (menus != nullptr && trim != nullptr)
            menus->set_trim_values(ctx, *trim, e.values);
        break;
    }
    case 47:
        build_tooltip_content(services.hud, ctx, component_data_table,
                              as<c_event_logic_to_game_set_interactable_label>(event).label);
        break;
    case 48: {
        const auto& e = as<c_event_logic_to_game_set_handle_visible>(event);
        // Handle 1 is the use prompt and 0 the alternative one; any other number selects no widget
        // and the event is dropped.
        mm_ui_element* prompt = e.handle == 1 ? use_prompt : e.handle == 0 ? alt_prompt : nullptr;
        if (prompt != nullptr)
            prompt->set_visible(e.visible != 0);
        break;
    }
    case 49:
        simulation_place_key_hint(*this, platform, as<c_event_logic_to_game_set_handle_text>(event).handle,
                                  as<c_event_logic_to_game_set_handle_text>(event).position);
        break;
    case 58: {
        // The rate is signed in the event but the list takes an unsigned one. Negative rates
        // become 0 first, since casting -1 directly would give 4294967295.
        const int32_t rate = as<c_event_logic_to_game_refresh_player_list_ui>(event).server_tick_rate;
        if (network_player_list != nullptr)
        {
            // The player records are the logic thread's.
            if (logic_lock != nullptr)
                logic_lock->lock();
            // The list reads the players straight from the shared data, so the lock has to span
            // the whole call. It is released right after, to hold up the logic thread no longer
            // than that; with a null lock the refresh runs without one.
            network_player_list->refresh(ctx, data.network.players, uint32_t(rate > 0 ? rate : 0));
            if (logic_lock != nullptr)
                logic_lock->unlock();
        }
        // Cleared last and even when there is no list; otherwise the request would stay marked as
        // pending after its event was consumed.
        player_list_refresh_requested.store(false);
        break;
    }
    case 59:
        if (multiplayer_waiting != nullptr)
            multiplayer_waiting->fill(context_of(*multiplayer_waiting, ctx),
                                      as<c_event_logic_to_game_refresh_multiplayer_ui>(event).data);
        break;
    case 62:
        voice_chat_active = as<c_event_logic_to_game_set_voice_chat>(event).transmitting != 0 ? 1 : 0;
        break;
    case 66: {
        const auto& e = as<c_event_logic_to_game_creative_settings_synced>(event);
        // All three switches are shown in one call, without going through set_override and its
        // comparison and post as kinds 8 to 10 do.
        if (creative_menu != nullptr)
            creative_menu->show_override_values(e.override_weather != 0, e.override_time != 0, e.override_wind != 0);
        // The map's settings are refreshed whether or not the creative menu exists.
        if (map != nullptr && services.hud != nullptr)
            services.hud->refresh_map_settings(*map);
        break;
    }
    default:
        // 20 (analytics) and kinds outside the table are ignored.
        break;
    }
}
