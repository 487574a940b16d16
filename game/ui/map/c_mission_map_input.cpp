/*
 * Turns mouse, stick and key-binding input into camera targets, hover requests and waypoints, and
 * runs the numbered commands that open views or queue requests to the server. Mouse moves go to
 * ui_root first; sticks and bindings go to it while a view or the context menu is shown. Screen
 * points become world points through world_at_screen. A selection stores what a later command
 * needs, so it must come first: for a vehicle, on_select keeps the id and queues command 27, the
 * server's answer arrives in show_workbench_confirmation, and command 15 or 24 then sends the
 * teleport.
 */
#include "game/ui/map/c_mission_map.h"

#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/transport/c_network_player.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_platform_input.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/input/input_action_defaults.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/ui/map/c_ui_element_hud_marker.h"
#include "game/ui/map/c_ui_element_map_context_menu.h"
#include "game/ui/map/c_ui_element_map_coordinates.h"
#include "game/ui/map/c_ui_element_map_interface.h"
#include "game/ui/map/c_ui_map_research_view.h"
#include "game/vehicle/definitions/research/research_tree_node.h"

#include <algorithm>
#include <string_view>

namespace
{

// The UI actions' binding numbers, in the order of their action flags (select first).
constexpr uint32_t binding_ui_select = 2;
constexpr uint32_t binding_ui_back = 3;
constexpr uint32_t binding_ui_context = 4;
constexpr uint32_t binding_ui_tab_left = 5;
constexpr uint32_t binding_ui_tab_right = 6;
// on_key_binding turns a binding into a flag by its distance from select, so the numbers must
// match the action table. Pinning both ends of the run makes a shifted table fail to compile.
static_assert(std::string_view(input_actions_before_hotkeys[binding_ui_select].name) == "action_ui_select");
static_assert(std::string_view(input_actions_before_hotkeys[binding_ui_tab_right].name) == "action_ui_tab_right");

// Applied once per wheel step: from a target of 1000, two steps forward give 810 and one step back
// gives about 1111.
constexpr float wheel_factor = 0.9f;
// A stick counts beyond this squared length.
constexpr float stick_dead_zone_squared = 0.09f;

float clamp_zoom(float value)
{
    return std::clamp(value, c_mission_map::zoom_min, c_mission_map::zoom_max);
}

// A cursor in window units (y down) as a map-screen point (y up).
mm_vec2 screen_point(const mm_platform_cursor& cursor)
{
    return mm_vec2{cursor.x, -cursor.y};
}

} // namespace

// An orthographic camera's rays are parallel, so the ray's origin already carries the x and z
// under the point and no ground intersection is needed. Its y is no ground height: callers ignore
// it or put in their own (0 for the menu target, 5 for the waypoint).
mm_vec3_f64 c_mission_map::world_at_screen(const mm_vec2& point)
{
    mm_ray ray;
    map_camera.screen_to_ray(point, ray, 1.0f);
    return ray.origin;
}

// Sets only the target and leaves the camera itself in place, so the view glides there by the
// smoothing share. The target's y is ignored and the zoom is kept, within its limits.
void c_mission_map::jump_camera(const mm_vec3_f64& target, float smoothing)
{
    camera_target.x = target.x;
    camera_target.z = target.z;
    zoom_target = clamp_zoom(zoom_target);
    zoom_smoothing = smoothing;
}

