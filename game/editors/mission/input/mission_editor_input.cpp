/*
 * Turns keyboard, pad and mouse events into editor actions: shortcuts, camera motion, gizmo drags,
 * and placing or picking components. Keys and mouse events are offered to the UI first, and the
 * handlers act on what it leaves. Presses and releases set held flags such as shift_held,
 * orbit_held and pan_held, which later moves and clicks read, so one drag spans several calls. A
 * left press that neither the UI nor a gizmo takes ends in click_location, where current_view
 * decides between placing, selecting and linking. Camera input writes only the target values, not
 * the current ones.
 */
#include "game/editors/mission/c_game_state_mission_editor.h"

#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_platform_input.h"
#include "engine/ui/elements/mm_ui_element_editbox.h"
#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include "engine/ui/ui_cursor_position.h"
#include "engine/ui/ui_give_keyboard.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/services/input/c_input_bindings.h"
#include "game/world/addons/addon_component_type.h"

#include <algorithm>
#include <cmath>

namespace
{

// Letter keys are offsets from key_a, which needs the letters to be consecutive in e_key_code: 'f'
// - 'a' is 5, so key_f is key_a + 5.
constexpr e_key_code key_c = e_key_code(key_a + ('c' - 'a'));
constexpr e_key_code key_f = e_key_code(key_a + ('f' - 'a'));
constexpr e_key_code key_v = e_key_code(key_a + ('v' - 'a'));
constexpr uint32_t mouse_left = 0;
constexpr uint32_t mouse_right = 1;
constexpr uint32_t mouse_middle = 2;
// The interface's code for its back button.
constexpr uint32_t command_back = 1;

// Factors applied to mouse movement: pan_rate is further multiplied by the camera distance, while
// orbit_rate is applied to dx and dy directly.
constexpr float pan_rate = 0.75f;
constexpr float orbit_rate = 1.5f;
constexpr float zoom_step = 0.2f;
// Limits for the point the camera looks at: x and z stay within -500 to 500, y within -150 to 500.
constexpr double pan_reach = 500.0;
constexpr double pan_floor = -150.0;

// The element's screen position is its lower left corner, so the box extends right and up from it.
// Points exactly on an edge count as inside. The point must be in the same UI units as width and
// height, which is why the caller converts the cursor first.
bool inside(const mm_ui& ui, const mm_ui_element& element, const mm_vec2& point)
{
    float left = 0.0f;
    float bottom = 0.0f;
    ui.get_screen_position(element, left, bottom);
    return point.x >= left && point.x <= left + element.width && point.y >= bottom && point.y <= bottom + element.height;
}

} // namespace

// Tells on_key whether its shortcuts must stay quiet. The modal test comes before the casts, so an
// open dialog blocks shortcuts whatever its type; any other element blocks them only as an
// editable field.
bool c_game_state_mission_editor::keyboard_taken() const
{
    const mm_ui_element* element = ui_keyboard_element(ui.ctx);
    if (element == nullptr)
        return false;
    // A button keeps the capture after its press, but only a field being typed in, or an
    // open dialog, holds the keyboard: the shortcuts work right after a toolbar click.
    if (element == ui.ctx.modal)
        return true;
    // A plain edit box may have the capture without being edited, so its editing flag decides, not
    // the capture itself.
    if (const auto* field = dynamic_cast<const mm_ui_element_editbox*>(element))
        return field->editing != 0;
    if (const auto* text = dynamic_cast<const c_ui_element_editbox_adv_text*>(element))
        return !text->read_only;
    return false;
}

// Reports the character as used whenever some element has the keyboard, even if that element has
// no use for text. This is broader than keyboard_taken, which looks at the kind of element.
bool c_game_state_mission_editor::on_text_input(mm_platform&, c_application_data&, c_game_state_switch&,
                                                c_event_game_to_logic_queue&, uint32_t code_point)
{
    mm_ui_element* focused = ui_keyboard_element(ui.ctx);
    if (focused == nullptr)
        return false;
    focused->on_char(ui.ctx, ui.commands, code_point);
    return true;
}

// Repeats go only to the element with the keyboard; the editor's own shortcuts do not run from
// here.
void c_game_state_mission_editor::on_key_ui(mm_platform&, c_application_data&, c_game_state_switch&,
                                            c_event_game_to_logic_queue&, e_key_code key)
{
    if (mm_ui_element* focused = ui_keyboard_element(ui.ctx))
        focused->on_key_repeat(ui.ctx, ui.commands, key);
}

