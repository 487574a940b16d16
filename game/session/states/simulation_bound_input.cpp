/*
 * Runs one press or release through the actions whose binding matches it, for keys, mouse buttons
 * and pad buttons. Each entry point wraps its input in a predicate, and one shared handler tests
 * that against the current bindings, so effects come in the same order on every device. Results
 * leave as held flags on the simulation and its camera controller, as events pushed to the logic
 * queue, and as direct calls into UI objects. Pad buttons reach the camera keys through a separate
 * call that needs no simulation.
 */
#include "game/session/states/simulation_bound_input.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/input/c_input_bindings.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/states/c_game_state_menus.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/ui/c_ui_network_player_list.h"
#include "game/session/view/c_camera_controller.h"
#include "game/session/view/c_render_frame.h"

#include <functional>

namespace
{

// The values index the bindings' action array, and some are also sent to the logic as key-action
// numbers, so a changed value has to match both.
enum e_bound_action : uint32_t
{
    action_up = 11,
    action_down = 12,
    action_left = 13,
    action_right = 14,
    action_sprint = 17,
    action_interact_left = 19,
    action_interact_right = 20,
    action_equipment_use = 21,
    action_equipment_secondary = 22,
    action_equipment_drop = 23,
    action_equipment_cycle_next = 24,
    action_equipment_cycle_prev = 25,
    action_use_seat = 26,
    action_return_to_workbench = 27,
    action_trim = 40,
    action_hide_seat_ui = 41,
    action_pad_look_left = 42,
    action_pad_look_right = 43,
    action_pad_look_down = 44,
    action_pad_look_up = 45,
    action_free_view = 46,
    action_camera_mode = 96,
    action_zoom = 97,
    action_photo_crane_up = 98,
    action_photo_crane_down = 99,
    action_photo_slow = 100,
    action_photo_fast = 101,
    action_photo_very_fast = 102,
    action_photo_pause = 103,
    action_photo_hide = 104,
    action_photo_reset = 105,
    action_player_list = 106,
    action_emote_wheel = 107,
    action_quick_chat = 108,
    action_voice_chat = 109,
    action_map = 111,
    action_labels_detailed = 114,
    action_noclip = 115,
};

// Whether the input being handled is the one bound to an action.
using bound_test = std::function<bool(const c_input_action&)>;

// Steps 10 and 11: the camera's held keys.
void handle_camera_keys(c_camera_controller& camera, const bound_test& is_bound, bool pressed)
{
    const c_input_bindings& bindings = input_get_bindings();
    const auto hold = [&](uint32_t action, bool& flag) {
        if (is_bound(bindings.actions[action]))
            flag = pressed;
    };
    hold(action_pad_look_left, camera.look_left);
    hold(action_pad_look_right, camera.look_right);
    hold(action_pad_look_down, camera.look_down);
    hold(action_pad_look_up, camera.look_up);
    // The look flags above are written in every camera mode, the move and speed flags below only
    // while the photo or free camera is on.
    if (!camera.photo_camera && !camera.free_camera)
        return;
    hold(action_up, camera.move_forward);
    hold(action_down, camera.move_back);
    hold(action_left, camera.move_left);
    hold(action_right, camera.move_right);
    hold(action_photo_crane_up, camera.move_up);
    hold(action_photo_crane_down, camera.move_down);
    hold(action_photo_slow, camera.speed_slow);
    hold(action_photo_fast, camera.speed_fast);
    hold(action_photo_very_fast, camera.speed_very_fast);
}

// Steps 1 to 9 for one input; the camera steps follow for keys and mouse buttons.
void handle_bound_input(c_game_state_simulation& sim, c_event_game_to_logic_queue& g2l, const bound_test& is_bound,
                        uint32_t state, bool camera_steps)
{
    const c_input_bindings& bindings = input_get_bindings();
    const auto bound = [&](uint32_t action) { return is_bound(bindings.actions[action]); };
    // Every state but 1 counts as a release in this function, while key-action events carry the
    // raw number.
    const bool pressed = state == 1;
    c_camera_controller& camera = sim.camera_controller;

    // Comes before the death-screen test, so the list can still be shown and hidden there.
    if (bound(action_player_list) && network_session_is_open() && sim.network_player_list != nullptr)
    {
        sim.network_player_list->set_visible(pressed);
        sim.player_list_shown = pressed;
    }
    if (sim.death_screen != 0)
        return;

    // Releases land even when a UI element had the press.
    const auto hold = [&](uint32_t action, uint8_t& flag) {
        if (bound(action))
            flag = pressed ? 1 : 0;
    };
    hold(action_sprint, sim.sprint_held);
    hold(action_trim, sim.trim_held);
    hold(action_emote_wheel, sim.emote_wheel_held);
    hold(action_quick_chat, sim.quick_chat_held);
    hold(action_labels_detailed, sim.labels_detailed_held);
    hold(action_voice_chat, sim.voice_chat_held);
    // The chat key opens the chat entry; the frame does it, so no game state sees the keys
    // typed into it.
    if (bound(action_quick_chat) && pressed)
        sim.toggle_chat_entry_requested = 1;

    // Without the game's no-clip rule flight can only be ended. The rule is read from the
    // copy the batch carries: the logic's own record is the logic thread's.
    if (bound(action_noclip) && pressed)
    {
        // Read before the flag is overwritten, so that without the rule an event goes out only
        // when flight really ends: flying 1 becomes 0 with one event, flying 0 stays 0 with none.
        const bool was_flying = camera.flying != 0;
        // A missing batch counts as the rule being off.
        if (sim.render_batch != nullptr && sim.render_batch->settings.game_mode_settings.no_clip)
        {
            camera.flying = was_flying ? 0 : 1;
            g2l.push_debug_toggle_flying(camera.flying != 0);
        }
        else
        {
            camera.flying = 0;
            if (was_flying)
                g2l.push_debug_toggle_flying(false);
        }
    }

    if (bound(action_hide_seat_ui) && pressed && sim.photo_mode == 0 && sim.seat_controls_visible != 0 &&
        sim.services.menus != nullptr && sim.driving_controls != nullptr)
        sim.services.menus->toggle_driving_controls_collapsed(sim.ui.ctx, *sim.driving_controls);

    // The conditional covers the whole && expression: 1 needs both a press and free_view_allowed,
    // and a release stores 0 whatever the permission.
    if (bound(action_free_view))
        camera.free_view_held = pressed && camera.free_view_allowed != 0 ? 1 : 0;

    // The event carries the action number, not the physical input. Without press_only both edges
    // are sent: the seat key gives (26, 1) when pressed and (26, 0) when released.
    const auto post = [&](uint32_t action, bool press_only) {
        if (bound(action) && (pressed || !press_only))
            g2l.push_key_action(int32_t(action), int32_t(state));
    };
    post(action_return_to_workbench, true);
    post(action_use_seat, false);
    post(action_interact_left, false);
    // An input bound to both interact actions posts the left one alone, so one press doesn't send
    // two interactions.
    if (!bound(action_interact_left))
        post(action_interact_right, false);
    // Photo mode and the seat overlay hold back the equipment events, releases included.
    if (sim.photo_mode == 0 && sim.seat_overlay_active == 0)
    {
        post(action_equipment_use, false);
        post(action_equipment_secondary, false);
        post(action_equipment_drop, true);
        post(action_equipment_cycle_next, true);
        post(action_equipment_cycle_prev, true);
    }
    post(action_camera_mode, true);
    post(action_map, true);

    if (bound(action_zoom))
    {
        // These two follow the input in every mode; camera.zoom changes only outside photo mode
        // and the seat overlay.
        sim.zoom_held = pressed ? 1 : 0;
        camera.hold = sim.zoom_held;
        if (sim.seat_overlay_active == 0 && sim.photo_mode == 0)
            camera.zoom = pressed;
    }

    if (sim.photo_mode != 0 && pressed)
    {
        if (bound(action_photo_hide))
        {
            sim.photo_ui_hidden = sim.photo_ui_hidden != 0 ? 0 : 1;
            mm_ui_context& ctx = sim.ui.ctx;
            // The hovered and captured elements are told before the pointers are cleared, because
            // afterwards the context no longer knows whom to tell. This runs when the UI is shown
            // again as well as when it is hidden.
            if (ctx.hovered != nullptr)
                ctx.hovered->on_hover_leave(ctx);
            if (ctx.captured != nullptr)
                ctx.captured->on_capture_lost(ctx, sim.ui.commands);
            ctx.hovered = nullptr;
            ctx.captured = nullptr;
            camera.move_axis_x = camera.move_axis_y = 0.0f;
        }
        // With a network session open the press does nothing.
        if (bound(action_photo_pause) && !network_session_is_open())
            g2l.push_toggle_photo_mode_paused();
        if (bound(action_photo_reset))
            g2l.push_reset_photo_mode();
    }

    if (camera_steps)
        handle_camera_keys(camera, is_bound, pressed);
}

} // namespace