bool c_mission_map::on_mouse_move(mm_platform& platform, const mm_platform_cursor& cursor, float dx, float dy,
                                  int32_t wheel)
{
    // Cleared ahead of the early returns, so a closed map, or a move the UI used, leaves no hover
    // request standing.
    cursor_shown = 0;
    hover_requested = 0;
    if (minimised)
        return false;
    if (ui_root.on_cursor_move(platform, cursor, dx, dy, wheel))
        return true;

    const mm_vec2 point = screen_point(cursor);
    const mm_vec3_f64 under = world_at_screen(point);
    if (panel->coordinates != nullptr)
        panel->coordinates->set_position(float(under.x), float(under.z), ui_root.ctx);

    bool held = false;
    for (uint8_t button : cursor.held)
        held = held || button != 0;
    // An open view blocks dragging and wheel zoom below, but hovering goes on under it.
    const bool view_open = panel->current_view != c_ui_element_map_interface::view_none;
    if (!held)
    {
        hover_requested = 1;
        hover_point[0] = point.x;
        hover_point[1] = point.y;
    }
    else if (!view_open)
    {
        // The ground follows the cursor.
        const mm_vec3_f64 moved = world_at_screen(mm_vec2{dx, dy});
        // The camera and its target shift by the same amount, so the distance left to smooth is
        // unchanged and the drag takes effect at once. Moving only the target would make the
        // ground lag behind the cursor.
        mm_vec3_f64& position = math_mat4_f64_translation(map_camera.transform);
        const double shift_x = position.x - moved.x;
        // The sign is opposite to x because dy runs downward and was not flipped as screen_point
        // flips the cursor.
        const double shift_z = moved.z - position.z;
        position.x += shift_x;
        position.z += shift_z;
        camera_target.x += shift_x;
        camera_target.z += shift_z;
        // A button held without movement does not end following.
        if (dx != 0.0f || dy != 0.0f)
            follow_player = 0;
    }

    if (wheel != 0 && !view_open)
    {
        float target = zoom_target;
        for (int32_t i = 0; i < wheel; ++i)
            target *= wheel_factor;
        for (int32_t i = 0; i > wheel; --i)
            target /= wheel_factor;
        zoom_target = clamp_zoom(target);
        zoom_smoothing = 0.2f;
        // At a limit the view does not zoom, so the point under the cursor needs no shift.
        if (zoom_target != zoom_min && zoom_target != zoom_max)
        {
            // Keeps the ground under the cursor in place. For one step forward with the cursor 500
            // m right of the centre, a lies at +500 and b at +450, so the target moves 50 m right;
            // at 0.9 of the old size the cursor is then 450 m from the new centre, on the same
            // spot.
            const float scale = wheel > 0 ? wheel_factor : 1.0f / wheel_factor;
            const mm_vec3_f64 a = under;
            const mm_vec3_f64 b = world_at_screen(mm_vec2{point.x * scale, point.y * scale});
            camera_target.x += a.x - b.x;
            camera_target.z += a.z - b.z;
        }
        zoom_target = clamp_zoom(zoom_target);
        zoom_smoothing = 0.2f;
    }
    return true;
}

bool c_mission_map::on_gamepad_axis(mm_platform& platform, const mm_vec2& left_stick, const mm_vec2& right_stick)
{
    const float right_squared = right_stick.x * right_stick.x + right_stick.y * right_stick.y;
    // The dead zone is compared squared, which saves a root: 0.09 is a deflection of 0.3. It tests
    // the whole right stick, though only its y zooms.
    const float zoom_direction = right_squared > stick_dead_zone_squared ? std::clamp(right_stick.y, -1.0f, 1.0f) : 0.0f;
    if (minimised)
        return false;
    // With a view or the menu open, the left stick drives the UI and the map neither pans nor
    // zooms.
    if (view_or_menu_shown())
    {
        const bool used = ui_root.on_gamepad_axis(platform, left_stick);
        if (used)
            cursor_shown = 1;
        return used;
    }
    // Asked for even with the sticks at rest; hover_point then keeps its last value, and only a
    // left-stick pan moves it to the centre.
    hover_requested = 1;
    const float left_squared = left_stick.x * left_stick.x + left_stick.y * left_stick.y;
    if (left_squared > stick_dead_zone_squared)
    {
        cursor_shown = 1;
        hover_point[0] = 0.0f;
        hover_point[1] = 0.0f;
        const mm_vec3_f64 centre = world_at_screen(mm_vec2{0.0f, 0.0f});
        if (panel->coordinates != nullptr)
            panel->coordinates->set_position(float(centre.x), float(centre.z), ui_root.ctx);
        follow_player = 0;
        // The step grows with the zoom, so panning looks equally fast at each scale: at a target
        // of 1000 a full deflection moves 25 m per call, at 100 it moves 2.5 m.
        const double step_x = 0.025 * double(zoom_target) * double(left_stick.x);
        const double step_z = -0.025 * double(zoom_target) * double(left_stick.y);
        mm_vec3_f64& position = math_mat4_f64_translation(map_camera.transform);
        position.x += step_x;
        position.z += step_z;
        camera_target.x += step_x;
        camera_target.z += step_z;
    }
    if (zoom_direction != 0.0f)
    {
        cursor_shown = 1;
        // At full deflection the target changes by 5% per call; positive y widens the view.
        zoom_target = clamp_zoom(zoom_target * (1.0f + 0.05f * zoom_direction));
        if (zoom_target != zoom_min && zoom_target != zoom_max)
            zoom_smoothing = 0.2f;
    }
    return true;
}

// Captures the destination when the menu opens, because hover changes as the cursor moves on to a
// menu entry. Pending is cleared first, so an earlier destination cannot be confirmed by command
// 14.
void c_mission_map::prepare_fast_travel()
{
    fast_travel_pending = 0;
    if (hover.kind == 1 && game_settings_get_difficulty_settings().fast_travel)
    {
        fast_travel_pending = 1;
        fast_travel_target = hover.position;
    }
}

