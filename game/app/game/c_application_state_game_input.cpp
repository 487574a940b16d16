/*
 * Routes platform input through the layers of a running game: the UI first, then the active game
 * state, then the bound game actions and held actions. An open pause screen keeps events from the
 * active state, and in several handlers a layer that takes the event ends its path. Key, mouse and
 * pad button events end in handle_game_action, whose result decides whether the held-action bits
 * follow. Stick and axis values go another way, written by on_gamepad_update into
 * simulation->input under input_lock. on_back_pressed is shared by the devices and undoes one open
 * layer per call.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "game/app/game/c_application_state_game.h"
#include "game/editors/mission/c_game_state_mission_editor.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/app/game/session_input_bindings.h"
#include "game/session/states/c_game_state.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/states/c_game_state_spawning.h"
#include "game/session/map/c_mission_map_base.h"
#include "game/session/states/c_game_state_menus.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/c_ui_pause_menu_main_panel.h"

#include <cmath>
#include <mutex>

namespace
{
constexpr uint32_t action_press = 1;
// A stick's travel within this radius counts as rest; beyond it the length starts from 0.
constexpr float stick_dead_zone = 0.3f;
// The pause menu's tool buttons that the availability tests show or hide.
constexpr uint32_t photo_mode_button = 4;
constexpr uint32_t creative_menu_button = 5;

bool is_chat_closing_key(e_key_code key)
{
    return key == key_escape || key == key_enter || key == key_kp_enter;
}

// The stick with its dead zone: a length of 0 at the zone's edge, 1 at full travel.
mm_vec2 stick_with_dead_zone(float x, float y)
{
    const float m = std::sqrt(x * x + y * y);
    // A centred stick has no direction, and the division by m below would fail.
    if (m == 0.0f)
        return mm_vec2{0.0f, 0.0f};
    // Rescales the travel beyond the zone to 0..1: x = 0.65, y = 0 gives (0.65 - 0.3) / 0.7 = 0.5.
    float k = (m - stick_dead_zone) / (1.0f - stick_dead_zone);
    // Inside the zone k is negative and would reverse the stick, so it becomes 0. A corner of x =
    // y = 1 has m of about 1.41 and k of about 1.59, which is cut to 1.
    k = k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
    // Dividing by m leaves only the direction, so the result has length k: the corner above
    // becomes about (0.71, 0.71).
    return mm_vec2{x * k / m, y * k / m};
}
}

void c_application_state_game::on_char(mm_platform& platform, c_application_data& data, uint32_t code_point)
{
    editor_pacing.note_input();
    if (ui.ctx.captured != nullptr)
    {
        // A captured element ends the path whatever it does with the character, unlike on_key,
        // where it can decline.
        ui.ctx.captured->on_char(ui.ctx, ui.commands, code_point);
        return;
    }
    if (pause_screen() == 0 && game_states.active_state != nullptr)
        game_states.active_state->on_text_input(platform, data, game_states.shared, game_to_logic, code_point);
}

void c_application_state_game::on_key(mm_platform& platform, c_application_data& data, e_key_code key,
                                      uint32_t action)
{
    editor_pacing.note_input();
    // On the authority, keys wait while the spawning screen shows until it has placed the
    // player.
    if (network_is_server() && spawning != nullptr && game_states.active_state == spawning &&
        static_cast<c_game_state_spawning*>(spawning)->phase != c_game_state_spawning::phase_done)
        return;

    mm_ui_element* captured = ui.ctx.captured;
    // The captured element sees the key before the state and the bindings, so typing in a text box
    // does not also steer the game.
    if (captured != nullptr && captured->on_key(platform, ui.ctx, ui.commands, key, action))
    {
        if (pause_screen() == pause_menu_view_chat && is_chat_closing_key(key) && action == action_press)
        {
            // Enter queued the line: it is taken before closing the entry empties the box.
            handle_ui_commands(platform, data, ui.commands);
            show_pause_screen(data, pause_menu_view_closed);
            if (pause_menu != nullptr && pause_menu->current_view != pause_menu_view_main)
                pause_menu->chat_countdown = c_ui_pause_menu_interface::chat_countdown_steps;
        }
        return;
    }
    // A key the state takes goes no further: neither Escape below nor the bindings see it.
    if (pause_screen() == 0 && game_states.active_state != nullptr &&
        game_states.active_state->on_key(platform, data, game_states.shared, game_to_logic, key, action))
        return;
    // Escape is fixed here and works whatever the bindings say.
    if (key == key_escape && action == action_press)
        on_back_pressed(data);
    // In a benchmark keys trigger no game action and hold nothing. The test comes after Escape, so
    // that on_back_pressed can still leave the benchmark for the menu.
    if (data.custom_game.benchmark != 0)
    {
        reset_local_input();
        return;
    }
    handle_key_action(data, uint32_t(key), action);
}

// Repeats stop at the UI and the active state. They never reach handle_key_action, so holding a
// key down does not toggle a menu again and again.
void c_application_state_game::on_key_repeat(mm_platform& platform, c_application_data& data, e_key_code key)
{
    editor_pacing.note_input();
    if (ui.ctx.captured != nullptr && ui.ctx.captured->on_key_repeat(ui.ctx, ui.commands, key))
        return;
    if (pause_screen() == 0 && game_states.active_state != nullptr)
        game_states.active_state->on_key_ui(platform, data, game_states.shared, game_to_logic, key);
}

void c_application_state_game::on_mouse_move(mm_platform& platform, c_application_data& data,
                                             const mm_platform_cursor& mouse, float dx, float dy, int32_t wheel_steps)
{
    editor_pacing.note_input();
    if (ui.on_cursor_move(platform, mouse, dx, dy, wheel_steps))
        return;
    if (pause_screen() == 0 && game_states.active_state != nullptr)
        game_states.active_state->on_mouse_move(platform, data, game_states.shared, game_to_logic, mouse, dx, dy,
                                                wheel_steps);
}

void c_application_state_game::on_mouse_button(mm_platform& platform, c_application_data& data,
                                               const mm_platform_cursor& mouse, uint32_t button, uint32_t action)
{
    editor_pacing.note_input();
    if (ui.on_mouse_button(platform, mouse, button, action))
        return;
    if (pause_screen() == 0 && game_states.active_state != nullptr)
        game_states.active_state->on_mouse_button(platform, data, game_states.shared, game_to_logic, mouse, button,
                                                  action);
    // With the map open a click ends here. With it closed the bindings get the button even after
    // the active state has seen it, as that call's result is not used.
    if (!map_open())
        handle_mouse_button_action(data, button, action);
}

void c_application_state_game::on_gamepad_update(mm_platform& platform, c_application_data& data,
                                                 const mm_platform_pad& pad)
{
    const bool connected = pad.present != 0;
    if (connected)
    {
        float x = 0.0f;
        float y = 0.0f;
        const bool has_x = session_binding_axis_value(session_binding(session_binding_ui_navigate_x), pad.id,
                                                      pad.axes, platform_pad_axis_count, x);
        const bool has_y = session_binding_axis_value(session_binding(session_binding_ui_navigate_y), pad.id,
                                                      pad.axes, platform_pad_axis_count, y);
        // One bound axis is enough; x and y start at 0 for the case where only the other is found.
        if (has_x || has_y)
            ui.on_gamepad_axis(platform, mm_vec2{x, y});
    }
    if (pause_screen() == 0 && connected && game_states.active_state != nullptr)
        game_states.active_state->on_gamepad(platform, data, game_states.shared, game_to_logic, pad);

    if (simulation == nullptr)
        return;
    // The same test as in update_held_actions, so sticks and buttons are let go under the same
    // conditions.
    if (pause_screen() != 0 || (simulation->map != nullptr && simulation->map->blocks_input()))
    {
        reset_local_input();
        return;
    }
    // Tested only now, so that a blocking menu or map clears the input even on an update from an
    // absent pad.
    if (!connected)
        return;

    // The bindings are copied whole, so a controls screen writing them meanwhile cannot
    // pair one action's pad with another's axis.
    c_input_action view_x;
    c_input_action view_y;
    c_input_action::copy_construct(view_x, session_binding(session_binding_view_x));
    c_input_action::copy_construct(view_y, session_binding(session_binding_view_y));
    // The view's axes are set aside below only while the player is looking around in first person.
    const bool looking = simulation->first_person_view != 0 && simulation->first_person_look != 0;
    const bool map_is_open = map_open();

    // Held for the rest of the method: move, the axis values and their change marks are updated
    // together for others that take this lock.
    std::lock_guard<mm_ticket_lock> lock(simulation->input_lock);
    if (simulation->player_has_control == 0 || simulation->creative_menu_open != 0 || map_is_open)
        return;
    c_input_state& input = simulation->input;

    float x = 0.0f;
    float y = 0.0f;
    session_binding_axis_value(session_binding(session_binding_move_x), pad.id, pad.axes, platform_pad_axis_count, x);
    session_binding_axis_value(session_binding(session_binding_move_y), pad.id, pad.axes, platform_pad_axis_count, y);
    const mm_vec2 stick = stick_with_dead_zone(x, y);
    // The exact comparison works because the dead zone turns the jitter of a resting stick into a
    // steady 0. The mark is only raised here, never cleared, so a change stays noted if the next
    // update brings the same position.
    if (stick.x != input.move.x || stick.y != input.move.y)
        input.move_changed = 1;
    input.move = stick;

    for (uint32_t n = 0; n < c_input_state::axis_count; ++n)
    {
        c_input_action axis;
        c_input_action::copy_construct(axis, session_binding(e_session_binding(session_binding_axis_1 + n)));
        // Otherwise one stick would turn the view and drive a control at once. Pad and axis must
        // both agree, since the same axis number on another pad is a different stick.
        if (looking && ((axis.pad_index == view_x.pad_index && axis.axis == view_x.axis) ||
                        (axis.pad_index == view_y.pad_index && axis.axis == view_y.axis)))
            continue;
        float value = 0.0f;
        // An axis this pad does not supply keeps its last value rather than falling to 0, so an
        // update from one pad does not wipe what another has set.
        if (!session_binding_axis_value(axis, pad.id, pad.axes, platform_pad_axis_count, value))
            continue;
        // One bit per axis: a change of n = 2 adds 1 << 2 = 4. The mask has 8 bits, so axis_count
        // must not exceed 8.
        if (value != input.axis_values[n])
            input.axes_changed_mask = uint8_t(input.axes_changed_mask | (1u << n));
        input.axis_values[n] = value;
    }
}

void c_application_state_game::on_gamepad_button(mm_platform& platform, c_application_data& data,
                                                 const mm_platform_pad& pad, uint32_t button, uint32_t action)
{
    if (pad.present == 0)
        return;
    // The order here gives the bit numbers for the UI's flags: select 1, back 2, context 4, tab
    // left 8, tab right 16. A button bound to both select and context gives 5.
    const e_session_binding ui_roles[] = {session_binding_ui_select, session_binding_ui_back,
                                          session_binding_ui_context, session_binding_ui_tab_left,
                                          session_binding_ui_tab_right};
    uint32_t flags = 0;
    for (uint32_t bit = 0; bit < sizeof(ui_roles) / sizeof(ui_roles[0]); ++bit)
        if (session_binding_matches_pad_button(session_binding(ui_roles[bit]), pad.id, button))
            flags |= 1u << bit;
    // The UI gets the button even when no role matches and flags is 0. The result matters only
    // while a pause screen is open.
    const bool consumed = ui.on_gamepad_button(platform, flags, uint32_t(pad.id), button, action);

    if (pause_screen() == 0)
    {
        if (game_states.active_state != nullptr)
            game_states.active_state->on_key_binding(platform, data, game_states.shared, game_to_logic, pad, button,
                                                     action);
    }
    else if (!consumed && session_binding_matches_pad_button(session_binding(session_binding_ui_back), pad.id, button) &&
             action == action_press && ui.select_held == 0 && ui.ctx.modal == nullptr)
    {
        // The main view has nothing above it, so back closes the menu; the other views queue the
        // menu's own Back command instead.
        if (pause_screen() == pause_menu_view_main)
            on_back_pressed(data);
        else
            ui.commands.push_back(pause_menu->codes[pause_menu_code_back]);
    }
    // Runs whether or not the UI consumed the button, and for releases too, so that held bits can
    // be cleared.
    handle_gamepad_button_action(data, pad.id, button, action);
}

// Drops hover and capture, then looks for the topmost thing to close: map, photo mode, creative
// menu, benchmark, settings view. Each of these returns, so one press closes one layer, and only
// when none applies is the pause menu opened or closed. The order of the tests is therefore the
// order of closing.
void c_application_state_game::on_back_pressed(c_application_data& data)
{
    // Once a pause screen is open, key releases no longer reach the active state, so an editor
    // would go on treating its keys as held.
    if (vehicle_editor != nullptr)
        vehicle_editor->clear_held_keys();
    if (mission_editor != nullptr)
        mission_editor->clear_held_keys();

    if (mm_ui_element* hovered = ui.ctx.hovered)
    {
        // Cleared before the callback, so that the element no longer finds itself as the hovered
        // one.
        ui.ctx.hovered = nullptr;
        hovered->on_hover_leave(ui.ctx);
    }
    if (mm_ui_element* captured = ui.ctx.captured)
    {
        // Capture and the pressed mark are both gone before the element is told, so
        // on_capture_lost runs with the context already released.
        ui.ctx.captured = nullptr;
        captured->is_pressed = 0;
        captured->on_capture_lost(ui.ctx, ui.commands);
    }

    // map_open() may be true only when the simulation and its map exist, as both are used untested
    // here.
    if (map_open())
    {
        simulation->map->toggle(data, game_to_logic);
        simulation->map->refresh_interface();
        return;
    }
    if (simulation != nullptr && pause_screen() == 0 && simulation->photo_mode != 0)
    {
        // Photo mode is ended by a message to the logic; the flag itself is not written here.
        game_to_logic.push_set_is_photo_mode(false);
        return;
    }
    if (simulation != nullptr && simulation->creative_menu_open != 0)
    {
        simulation->creative_menu_open = 0;
        return;
    }
    if (data.custom_game.benchmark != 0)
    {
        request_application_state(data, application_state_menu, 1.0f, 1.0f);
        return;
    }

    // The settings go back to the pause menu as their Back button does; a dialog of theirs
    // keeps them open under it.
    if (pause_screen() == pause_menu_view_settings && !settings_dialog_open() && pause_menu != nullptr)
    {
        ui.commands.push_back(pause_menu->codes[pause_menu_code_back]);
        return;
    }
    if (pause_screen() == 0)
        show_pause_screen(data, pause_menu_view_main);
    else if (!settings_dialog_open())
        show_pause_screen(data, pause_menu_view_closed);
    // The screen is asked again instead of reusing the branch above: with a settings dialog open
    // nothing was closed, and the simulation must stay paused.
    if (pause_screen() != 0)
    {
        refresh_pause_menu_buttons();
        // An open network session is never paused from here, as other players may be in it.
        // Closing the menu sends the resume in either case.
        if (!network_session_is_open())
            game_to_logic.push_set_is_simulation_paused(true);
    }
    else
        game_to_logic.push_set_is_simulation_paused(false);

    // The seats the player was operating are let go with the vehicle controls' input.
    reset_local_input();
}

// False when the menu, its menus or the settings view is absent, so callers need no tests of their
// own.
bool c_application_state_game::settings_dialog_open() const
{
    return pause_menu != nullptr && pause_menu->menus != nullptr && pause_menu->settings_view != nullptr &&
           pause_menu->menus->pause_menu_settings_dialog_open(*pause_menu->settings_view);
}

void c_application_state_game::refresh_pause_menu_buttons()
{
    if (pause_menu == nullptr || pause_menu->main_panel == nullptr)
        return;
    c_ui_pause_menu_main_panel& panel = *pause_menu->main_panel;
    // The offers are worked out at the time of the call; on_back_pressed makes it when it leaves a
    // pause screen open.
    panel.set_tool_button_offered(ui.ctx, photo_mode_button, photo_mode_available());
    // Only in a game whose rules give the menu (not in Career), and not in photo mode.
    panel.set_tool_button_offered(ui.ctx, creative_menu_button, creative_menu_available());
}

namespace
{
// Which binding an event pressed, for the game actions.
enum e_game_action_event_kind
{
    event_key,
    event_mouse_button,
    event_pad_button,
};

// Keys and mouse buttons come with pad -1, which is read only for pad buttons.
bool game_action_matches(e_session_binding role, e_game_action_event_kind kind, int32_t pad, uint32_t code)
{
    const c_input_action& action = session_binding(role);
    switch (kind)
    {
    case event_key:
        return session_binding_matches_key(action, code);
    case event_mouse_button:
        return session_binding_matches_mouse_button(action, code);
    case event_pad_button:
        return session_binding_matches_pad_button(action, pad, code);
    }
    return false;
}
}

// The game actions of one event; true when the held actions are to follow it.
bool c_application_state_game::handle_game_action(c_application_data& data, int kind, int32_t pad, uint32_t code,
                                                  uint32_t action)
{
    // The enum is local to this source file, so the kind arrives as an int and must be one of its
    // values.
    const e_game_action_event_kind event_kind = e_game_action_event_kind(kind);
    const bool pressed = action == action_press;
    if (pressed && game_action_matches(session_binding_pause, event_kind, pad, code))
        on_back_pressed(data);
    // A dialog of the settings view keeps these from acting.
    if (pressed && game_action_matches(session_binding_photo_mode, event_kind, pad, code) && photo_mode_available() &&
        !settings_dialog_open())
    {
        // photo_mode_available() has already made sure of the simulation, so it is used untested
        // below. Resuming and closing the map and the pause screen leave nothing over the picture.
        game_to_logic.push_set_is_simulation_paused(false);
        if (simulation->map != nullptr)
            simulation->map->close(data, game_to_logic);
        show_pause_screen(data, pause_menu_view_closed);
        // Since availability does not depend on photo mode being off, a second press gets this far
        // and must not ask for the mode again. Leaving it is done by on_back_pressed.
        if (simulation->photo_mode == 0)
        {
            game_to_logic.push_set_is_photo_mode(true);
            reset_local_input();
        }
    }
    if (pressed && game_action_matches(session_binding_creative_menu, event_kind, pad, code) &&
        creative_menu_available() && !settings_dialog_open())
    {
        // This runs on closing as well as on opening, because the same press toggles the menu.
        game_to_logic.push_set_is_simulation_paused(false);
        if (simulation->map != nullptr)
            simulation->map->close(data, game_to_logic);
        show_pause_screen(data, pause_menu_view_closed);
        simulation->creative_menu_open = simulation->creative_menu_open != 0 ? 0 : 1;
    }
    if (simulation == nullptr)
        return false;
    // Read after the actions above, so a press that has just opened the creative menu is not also
    // held. With control, an open map gives false; without control the result is true even then,
    // and update_held_actions still applies its own blocking test.
    return simulation->player_has_control == 0 ||
           (simulation->photo_mode == 0 && simulation->creative_menu_open == 0 && !map_open());
}

void c_application_state_game::handle_key_action(c_application_data& data, uint32_t key, uint32_t action)
{
    // Releases pass through here as well: only the game actions ask for a press, while the held
    // bits need both ends of it.
    if (handle_game_action(data, event_key, -1, key, action))
        update_held_actions_from_key(data, key, action);
}

void c_application_state_game::handle_mouse_button_action(c_application_data& data, uint32_t button, uint32_t action)
{
    if (handle_game_action(data, event_mouse_button, -1, button, action))
        update_held_actions_from_mouse_button(data, button, action);
}

void c_application_state_game::handle_gamepad_button_action(c_application_data& data, int32_t pad, uint32_t button,
                                                            uint32_t action)
{
    // The pad's id goes along because a binding names a pad as well as a button.
    if (handle_game_action(data, event_pad_button, pad, button, action))
        update_held_actions_from_gamepad_button(data, pad, button, action);
}
