/*
 * Routes keyboard, mouse and pad input of the simulation state to the first layer that takes it.
 * Broadly, the developer UI and the normal UI come first, then the map, and last the camera and
 * the bound game actions; a handler returns as soon as a layer reports the input as used. Results
 * leave by three ways: direct changes to camera_controller, codes in ui.commands, and events in
 * the game_to_logic queue. Shared flags such as photo_mode, creative_menu_open and mouse_look_held
 * decide what still reaches the world. The order of the tests is therefore the priority of the
 * layers, and moving one changes who gets the input.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/popups/c_ui_emote_wheel.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/c_application_data.h"
#include "game/services/input/c_input_bindings.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_set_vehicle_render_mode.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_is_controller.h"
#include "game/session/map/c_mission_map_base.h"
#include "game/session/states/c_game_state_hud.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/states/simulation_bound_input.h"
#include "game/session/ui/c_ui_network_player_list.h"
#include "game/vehicle/components/button/c_ui_button_keypad_input.h"

#include <algorithm>
#include <cmath>

namespace
{

// The key that toggles the vehicle physics view, shown as "F2".
constexpr e_key_code vehicle_debug_key = e_key_code(key_f1 + 1);
// Persistent "flags": invert the horizontal and the vertical look.
constexpr uint32_t flag_invert_look_x = 1u << 0;
// The two bits are independent, so a flags value with both set (3) inverts both axes.
constexpr uint32_t flag_invert_look_y = 1u << 1;
// The wheel's notches: the zoom's field of view in degrees, the fine zoom value.
constexpr float wheel_fov_step = 2.0f;
// At 2 degrees a notch the whole range from 80 down to 6 takes 37 notches.
constexpr float fov_min = 6.0f;
constexpr float fov_max = 80.0f;
constexpr float fine_zoom_step = 0.025f;
constexpr float fine_zoom_min = 0.005f;
constexpr float fine_zoom_max = 0.6f;
// The middle mouse button returns to this value. From here ten notches down reach 0.25 - 10 *
// 0.025 = 0, which the lower limit holds at 0.005.
constexpr float fine_zoom_reset = 0.25f;
// Equipment cycling by wheel when no zoom takes it.
constexpr int32_t action_cycle_next = 24;
// The sign of the wheel picks the action and the number of notches is ignored: -3 in one event
// sends a single "next", +3 a single "prev".
constexpr int32_t action_cycle_prev = 25;
// The emote wheel arms after this much pointer travel; smaller moves then keep the choice.
constexpr float emote_arm_travel = 0.05f;
constexpr float emote_min_move = 0.01f;
// 40 degrees in radians, so a full turn has nine sectors.
constexpr float emote_sector = 0.6981317f;
constexpr float two_pi = 6.28318530717959f;
// Pad sticks: nothing within 30 % of the centre, full speed at the edge.
constexpr float stick_dead_zone = 0.3f;
// Has to stay 1 - stick_dead_zone; otherwise a stick at its edge no longer gives exactly full
// speed.
constexpr float stick_span = 0.7f;
constexpr float pad_look_scale = 0.03f * 60.0f;
// Bound pad actions.
constexpr uint32_t action_axis_move_x = 7;
constexpr uint32_t action_axis_move_y = 8;
constexpr uint32_t action_axis_view_x = 9;
constexpr uint32_t action_axis_view_y = 10;
// Five UI actions lie in a row from here, indices 2 to 6, directly below the axis actions 7 to 10.
// on_key_binding depends on their order.
constexpr uint32_t first_ui_button_action = 2;
// Back is the second of the five, so it has bit 1 and belongs to action 3.
constexpr uint32_t ui_back_bit = 1u << 1;
constexpr uint32_t photo_mode_back_command = simulation_ui_code(e_simulation_ui_command::exit_photo_mode);

constexpr uint32_t mouse_button_left = 0;
constexpr uint32_t mouse_button_right = 1;
constexpr uint32_t mouse_button_middle = 2;

// A null element counts as hidden, so callers can pass widgets that may not have been created.
bool shown(const mm_ui_element* element)
{
    return element != nullptr && element->visible != 0;
}

// The stick beyond the dead zone, rescaled so its edge is full length.
void apply_dead_zone(float& x, float& y)
{
    // Works on the length of the stick vector and not on each axis, so the direction is kept and a
    // diagonal is not favoured.
    const float m = std::sqrt(x * x + y * y);
    // A centred stick would otherwise divide by zero below.
    if (m <= 0.0f)
        return;
    // A length of 0.65 gives (0.65 - 0.3) / 0.7 = 0.5, and one of 0.3 or less gives exactly 0.
    // Corners longer than 1 are held at 1, so (0.8, 0.8) becomes about (0.71, 0.71).
    const float t = std::clamp((m - stick_dead_zone) / stick_span, 0.0f, 1.0f);
    x = x / m * t;
    y = y / m * t;
}

// The pad's value of an axis action bound to this pad, negated when the binding says so.
float bound_axis(const c_input_bindings& bindings, uint32_t action_id, const mm_platform_pad& pad)
{
    // A binding to another pad, a negative axis or one past the pad's array reads as 0, a centred
    // stick. The range test must come before the array access.
    const c_input_action& action = bindings.actions[action_id];
    if (action.pad_index != pad.id || action.axis < 0 || action.axis >= int32_t(platform_pad_axis_count))
        return 0.0f;
    const float value = pad.axes[action.axis];
    return action.invert ? -value : value;
}

} // namespace

// True only when both map and services.hud exist. on_mouse_button and on_key_binding rely on this
// when they dereference them after a positive answer.
bool c_game_state_simulation::is_map_open()
{
    return map != nullptr && services.hud != nullptr && services.hud->is_map_open(*map);
}

bool c_game_state_simulation::is_world_input_enabled()
{
    // Panels that do not exist count as hidden.
    const bool dev_panels_hidden = (dev_tab_bar == nullptr || dev_tab_bar->visible == 0) &&
                                   (dev_spawn_panel == nullptr || dev_spawn_panel->visible == 0);
    // Photo mode blocks world input unless the right mouse button is held, which sets
    // mouse_look_held. Being in bed blocks it only outside photo mode, so the camera can still be
    // turned there while lying down. Each remaining condition blocks by itself.
    return (photo_mode == 0 || mouse_look_held != 0) && !is_map_open() && dev_panels_hidden &&
           world_input_blocked == 0 && !(in_bed != 0 && photo_mode == 0) && creative_menu_open == 0 &&
           !shown(keypad_input) && !shown(incapacitated_menu);
}

bool c_game_state_simulation::on_text_input(mm_platform&, c_application_data&, c_game_state_switch&,
                                            c_event_game_to_logic_queue&, uint32_t code_point)
{
    // The developer UI's active element may decline the character, which then goes on to the
    // captured element.
    if (dev_ui.own_style.active != nullptr && dev_ui.own_style.active->on_char(dev_ui.events, code_point))
        return true;
    if (ui.ctx.captured == nullptr)
        return false;
    // The result of on_char is ignored: once an element has the capture, the character counts as
    // used even if the element does nothing with it.
    ui.ctx.captured->on_char(ui.ctx, ui.commands, code_point);
    return true;
}

bool c_game_state_simulation::on_key(mm_platform& platform, c_application_data& data, c_game_state_switch&,
                                     c_event_game_to_logic_queue& game_to_logic, e_key_code key, uint32_t action)
{
    if (dev_ui.own_style.active != nullptr && dev_ui.own_style.active->on_key(dev_ui.events, key, action))
        return true;
    // Unlike characters, a key that the captured element declines goes on to the bindings.
    if (ui.ctx.captured != nullptr && ui.ctx.captured->on_key(platform, ui.ctx, ui.commands, key, action))
        return true;
    // Keeps typed letters from triggering game actions. The debug key below is not covered by this
    // test and works during text input too.
    if (!data.text_input_active)
        game_state_handle_bound_key(*this, game_to_logic, key, action);
    // Only action value 1 toggles, so other actions of the same key do not flip the view back.
    if (key == vehicle_debug_key && action == 1)
    {
        vehicle_debug_render_mode = vehicle_debug_render_mode == 0 ? 1 : 0;
        // Handed to the queue and not deleted here.
        auto* event = new c_event_game_to_logic_debug_set_vehicle_render_mode;
        event->mode = int32_t(vehicle_debug_render_mode);
        game_to_logic.push(event);
        if (banner_text != nullptr && banner_background != nullptr)
        {
            const bool on = vehicle_debug_render_mode == 1;
            if (on)
            {
                const mm_string text("<1>(F2) <0>Debug Vehicle Physics");
                // The text is laid out again only when it changes. This has to precede the resize
                // below, which reads the width measured from the layout.
                if (banner_text->text != text)
                {
                    banner_text->text = text;
                    banner_text->refresh_text(ui.ctx);
                }
                // Leaves 0.05 of margin in total, so a measured width of 0.4 gives a background of
                // 0.45.
                banner_background->set_size(ui.ctx, banner_text->layout.measured_width + 0.05f, 0.075f);
            }
            banner_text->set_visible(on);
            banner_background->set_visible(on);
        }
    }
    return false;
}

void c_game_state_simulation::on_key_ui(mm_platform&, c_application_data&, c_game_state_switch&,
                                        c_event_game_to_logic_queue&, e_key_code key)
{
    // Repeats go to the captured element alone, so holding a key down does not fire a bound action
    // or the debug toggle again from here.
    if (ui.ctx.captured != nullptr)
        ui.ctx.captured->on_key_repeat(ui.ctx, ui.commands, key);
}

void c_game_state_simulation::on_mouse_move(mm_platform& platform, c_application_data& data, c_game_state_switch&,
                                            c_event_game_to_logic_queue& game_to_logic,
                                            const mm_platform_cursor& mouse, float dx, float dy,
                                            int32_t wheel_steps)
{
    // While the list is shown it takes every move, with or without wheel steps, so neither the
    // camera nor the equipment reacts behind it.
    if (shown(network_player_list))
    {
        if (wheel_steps != 0 && network_player_list->rows != nullptr)
            network_player_list->rows->on_child_scroll(ui.ctx, nullptr, wheel_steps);
        return;
    }
    if (dev_ui.update_hover(platform, mouse.x, mouse.y, dx, dy))
        return;
    if (ui.on_cursor_move(platform, mouse, dx, dy, wheel_steps))
        return;
    // Comes after the UI has seen the move, so widgets still follow the pointer during text input
    // while map and camera do not.
    if (data.text_input_active)
        return;
    if (map != nullptr && services.hud != nullptr &&
        services.hud->map_on_mouse_move(*map, platform, mouse, dx, dy, wheel_steps))
        return;

    c_camera_controller& camera = camera_controller;
    if (!shown(emote_wheel))
    {
        // 3a.
        if (is_world_input_enabled())
        {
            // The offset keeps the look usable at the lowest setting: sensitivity 0 gives 0.2, 0.5
            // gives 4.2 and 1 gives 8.2.
            const float s = data.persistent.mouse_sensitivity * 8.0f + 0.2f;
            // Slows the look with the zoom: a current_zoom of 0.2 halves it, 0.4 or more leaves it
            // at full speed, and below 0.04 it stays at a tenth so that the camera can still be
            // turned.
            const float z = camera.zoom ? std::clamp(camera.current_zoom / 0.4f, 0.1f, 1.0f) : 1.0f;
            const uint32_t flags = data.persistent.flags;
            const float x = (flags & flag_invert_look_x) != 0 ? -dx : dx;
            const float y = (flags & flag_invert_look_y) != 0 ? -dy : dy;
            // The aspect factor scales the horizontal turn only.
            camera.yaw += data.persistent.mouse_aspect * s * x * z;
            camera.pitch += s * y * z;
        }
        // 3b.
        if (camera.zoom_available != 0 && camera.zoom_mode != 0)
        {
            // In these modes free_speed holds the fine zoom value and distance_vehicle the field
            // of view. A positive notch raises the first but lowers the second, for example from
            // 60 to 58 degrees. This also runs on moves without a notch, when the clamps merely
            // bring the values into range.
            if (camera.fine_zoom_mode != 0)
                camera.free_speed = std::clamp(camera.free_speed + float(wheel_steps) * fine_zoom_step,
                                               fine_zoom_min, fine_zoom_max);
            else
                camera.distance_vehicle =
                    std::clamp(camera.distance_vehicle - wheel_fov_step * float(wheel_steps), fov_min, fov_max);
        }
        else if (wheel_steps < 0)
            game_to_logic.push_key_action(action_cycle_next, 1);
        else if (wheel_steps > 0)
            game_to_logic.push_key_action(action_cycle_prev, 1);
        return;
    }

    c_ui_emote_wheel& wheel = *emote_wheel;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Travel adds up over several moves, so a slow push arms the wheel too. The move that passes
    // the limit can already pick a segment below.
    if (wheel.has_selection == 0)
    {
        wheel.pointer_travel += d;
        if (wheel.pointer_travel > emote_arm_travel)
            wheel.has_selection = 1;
    }
    if (wheel.has_selection != 0 && d > emote_min_move)
    {
        // Only the direction of this move counts, not where the pointer is. The division cannot be
        // by zero, since d is above emote_min_move.
        const float a = std::atan2(-dx / d, dy / d);
        // A move along +x gives a = -1.571, then (6.283 - 1.569) / 0.698 = 6.75, so segment 6; one
        // along -x gives 2.25, so segment 2.
        const float steps = std::floor((two_pi - (a + 3.14f)) / emote_sector);
        // The clamp is needed because 3.14 is slightly less than pi: at a = -pi the quotient is
        // just over 9, one past the ninth sector.
        wheel.selected = std::clamp(int32_t(steps), 0, int32_t(c_ui_emote_wheel::segment_count) - 1);
    }
}

void c_game_state_simulation::on_mouse_button(mm_platform& platform, c_application_data& data,
                                              c_game_state_switch&, c_event_game_to_logic_queue& game_to_logic,
                                              const mm_platform_cursor& mouse, uint32_t button, uint32_t pressed)
{
    // The developer UI is offered the left button only; the others go straight to the normal UI.
    if (button == mouse_button_left && dev_ui.on_mouse_button(button, pressed))
        return;
    if (ui.on_mouse_button(platform, mouse, button, pressed))
        return;
    const bool map_open = is_map_open();
    if (map_open && services.hud->map_on_mouse_button(*map, platform, mouse, button, pressed))
        return;
    // Acts on release, when the map itself did not take the button. A right click opens the
    // context menu unless is_map_view_shown says otherwise; any other case closes it.
    if (map_open && pressed == 0)
    {
        if (button == mouse_button_right && !services.hud->is_map_view_shown(*map))
            services.hud->map_open_context_menu(*map, platform, mouse);
        else
            services.hud->map_close_context_menu(*map);
    }
    if (data.text_input_active || map_open)
        return;
    // Bound actions get presses and releases alike. The right and middle buttons have their fixed
    // camera roles in addition to whatever is bound to them.
    game_state_handle_bound_mouse_button(*this, game_to_logic, button, pressed);
    if (button == mouse_button_right)
        mouse_look_held = pressed != 0 ? 1 : 0;
    else if (button == mouse_button_middle)
        camera_controller.free_speed = fine_zoom_reset;
}

void c_game_state_simulation::on_gamepad(mm_platform& platform, c_application_data&, c_game_state_switch&,
                                         c_event_game_to_logic_queue&, const mm_platform_pad& pad)
{
    const c_input_bindings& bindings = input_get_bindings();
    // The movement stick does double duty: it is offered to the UI and the map as a cursor, and
    // moves the camera only if neither takes it. Both get the raw values, before the dead zone is
    // applied.
    const float cursor_x = bound_axis(bindings, action_axis_move_x, pad);
    const float cursor_y = bound_axis(bindings, action_axis_move_y, pad);
    float look_x = bound_axis(bindings, action_axis_view_x, pad);
    float look_y = bound_axis(bindings, action_axis_view_y, pad);

    const mm_vec2 cursor{cursor_x, cursor_y};
    if (ui.on_gamepad_axis(platform, cursor))
        return;
    if (map != nullptr && services.hud != nullptr &&
        services.hud->map_on_gamepad_axis(*map, platform, cursor, mm_vec2{look_x, look_y}))
        return;
    c_camera_controller& camera = camera_controller;
    // Cleared before the tests below, so that their early return does not leave the last stick
    // movement in place.
    camera.move_axis_x = camera.move_axis_y = 0.0f;

    if (input_from_gamepad != 1 || creative_menu_open != 0 || is_map_open() ||
        (camera.zoom_mode != 0 && camera.hold == 0))
        return;

    // Outside photo mode the stick always gets this far; in photo mode it turns the camera only if
    // photo_mode_key_toggle is not 0.
    if (!(photo_mode != 0 && camera.photo_mode_key_toggle == 0))
    {
        apply_dead_zone(look_x, look_y);
        // The exact comparison with 0 works because the dead zone yields exactly 0 inside its
        // radius.
        if (look_x != 0.0f || look_y != 0.0f)
        {
            // Same slowing by zoom as in on_mouse_move. At full deflection and look_speed 1, a
            // call adds 1.8 without zoom and 0.45 at a current_zoom of 0.1.
            const float z = camera.zoom ? std::clamp(camera.current_zoom / 0.4f, 0.1f, 1.0f) : 1.0f;
            camera.yaw += look_x * pad_look_scale * z * camera.look_speed;
            camera.pitch += look_y * pad_look_scale * z * camera.look_speed;
        }
    }

    if ((photo_mode != 0 && camera.photo_mode_key_toggle == 1) || camera.flying != 0)
    {
        // Copies, because apply_dead_zone changes its arguments in place.
        float x = cursor_x, y = cursor_y;
        apply_dead_zone(x, y);
        if (x != 0.0f || y != 0.0f)
        {
            camera.move_axis_x = x;
            camera.move_axis_y = y;
        }
    }
}

void c_game_state_simulation::on_key_binding(mm_platform& platform, c_application_data&, c_game_state_switch&,
                                             c_event_game_to_logic_queue& game_to_logic, const mm_platform_pad& pad,
                                             uint32_t button, uint32_t pressed)
{
    // Select, back, context, tab left and tab right.
    const c_input_bindings& bindings = input_get_bindings();
    uint32_t flags = 0;
    // Bit n stands for action 2 + n. A button bound to several of these actions sets several bits,
    // and one bound to none leaves flags at 0 but is still offered to the UI and the map.
    for (uint32_t bit = 0; bit < 5; ++bit)
    {
        const c_input_action& action = bindings.actions[first_ui_button_action + bit];
        if (action.pad_index == pad.id && action.gamepad_button == button)
            flags |= 1u << bit;
    }
    if (ui.on_gamepad_button(platform, flags, uint32_t(pad.id), button, pressed))
        return;
    if (map != nullptr && services.hud != nullptr &&
        services.hud->map_on_gamepad_button(*map, platform, flags, uint32_t(pad.id), button, pressed))
        return;

    // One press of back leaves a single layer, in the order photo mode, map, creative menu, and
    // returns so that it does not also fire a bound action. With a modal open or no layer to
    // leave, the press goes on to the bindings.
    if ((flags & ui_back_bit) != 0 && pressed != 0 && ui.ctx.modal == nullptr)
    {
        if (photo_mode != 0)
        {
            // photo_mode is not cleared here; leaving goes through the same command list that the
            // widgets write to.
            ui.commands.push_back(photo_mode_back_command);
            return;
        }
        if (is_map_open())
        {
            services.hud->set_map_open(*map, false);
            return;
        }
        if (creative_menu_open != 0)
        {
            creative_menu_open = 0;
            return;
        }
    }
    game_state_handle_bound_pad_button(*this, game_to_logic, pad.id, button, pressed);
}

void c_game_state_simulation::set_input_device(uint8_t device, c_event_game_to_logic_queue& game_to_logic)
{
    // on_gamepad compares this with 1 and leaves the camera alone for any other value.
    input_from_gamepad = device;
    input_device_changed = 1;
    // A stick held at the moment of the switch would otherwise leave its last movement in the
    // camera.
    camera_controller.move_axis_x = camera_controller.move_axis_y = 0.0f;
    auto* event = new c_event_game_to_logic_set_is_controller;
    event->is_controller = device;
    game_to_logic.push(event);
}