// Pad counterpart of the interface's back button: it queues the same command instead of calling
// go_back, so both take one path. The button and the pad must both match the binding, and only the
// press counts, so one push gives one command.
void c_game_state_mission_editor::on_key_binding(mm_platform&, c_application_data&, c_game_state_switch&,
                                                 c_event_game_to_logic_queue&, const mm_platform_pad& pad,
                                                 uint32_t button, uint32_t pressed)
{
    const c_input_action* back = input_get_bindings().find_by_name(mm_string("action_ui_back"));
    if (back != nullptr && pressed == 1 && back->gamepad_button == button && back->pad_index == pad.id)
        ui.commands.push_back(command_back);
}

// Handles a key in three stages: the focused element may consume it, then the modifier flags are
// updated, then the shortcuts run if nobody is typing. The shortcuts themselves return false, so
// true means that the UI consumed the key.
bool c_game_state_mission_editor::on_key(mm_platform& platform, c_application_data&, c_game_state_switch&,
                                         c_event_game_to_logic_queue&, e_key_code key, uint32_t action)
{
    if (mm_ui_element* focused = ui_keyboard_element(ui.ctx))
        if (focused->on_key(platform, ui.ctx, ui.commands, key, action))
            return true;

    // Any action other than 1 counts as not pressed. The flags are set before the keyboard_taken
    // test, so a modifier released while a field is being edited is still cleared, provided the
    // field did not consume the key.
    const bool pressed = action == 1;
    // Right control stays free for the system's own shortcuts.
    if (key == key_left_shift || key == key_right_shift)
        shift_held = pressed;
    if (key == key_left_control)
        ctrl_held = pressed;
    if (keyboard_taken())
        return false;

    // Centres the camera on the selection, or on the placement point when nothing is selected.
    if (key == key_f && pressed)
    {
        if (selected_component != nullptr)
        {
            // Elements 12 to 14 of the transform hold the translation. They are floats and are
            // widened to the doubles the camera target uses.
            const float* m = selected_component->spawn_transform.m;
            camera_target.target = {double(m[12]), double(m[13]), double(m[14])};
        }
        else
            camera_target.target = placement_point;
    }
    if (key == key_c && pressed && ctrl_held && selected_component != nullptr)
        copy_selected_component();
    // Releasing the key also enters this branch but pastes nothing.
    if (key == key_v && ctrl_held)
    {
        if (pressed)
            paste_component(platform);
        return false;
    }
    if (key == key_enter && pressed && current_view == mission_editor_view_place_component)
        go_back(platform);
    // Only opens the delete view; the component is not removed here.
    if (key == key_delete && pressed && selected_component != nullptr)
        set_view(platform, mission_editor_view_delete_selected_component, false);
    return false;
}