void c_mission_map::open_context_menu(mm_platform& platform, const mm_vec2& cursor)
{
    prepare_fast_travel();
    const mm_vec2 point{cursor.x, -cursor.y};
    const float aspect = platform.aspect;
    // UI units span 2 along the window's shorter side, while map-screen points run from -1 to 1 on
    // both axes. At aspect 2 a point at x 0.5 becomes 1.0; at aspect 0.5 a y of 0.5 becomes 1.0.
    // Command 7 undoes this.
    const mm_vec2 ui_point = aspect > 1.0f ? mm_vec2{point.x * aspect, point.y} : mm_vec2{point.x, point.y / aspect};
    context_menu->open(ui_root.ctx, aspect, has_waypoint != 0, active_mission_index >= 0, ui_point.x, ui_point.y);
    const mm_vec3_f64 under = world_at_screen(point);
    context_target = mm_vec3_f64{under.x, 0.0, under.z};
}

bool c_mission_map::on_key_binding(mm_platform& platform, mm_network_api& client, uint32_t binding, uint32_t device,
                                   bool pressed)
{
    cursor_shown = 1;
    if (minimised)
        return false;
    // The research tab, index 5, drops out of the cycle when all components are unlocked.
    const int32_t tab_count = game_settings_get_game_mode_settings().unlock_all_components ? 5 : 6;
    if (pressed && binding == binding_ui_tab_right)
    {
        tab_index = (tab_index + 1) % tab_count;
        select_tab_by_index(tab_count);
    }
    else if (pressed && binding == binding_ui_tab_left)
    {
        // Adding tab_count - 1 rather than subtracting 1 keeps the remainder from going negative:
        // from tab 0 of 6, 5 % 6 gives 5.
        tab_index = (tab_index + tab_count - 1) % tab_count;
        select_tab_by_index(tab_count);
    }

    if (view_or_menu_shown())
    {
        if (binding == binding_ui_back)
        {
            panel->show_view(ui_root.ctx, c_ui_element_map_interface::view_none, true);
            context_menu->close();
            return true;
        }
        uint32_t flags = 0;
        // Select becomes bit 0 and tab right bit 4. Other bindings reach the UI with no flag, but
        // still with their number.
        if (binding >= binding_ui_select && binding <= binding_ui_tab_right)
            flags = 1u << (binding - binding_ui_select);
        return ui_root.on_gamepad_button(platform, flags, device, binding, pressed ? 1 : 0);
    }
    // Releases count as used but do nothing, so each action runs once per press.
    if (!pressed)
        return true;
    if (binding == binding_ui_select)
    {
        on_select(client);
        context_menu->close();
    }
    else if (binding == binding_ui_context)
    {
        // The screen centre, as the stick cursor is.
        prepare_fast_travel();
        context_menu->open(ui_root.ctx, platform.aspect, has_waypoint != 0, active_mission_index >= 0, 0.0f, 0.0f);
        const mm_vec3_f64 centre = world_at_screen(mm_vec2{0.0f, 0.0f});
        context_target = mm_vec3_f64{centre.x, 0.0, centre.z};
    }
    return true;
}

// Queues the command a click would give instead of switching here, so handle_ui_command stays the
// one place that selects a panel tab. Tab 0 maps to command 1, tabs 1 to 4 to 28 to 31, and tab 5
// to 3. The tab count is not needed, as tab_index is already wrapped.
void c_mission_map::select_tab_by_index(int32_t)
{
    // Research is a view laid over the map, so it has to go when the cycle moves to another tab.
    if (tab_index < 5 && panel->current_view == c_ui_element_map_interface::view_research)
        panel->show_view(ui_root.ctx, c_ui_element_map_interface::view_none, false);
    uint32_t command = 1;
    if (tab_index >= 1 && tab_index <= 4)
        command = uint32_t(28 + tab_index - 1);
    else if (tab_index == 5)
        command = 3;
    ui_root.commands.push_back(command);
}