void game_state_handle_bound_key(c_game_state_simulation& simulation, c_event_game_to_logic_queue& game_to_logic,
                                 uint32_t key, uint32_t state)
{
    // Only the key field is compared, so a mouse button with the same number can't match.
    handle_bound_input(
        simulation, game_to_logic, [key](const c_input_action& action) { return action.key == key; }, state, true);
}

void game_state_handle_bound_mouse_button(c_game_state_simulation& simulation,
                                          c_event_game_to_logic_queue& game_to_logic, uint32_t button,
                                          uint32_t state)
{
    handle_bound_input(
        simulation, game_to_logic, [button](const c_input_action& action) { return action.mouse_button == button; },
        state, true);
}

namespace
{
bool pad_button_bound(const c_input_action& action, int32_t pad, uint32_t button)
{
    // Pad and button must both agree. The first test keeps input_pad_none from matching an action
    // whose own pad index holds that value.
    return pad != input_pad_none && action.pad_index == pad && action.gamepad_button == button;
}
} // namespace

void game_state_handle_bound_pad_button(c_game_state_simulation& simulation,
                                        c_event_game_to_logic_queue& game_to_logic, int32_t pad, uint32_t button,
                                        uint32_t state)
{
    // The camera steps are off here because the call below makes them; with both, the same flags
    // would be written twice.
    handle_bound_input(
        simulation, game_to_logic,
        [pad, button](const c_input_action& action) { return pad_button_bound(action, pad, button); }, state,
        false);
    // The shared handler's early return doesn't reach this call, so the death screen is tested
    // again.
    if (simulation.death_screen == 0)
        game_state_camera_handle_bound_pad_button(simulation.camera_controller, pad, button, state);
}

void game_state_camera_handle_bound_pad_button(c_camera_controller& camera, int32_t pad, uint32_t button,
                                               uint32_t state)
{
    // Having only the camera, this can't test for the death screen; the caller must.
    handle_camera_keys(
        camera, [pad, button](const c_input_action& action) { return pad_button_bound(action, pad, button); },
        state == 1);
}