// Drives the camera and the active gizmo. Each early return below ends both, so while the cursor
// is over a panel neither a camera drag nor a gizmo drag advances.
void c_game_state_mission_editor::on_mouse_move(mm_platform& platform, c_application_data&, c_game_state_switch&,
                                                c_event_game_to_logic_queue&, const mm_platform_cursor& mouse,
                                                float dx, float dy, int32_t wheel_steps)
{
    // Stored before the UI may take the move, so the position stays current even over panels; the
    // gizmo calls use this copy.
    cursor_position = {mouse.x, mouse.y};
    if (ui.on_cursor_move(platform, mouse, dx, dy, wheel_steps))
        return;

    // The camera only over the open tile, not through the panels over it.
    if (home_view != mission_editor_view_location)
        return;
    // Element boxes are in UI units, so the cursor is converted before the test against the
    // drawer.
    const mm_vec2 point = ui_cursor_to_box(platform.aspect, ui.width, ui.height, mouse.x, mouse.y);
    const c_ui_component_properties_drawer* drawer = property_panel.drawer;
    if (drawer != nullptr && drawer->shown != 0 && drawer->visible != 0 && inside(ui, *drawer, point))
        return;
    // A shown backdrop or input shield covers the whole view as far as the camera is concerned, so
    // no position test is made.
    if (ui_root != nullptr && ((ui_root->backdrop != nullptr && ui_root->backdrop->shown != 0) ||
                               (ui_root->input_shield != nullptr && ui_root->input_shield->shown != 0)))
        return;

    if (pan_held)
    {
        const mm_vec3_f64& eye = math_mat4_f64_translation(camera.transform);
        // Farther out, one drag covers more ground.
        const float scale = float(std::sqrt(
                                (eye.x - camera_target.current.x) * (eye.x - camera_target.current.x) +
                                (eye.y - camera_target.current.y) * (eye.y - camera_target.current.y) +
                                (eye.z - camera_target.current.z) * (eye.z - camera_target.current.z))) *
                            pan_rate;
        // Elements 0 to 2 are the camera's first axis and 4 to 6 its second, so the target slides
        // in the plane of the view however the camera is turned. At distance 100 the scale is 75,
        // so a dx of 0.1 shifts the target by 7.5 against the first axis.
        const double* m = camera.transform.m;
        const double right = double(dx * scale);
        const double up = double(dy * scale);
        mm_vec3_f64& target = camera_target.target;
        target.x = std::clamp(target.x - m[0] * right + m[4] * up, -pan_reach, pan_reach);
        target.y = std::clamp(target.y - m[1] * right + m[5] * up, pan_floor, pan_reach);
        target.z = std::clamp(target.z - m[2] * right + m[6] * up, -pan_reach, pan_reach);
    }
    if (orbit_held)
    {
        camera_yaw.target += dx * orbit_rate;
        camera_pitch.target += dy * orbit_rate;
    }
    // Dividing one way and multiplying the other makes the steps cancel out. Two steps in take 140
    // to 140 / 1.4 = 100; for two steps out, steps is -2, the factor is 1 + 0.4, and 100 returns
    // to 140. The factor stays above 1 for any number of steps, so the distance cannot reach zero
    // or change sign. Clamping to the limits is the one thing that breaks the symmetry.
    if (wheel_steps != 0)
    {
        const float steps = float(wheel_steps);
        if (wheel_steps > 0)
            camera_distance.target /= 1.0f + zoom_step * steps;
        else
            camera_distance.target *= 1.0f - zoom_step * steps;
        camera_distance.target = std::clamp(camera_distance.target, camera_min_distance, camera_max_distance);
    }

    if (selected_component == nullptr)
        return;
    const mm_mat4_f64 parent;
    // The mode numbers are 0 for move, 1 for rotate and 2 for scale, and must agree with the
    // switch in on_mouse_button. Moves are passed on even with no button held; the gizmo itself
    // tracks whether it is being dragged.
    switch (gizmo_mode)
    {
    case 0: move_gizmo.on_mouse_move(platform, cursor_position, camera, parent, selected_transform, 0.0); break;
    case 1: rotate_gizmo.on_mouse_move(platform, cursor_position, camera, selected_transform); break;
    case 2: {
        // selected_bounds holds the minimum corner in its first three values and the maximum in
        // the last three. The box is built from it and copied back after the call, so that the
        // next move starts from whatever the gizmo made of it.
        mm_aabb_f64 box{{selected_bounds[0], selected_bounds[1], selected_bounds[2]},
                        {selected_bounds[3], selected_bounds[4], selected_bounds[5]}};
        scale_gizmo.on_mouse_move(platform, cursor_position, camera, selected_transform, box);
        const double corners[6] = {box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z};
        std::copy(corners, corners + 6, selected_bounds);
        break;
    }
    default: break;
    }
}

void c_game_state_mission_editor::on_mouse_button(mm_platform& platform, c_application_data&,
                                                  c_game_state_switch&, c_event_game_to_logic_queue&,
                                                  const mm_platform_cursor& mouse, uint32_t button, uint32_t pressed)
{
    // The held flags change before the UI can take the event. Otherwise a button released over a
    // panel would leave the camera orbiting or panning on later moves.
    const bool press = pressed == 1;
    if (button == mouse_left)
        left_button_held = press;
    else if (button == mouse_right)
        orbit_held = press;
    else if (button == mouse_middle)
        pan_held = press;

    cursor_position = {mouse.x, mouse.y};
    if (ui.on_mouse_button(platform, mouse, button, pressed))
        return;

    // The gizmos drag with the left button only: the others turn and pan the camera.
    if (selected_component != nullptr && button == mouse_left)
    {
        const mm_mat4_f64 parent;
        // The gizmo gets a copy, so a press or release leaves selected_transform as it was; the
        // transform is edited through on_mouse_move.
        mm_mat4_f64 edited = selected_transform;
        const int32_t state = press ? 1 : 0;
        bool taken = false;
        switch (gizmo_mode)
        {
        case 0:
            taken = move_gizmo.on_mouse_button(platform, camera, cursor_position, false, state, parent, edited);
            break;
        case 1: taken = rotate_gizmo.on_mouse_button(platform, camera, cursor_position, false, state, edited); break;
        case 2: {
            const mm_aabb_f64 box{{selected_bounds[0], selected_bounds[1], selected_bounds[2]},
                                  {selected_bounds[3], selected_bounds[4], selected_bounds[5]}};
            taken = scale_gizmo.on_mouse_button(platform, camera, cursor_position, false, state, edited, box);
            break;
        }
        default: break;
        }
        // A press on a gizmo handle must not also count as a click on the location, which could
        // change the selection under the drag.
        if (taken)
            return;
    }

    if (button != mouse_left || !press)
        return;
    click_location(platform);
}