// Acts on hover.kind, the logic's last answer. Kinds 1, 3 and 5 count as used even when a setting
// or missing rights stop the action.
bool c_mission_map::on_select(mm_network_api& client)
{
    // A new selection drops the previous destination, whatever is hovered now.
    fast_travel_pending = 0;
    switch (hover.kind)
    {
    case 1:
        if (game_settings_get_difficulty_settings().fast_travel)
        {
            fast_travel_pending = 1;
            fast_travel_target = hover.position;
            if (panel->current_view == c_ui_element_map_interface::view_none)
            {
                panel->show_view(ui_root.ctx, c_ui_element_map_interface::view_fast_travel, false);
                context_menu->close();
            }
        }
        return true;
    case 3:
        panel->show_view(ui_root.ctx, c_ui_element_map_interface::view_dim, false);
        context_menu->close();
        return true;
    case 5:
    {
        const c_network_player* local = client.local_player;
        // Without a local player nobody is privileged, so the vehicle press is ignored.
        const bool privileged = local != nullptr && (local->is_admin || local->is_authorised);
        if (hover.vehicle_flag && !hover.second_vehicle_state &&
            game_settings_get_difficulty_settings().teleport_vehicle && privileged)
        {
            // Stored before command 27 is queued, since that command and the later teleport both
            // read it.
            selected_vehicle_id = uint32_t(hover.vehicle_id);
            ui_root.commands.push_back(27);
        }
        return true;
    }
    default:
        return false;
    }
}

void c_mission_map::set_waypoint_at_screen(mm_platform&, const mm_vec2& point)
{
    has_waypoint = 1;
    const mm_vec3_f64 under = world_at_screen(point);
    waypoint_position = mm_vec3_f64{under.x, 5.0, under.z};
    // The marker holds its own copy, so both must be set together.
    waypoint_marker->world_position = waypoint_position;
}

void c_mission_map::show_workbench_confirmation(bool edit_zone_occupied)
{
    // The answer arrives some time after the press; if the player has opened a view meanwhile, it
    // is dropped rather than replacing that view.
    if (panel->current_view != c_ui_element_map_interface::view_none)
        return;
    if (edit_zone_occupied)
        panel->workbench_dialog->set_text(ui_root.ctx, localisation_get_text(1916), mm_color8{255, 55, 0, 255});
    else
        panel->workbench_dialog->set_text(ui_root.ctx, localisation_get_text(436), mm_color8{230, 230, 230, 255});
    panel->show_view(ui_root.ctx, c_ui_element_map_interface::view_workbench, false);
    context_menu->close();
}