// Clears the queue first, so with no location open the caller gets an empty result and not the
// hits of an earlier pick.
void c_game_state_mission_editor::pick_at_cursor(const mm_platform& platform,
                                                 mm_queue<c_playlist_location_component_hit>& hits)
{
    hits.clear();
    if (current_location != nullptr)
        current_location->pick_components(cursor_segment(platform, pick_ray_length), hits);
}

// Acts on one left press according to current_view. Placing is handled first and returns; the four
// picking views share one ray pick, and a press in any other view does nothing.
void c_game_state_mission_editor::click_location(mm_platform& platform)
{
    if (current_view == mission_editor_view_place_component)
    {
        place_component(platform);
        // Several of a kind go down one after another; a vehicle comes from its file once.
        if (!shift_held || placing_kind == addon_component_type_vehicle)
            set_view(platform, mission_editor_view_location, false);
        return;
    }

    const bool picking_view =
        current_view == mission_editor_view_location || current_view == mission_editor_view_component_selected ||
        current_view == mission_editor_view_set_vehicle_parent || current_view == mission_editor_view_link_graph_nodes;
    if (!picking_view || current_location == nullptr)
        return;
    mm_queue<c_playlist_location_component_hit> hits;
    pick_at_cursor(platform, hits);

    // The hit behind the one with the id, wrapping to the nearest; the nearest when none has it.
    const auto next_after = [&](uint32_t component_id) {
        // Needs at least one hit, so callers test for an empty queue first. With hits 5, 8, 3 it
        // gives 3 after 8, 5 after 3, and 5 for an id that is not there.
        for (uint32_t i = 0; i < hits.size(); ++i)
            if (hits.get(i).component_id == component_id)
                return hits.get((i + 1) % hits.size()).component_id;
        return hits.get(0).component_id;
    };
    const auto keep_only = [&](uint32_t kind) {
        // Runs from the back so that erasing an entry cannot move one that has not been checked
        // yet.
        for (uint32_t i = hits.size(); i-- > 0;)
            if (hits.get(i).component_type != kind)
                hits.erase(i);
    };

    switch (current_view)
    {
    case mission_editor_view_location:
        if (!hits.empty())
        {
            select_component(hits.get(0).component_id);
            set_view(platform, mission_editor_view_component_selected, false);
        }
        break;
    case mission_editor_view_component_selected:
        if (hits.empty())
        {
            select_component(0);
            set_view(platform, mission_editor_view_location, false);
        }
        else
            // Clicking one spot again steps through the components stacked under it.
            select_component(next_after(selected_component != nullptr ? selected_component->id : 0));
        break;
    case mission_editor_view_set_vehicle_parent:
        if (hits.empty())
        {
            go_back(platform);
            break;
        }
        // Components of other kinds may cover a vehicle, so they are dropped before choosing. If
        // no vehicle is left, the click counts as one on empty space and leaves the view.
        keep_only(addon_component_type_vehicle);
        if (hits.empty())
            go_back(platform);
        else if (selected_component != nullptr)
            set_selected_vehicle_parent(next_after(selected_component->vehicle_parent_id));
        break;
    case mission_editor_view_link_graph_nodes:
        if (hits.empty())
        {
            go_back(platform);
            break;
        }
        // Unlike the parent choice there is no stepping: the nearest node is toggled, so a second
        // click on it undoes the first.
        keep_only(addon_component_type_graph_node);
        if (hits.empty())
            go_back(platform);
        else if (selected_component != nullptr)
            toggle_graph_link(hits.get(0).component_id);
        break;
    default: break;
    }
}