void c_mission_map::handle_ui_command(mm_platform& platform, mm_network_api& client, uint32_t command,
                                      c_event_game_to_logic_queue& events)
{
    mm_ui_context& ctx = ui_root.ctx;
    c_client_to_server_request_queue& requests = client.outgoing_requests;
    const auto show = [&](int32_t view) { panel->show_view(ctx, view, false); };
    const auto close_view_now = [&] { panel->show_view(ctx, c_ui_element_map_interface::view_none, true); };
    // Closes the dialog, then the map, and sends the request only if a vehicle was chosen; id 0
    // means none. Commands 15 and 24 differ only in despawn_after.
    const auto teleport_selected = [&](bool cleanup) {
        close_view_now();
        toggle(platform, client, events);
        if (selected_vehicle_id != 0)
        {
            auto* request = new c_client_to_server_request_teleport_vehicle;
            request->vehicle_id = selected_vehicle_id;
            request->despawn_after = cleanup;
            requests.push(request);
        }
    };
    // Command 13 passes a bare map point with y 0 and asks for placement on the ground; command 14
    // passes the hovered destination with its own height.
    const auto fast_travel = [&](const mm_vec3_f64& where, bool free_position) {
        auto* request = new c_client_to_server_request_fast_travel;
        request->destination = where;
        request->place_on_ground = free_position;
        requests.push(request);
    };

    switch (command)
    {
    case 1:
        tab_index = 0;
        show(c_ui_element_map_interface::view_none);
        panel->select_tab(0);
        break;
    case 2:
        if (panel->current_view == c_ui_element_map_interface::view_dim)
            show(c_ui_element_map_interface::view_none);
        else
        {
            show(c_ui_element_map_interface::view_dim);
            context_menu->close();
        }
        break;
    case 3:
        tab_index = 5;
        if (panel->current_view == c_ui_element_map_interface::view_research)
            show(c_ui_element_map_interface::view_none);
        else
        {
            show(c_ui_element_map_interface::view_research);
            context_menu->close();
        }
        panel->select_tab(0);
        break;
    case 7:
    {
        context_menu->close();
        // Recovers the point where the menu was opened, as the cursor has since moved to the
        // entry. The menu's x and y are its centre, so half its size leads back to the opening
        // corner. At aspect 2, a menu 0.4 wide centred at 1.2 and opened rightward gives 1.0, then
        // 0.5 on the map screen. These fields are read after close(), which must leave them as
        // they were.
        const float s = context_menu->opened_leftward ? -1.0f : 1.0f;
        const float u = context_menu->opened_upward ? -1.0f : 1.0f;
        float px = context_menu->x - context_menu->width * 0.5f * s;
        float py = context_menu->y + context_menu->height * 0.5f * u;
        const float aspect = platform.aspect;
        if (aspect > 1.0f)
            px /= aspect;
        else
            py *= aspect;
        set_waypoint_at_screen(platform, mm_vec2{px, py});
        break;
    }
    case 8:
        context_menu->close();
        has_waypoint = 0;
        break;
    case 9:
        if (has_waypoint)
        {
            context_menu->close();
            jump_camera(waypoint_position, 0.2f);
        }
        break;
    case 10:
        context_menu->close();
        jump_camera(math_mat4_f64_translation(player_transform), 0.2f);
        // Resumes the following that a drag or stick pan ended.
        follow_player = 1;
        break;
    case 11:
        context_menu->close();
        if (mission_markers.size() > 0 && mission_markers.get(0) != nullptr)
            jump_camera(mission_markers.get(0)->world_position, 0.2f);
        break;
    case 12:
        context_menu->close();
        break;
    case 13:
        context_menu->close();
        fast_travel(mm_vec3_f64{context_target.x, 0.0, context_target.z}, true);
        break;
    case 14:
        close_view_now();
        if (fast_travel_pending)
            fast_travel(fast_travel_target, false);
        break;
    case 15:
        teleport_selected(false);
        break;
    case 16:
        show(c_ui_element_map_interface::view_none);
        // The offer is checked again on confirmation, because the logic may have changed or
        // withdrawn it while the dialog was open. The map closes only when a request is sent.
        if (purchase_tile != nullptr && purchase_tile->purchasable && !purchase_tile->owned)
        {
            auto* request = new c_client_to_server_request_purchase_island;
            request->cell_x = int32_t(purchase_tile->cell_x);
            request->cell_z = int32_t(purchase_tile->cell_z);
            request->is_free = false;
            requests.push(request);
            toggle(platform, client, events);
        }
        break;
    case 17:
        toggle(platform, client, events);
        break;
    case 21:
    {
        // Commands 21 to 23 form one dialogue: 21 asks about the selected node, 22 goes back to
        // the tree, and 23 goes back and sends the request. The selection must outlast these view
        // changes, as 23 reads it after showing the tree.
        const research_tree_node* node = panel->research_view != nullptr ? panel->research_view->selected_node : nullptr;
        if (node != nullptr)
        {
            show(c_ui_element_map_interface::view_research_dialog);
            panel->research_dialog->set_text(ctx, localisation_get_text_insert(442, node->get_display_text()),
                                             mm_color8{230, 230, 230, 255});
        }
        break;
    }
    case 22:
        show(c_ui_element_map_interface::view_research);
        break;
    case 23:
    {
        show(c_ui_element_map_interface::view_research);
        const research_tree_node* node = panel->research_view != nullptr ? panel->research_view->selected_node : nullptr;
        if (node != nullptr)
        {
            auto* request = new c_client_to_server_request_begin_research;
            request->research_list = node->kind;
            request->entry_id = node->tech_id;
            request->entry_name = node->name;
            requests.push(request);
        }
        break;
    }
    case 24:
        teleport_selected(true);
        break;
    case 25:
    case 26:
    {
        context_menu->close();
        auto* request = new c_client_to_server_request_ban_steam_id;
        // The id arrives as two 32-bit halves, high half first. Going through uint32_t keeps a
        // negative low half from filling the upper bits with ones: halves 1 and -1 give
        // 0x1FFFFFFFF.
        request->steam_id = (uint64_t(uint32_t(hover.character_ids[0])) << 32) | uint64_t(uint32_t(hover.character_ids[1]));
        request->add_to_ban_list = command == 26;
        requests.push(request);
        break;
    }
    // Opens no dialog itself; that waits for the server's answer on whether the edit zone is
    // occupied.
    case 27:
    {
        auto* request = new c_client_to_server_request_map_vehicle_pressed;
        request->vehicle_id = selected_vehicle_id;
        requests.push(request);
        break;
    }
    case 28:
    case 29:
    case 30:
    case 31:
        // The reverse of select_tab_by_index: 28 gives tab 1 and 31 gives tab 4.
        tab_index = int32_t(command) - 27;
        show(c_ui_element_map_interface::view_none);
        panel->select_tab(tab_index);
        break;
    default:
        break;
    }
    // Played for each command, including numbers without a case; only 12, which just closes the
    // menu, has a different sound.
    events.push_play_sound_global(command == 12 ? 9 : 1);
}
