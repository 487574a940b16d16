/*
 * Runs the full-screen map, the minimap camera and the HUD elements that share their UI tree. init
 * builds the tree and has to come before the other calls. Each update then runs the UI, handles
 * its commands, eases the map camera towards its target, and queues the camera and any hover
 * question for the logic; the tooltip is built from the hover record. Opening and closing turn on
 * the minimised flag, which decides whether the panel or the markers in the game view are shown
 * and which camera is reported.
 */
#include "game/ui/map/c_mission_map.h"

#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_map_get_hover_data.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_map_camera_data.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_map_lod.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/ui/hud/c_ui_element_hud_interface.h"
#include "game/ui/hud/c_ui_element_notification_system.h"
#include "game/ui/map/c_ui_element_hud_marker.h"
#include "game/ui/map/c_ui_element_map_context_menu.h"
#include "game/ui/map/c_ui_element_map_interface.h"
#include "game/ui/map/c_ui_map_research_view.h"
#include "game/ui/map/c_ui_map_tooltip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace
{

constexpr mm_color8 tooltip_colour{42, 41, 39, 255};

struct single_page
{
    const char* texture;
    const char* name;
};

// Single-picture pages of 128 x 128 the map's screens use beside the shared sprites.
constexpr single_page map_pages[] = {
    {"graphics/ui/tooltip_arrow_down.txtr", "tooltip_arrow_down"},
    {"graphics/ui/tooltip_arrow_up.txtr", "tooltip_arrow_up"},
    {"graphics/ui/checkbox_empty_d.txtr", "checkbox_empty"},
    {"graphics/ui/checkbox_tick_d.txtr", "checkbox_tick"},
    {"graphics/ui/checkbox_cross_d.txtr", "checkbox_cross"},
    {"graphics/main_ui/main_ui_testicon_d.txtr", "main_ui_testicon"},
};

// Looking straight down: a quarter turn about X, at `position`.
void place_looking_down(mm_camera_orthographic& camera, const mm_vec3_f64& position)
{
    // The whole matrix is reset first, so nothing of an earlier orientation or position remains.
    camera.transform = mm_mat4_f64{};
    math_mat4_f64_set_rotation_x(camera.transform, std::numbers::pi / 2.0);
    math_mat4_f64_translation(camera.transform) = position;
}

// Gives a line such as "\nLabel: 12". The break comes first, so several results can be appended to
// one another without a separator.
mm_string text_with_value(uint32_t id, const mm_string& value)
{
    mm_string line("\n");
    line.append(localisation_get_text(id));
    line.append(mm_string(": "));
    line.append(value);
    return line;
}

} // namespace

c_mission_map::c_mission_map(float layout_a, float layout_b, float layout_c, float layout_d)
    : layout_values{layout_a, layout_b, layout_c, layout_d}
{
    screen_camera.set_extents(-1.0f, 1.0f, -1.0f, 1.0f);
    math_mat4_f64_translation(screen_camera.transform) = mm_vec3_f64{0.0, 0.0, -1.0};
    screen_camera.near_plane = 0.1f;
    screen_camera.far_plane = 2.0f;
    // These extents hold only until init sets the real ones.
    map_camera.set_extents(-1.0f, 1.0f, -1.0f, 1.0f);
    minimap_camera.set_extents(-1.0f, 1.0f, -1.0f, 1.0f);
}

// The slot is cleared only while it still points to this map; if another map has taken it, that
// entry stays. The UI tree is released here with its own context, while both still exist.
c_mission_map::~c_mission_map()
{
    if (maker_slot != nullptr && *maker_slot == this)
        *maker_slot = nullptr;
    ui_root.release(ui_root.ctx);
}

// The depth range is measured downwards from height 200, so it covers world heights from 190 to
// -3800.
void c_mission_map::set_map_camera_frame(float aspect)
{
    map_camera.set_extents(-0.5f * zoom * aspect, 0.5f * zoom * aspect, -0.5f * zoom, 0.5f * zoom);
    place_looking_down(map_camera, mm_vec3_f64{0.0, 200.0, 0.0});
    map_camera.near_plane = 10.0f;
    map_camera.far_plane = 4000.0f;
    map_camera.update(aspect);
}

void c_mission_map::init(mm_platform& platform, mm_resource_manager& resources, c_resource_manager_deferred& pending,
                         c_application_data& data, mm_resource_texture* label_font)
{
    // The icon set's resources are made by the owner's next run of `pending`.
    icon_set.load(pending, platform, nullptr);

    teleport_allowed = game_settings_get_difficulty_settings().teleport_vehicle ? 1 : 0;

    const float aspect = platform.aspect;
    set_map_camera_frame(aspect);
    // The view spans half the base extent: a base of 400 would give 100 to each side, 200 across.
    const float minimap_half = 0.25f * minimap_extent_base;
    minimap_camera.set_extents(-minimap_half, minimap_half, -minimap_half, minimap_half);
    place_looking_down(minimap_camera, mm_vec3_f64{0.0, 200.0, 0.0});
    minimap_camera.near_plane = 10.0f;
    minimap_camera.far_plane = 4000.0f;
    minimap_camera.update(aspect);
    screen_camera.update(aspect);

    basic_material.init(resources);
    texture_material.init(resources);
    environment_material.init(resources);
    fog_material.init(resources);
    label_font_texture = label_font;

    mm_ui_context& ctx = ui_root.ctx;
    build_ui_sprite_registry(platform.file_system, ctx);
    for (const single_page& page : map_pages)
        ui_add_single_sprite(mm_string(page.texture), mm_string(page.name), 128, 128, ctx);
    ctx.load_atlas(platform.file_system, mm_string("graphics/ui/map/atlas_mapicons.xml"));
    ui_add_single_sprite(mm_string("graphics/ui/dot_d.txtr"), mm_string("dot"), 128, 128, ctx);

    ui_root.init(resources, &platform.audio, data.main_font, data.main_font_texture, data.fixed_width_font,
                 data.fixed_width_font_texture);
    ui_root.fit_to_screen(aspect);

    // The members set from here on point into the UI tree. No method here deletes the elements one
    // by one; the destructor releases the tree as a whole.
    waypoint_marker = static_cast<c_ui_element_hud_marker*>(ui_root.add_leaf_child(ctx, new c_ui_element_hud_marker()));
    waypoint_marker->world_position = waypoint_position;
    waypoint_marker->previous_position = waypoint_position;
    {
        // set_marker wants a camera and init is given none, so a default one stands in; update
        // passes the game's camera on each call.
        mm_camera_orthographic default_camera;
        waypoint_marker->set_marker(ctx, 3, localisation_get_text(424), default_camera);
    }
    waypoint_marker->visible = 0;
    dimming_graphic = static_cast<mm_ui_element_graphic*>(
        ui_root.add_leaf_child(ctx, new mm_ui_element_graphic(0.0f, 0.0f, 0.2f, 0.1f, 4, mm_color8{22, 21, 19, 255})));
    dimming_graphic->visible = 0;
    distance_text = static_cast<mm_ui_element_text*>(ui_root.add_leaf_child(
        ctx, new mm_ui_element_text(0.0f, 0.0f, 0.2f, 0.1f, 4, mm_color8{230, 230, 230, 255}, mm_string("0km"), 4,
                                    0.0005f, 1.0f)));
    distance_text->visible = 0;
    panel = static_cast<c_ui_element_map_interface*>(
        ui_root.add_leaf_child(ctx, new c_ui_element_map_interface(0.0f, 0.0f, 2.6666667f, 2.0f)));
    // The HUD hangs on the root and not on the panel, so hiding the panel while the map is
    // minimised does not hide notifications.
    hud_root = static_cast<c_ui_element_hud_interface*>(ui_root.add_leaf_child(ctx, new c_ui_element_hud_interface()));
    cursor_element = static_cast<mm_ui_element_composite*>(
        ui_root.add_leaf_child(ctx, new mm_ui_element_composite(0.0f, 0.0f, 0.0f, 0.0f, 4, mm_color8{})));
    cursor_ring = static_cast<c_ui_element_circle*>(cursor_element->add_leaf_child(
        ctx, new c_ui_element_circle(0.0f, 0.0f, 0.03f, 4, mm_color8{255, 255, 255, 128},
                                     c_ui_element_circle::style_ring, c_ui_element_circle::portion_whole)));
    cursor_dot = static_cast<c_ui_element_circle*>(cursor_element->add_leaf_child(
        ctx, new c_ui_element_circle(0.0f, 0.0f, 0.03f, 4, mm_color8{192, 120, 86, 255},
                                     c_ui_element_circle::style_disc, c_ui_element_circle::portion_whole)));
    cursor_element->visible = 0;

    // Tooltip and context menu are children of the panel: they disappear with it, and the
    // tooltip's position is worked out in the panel's coordinates.
    map_tooltip = static_cast<c_ui_map_tooltip*>(
        panel->add_leaf_child(ctx, new c_ui_map_tooltip(0.0f, 0.0f, 0.7f, 0.085f, tooltip_colour, 0)));
    context_menu = static_cast<c_ui_element_map_context_menu*>(
        panel->add_leaf_child(ctx, new c_ui_element_map_context_menu(0.0f, 0.0f, 0.4f, 0.5f, 4)));
    // Built open: closed until the first right click.
    context_menu->close();
    panel->visible = 0;
    // -1 stands for no active mission; the marker checks test for 0 or more.
    active_mission_index = -1;
    set_map_camera_frame(aspect);
}

// True while a page or the context menu lies over the map; update hides the map cursor then.
bool c_mission_map::view_or_menu_shown() const
{
    return panel->current_view != c_ui_element_map_interface::view_none || context_menu->closed == 0;
}

// The order matters: UI commands come first, so a zoom or position they change is used in the same
// call, and the cameras are updated before their matrices are copied into events.
void c_mission_map::update(mm_platform& platform, mm_network_api& client, c_event_game_to_logic_queue& events,
                           const mm_camera& game_camera)
{
    mm_ui_context& ctx = ui_root.ctx;
    const float aspect = platform.aspect;
    // Read again on each call, so a changed difficulty setting takes effect without a new init.
    teleport_allowed = game_settings_get_difficulty_settings().teleport_vehicle ? 1 : 0;
    cursor_element->visible = (cursor_shown && !minimised && !view_or_menu_shown()) ? 1 : 0;
    // The ring and the dot exclude each other: the ring for hover kind 0, the dot for any other
    // kind.
    cursor_ring->visible = hover.kind == 0 ? 1 : 0;
    cursor_dot->visible = hover.kind == 0 ? 0 : 1;
    ui_root.fit_to_screen(aspect);
    ui_root.update(platform);
    // Commands pushed while handling are handled in this drain too.
    for (uint32_t i = 0; i < ui_root.commands.size(); ++i)
        handle_ui_command(platform, client, ui_root.commands.get(i), events);
    ui_root.commands.clear();
    if (!minimised)
    {
        auto* lod = new c_event_game_to_logic_set_map_lod;
        // The target is sent and not the eased zoom, so the logic learns at once which distance
        // the view is heading for.
        lod->view_distance = zoom_target;
        events.push(lod);
    }
    else
    {
        // The screen position is needed only while minimised, because refresh_visibility hides the
        // marker on the open map.
        waypoint_marker->update_screen_position(1.0f, ctx, game_camera, aspect);
    }
    waypoint_marker->set_marker(ctx, 3, localisation_get_text(424), game_camera);

    // The player's heading, then looking down, at 10 m over the player.
    {
        // Widens the 3 x 3 float rotation into a 4 x 4 double matrix, both stored column by
        // column: for column 1, row 2, element 5 goes to element 6.
        mm_mat4_f64 heading;
        const float* r = player_rotation.m;
        for (int c = 0; c < 3; ++c)
            for (int row = 0; row < 3; ++row)
                heading.m[c * 4 + row] = double(r[c * 3 + row]);
        mm_mat4_f64 down;
        math_mat4_f64_set_rotation_x(down, std::numbers::pi / 2.0);
        // The heading makes the minimap turn with the player, while the large map keeps its
        // orientation. This assignment replaces the whole matrix, so the position has to be
        // written after it.
        minimap_camera.transform = math_mat4_f64_mul(heading, down);
        const mm_vec3_f64& player = math_mat4_f64_translation(player_transform);
        math_mat4_f64_translation(minimap_camera.transform) = mm_vec3_f64{player.x, 10.0, player.z};
    }

    // The smoothing is a share of the remaining way per call, not per second. With 0.25, a zoom of
    // 1000 and a target of 2000 give 1250, then 1437.5; with 1 the target is reached at once.
    const float s = zoom_smoothing;
    zoom = (1.0f - s) * zoom + s * zoom_target;
    // A reference into the camera's transform, so the three lines below move the camera itself.
    // They must come before map_camera.update.
    mm_vec3_f64& position = math_mat4_f64_translation(map_camera.transform);
    position.x += (camera_target.x - position.x) * double(s);
    position.y += (camera_target.y - position.y) * double(s);
    position.z += (camera_target.z - position.z) * double(s);
    // Here zoom is half the visible height: 1000 at an aspect of 1.6 shows 3200 by 2000.
    map_camera.set_extents(-zoom * aspect, zoom * aspect, -zoom, zoom);
    map_camera.update(aspect);
    minimap_camera.update(aspect);

    {
        // The logic is told about the camera in use, the minimap's while minimised. The
        // rectangle's order is left, right, bottom, top.
        const mm_camera_orthographic& shown = minimised ? minimap_camera : map_camera;
        auto* data = new c_event_game_to_logic_set_map_camera_data;
        data->camera = shown;
        data->view_rect = mm_vec4{shown.extent_left, shown.extent_right, shown.extent_bottom, shown.extent_top};
        events.push(data);
    }
    if (hover_requested)
    {
        // Clearing the flag makes this one question per request. It is asked after the camera
        // update, so the cursor point goes out with this call's projection.
        hover_requested = 0;
        auto* query = new c_event_game_to_logic_map_get_hover_data;
        query->cursor_x = hover_point[0];
        query->cursor_y = hover_point[1];
        query->view_projection = map_camera.view_projection_f64;
        query->waypoint = waypoint_position;
        query->has_waypoint = has_waypoint;
        events.push(query);
    }
    update_hover_tooltip(aspect);
}

// Both toggle overloads end in toggle_open and both close overloads in close_screen; the pairs
// differ in where the network connection comes from.
void c_mission_map::toggle(mm_platform&, mm_network_api& client, c_event_game_to_logic_queue& events)
{
    toggle_open(client, events);
}

void c_mission_map::toggle(c_application_data& data, c_event_game_to_logic_queue& events)
{
    toggle_open(data.network, events);
}

void c_mission_map::close(mm_platform&, mm_network_api& client, c_event_game_to_logic_queue& events)
{
    close_screen(client, events);
}

void c_mission_map::close(c_application_data& data, c_event_game_to_logic_queue& events)
{
    close_screen(data.network, events);
}

// The flag is flipped first because each later step reads the new state. The logic gets it as
// minimised and the server as open, the opposite sense; both are told in either direction.
void c_mission_map::toggle_open(mm_network_api& client, c_event_game_to_logic_queue& events)
{
    minimised = minimised ? 0 : 1;
    if (minimised)
        close_overlays();
    events.push_set_map_minimised(minimised != 0);
    auto* request = new c_client_to_server_request_set_map_state;
    request->is_map_open = minimised == 0;
    client.outgoing_requests.push(request);
    refresh_visibility();
}

// Can be called on a map that is already closed: the server request goes out only if it was open,
// which is why the flag is tested before it is set. The logic's event is pushed in both cases.
void c_mission_map::close_screen(mm_network_api& client, c_event_game_to_logic_queue& events)
{
    if (!minimised)
    {
        auto* request = new c_client_to_server_request_set_map_state;
        request->is_map_open = false;
        client.outgoing_requests.push(request);
    }
    minimised = 1;
    close_overlays();
    events.push_set_map_minimised(true);
    panel->visible = 0;
    // Hidden here at once, without waiting for the next update to work it out.
    cursor_element->visible = 0;
    const bool waypoints_3d = game_settings_get_difficulty_settings().show_3d_waypoints;
    if (has_waypoint && waypoints_3d)
        waypoint_marker->visible = 1;
    mission_markers_shown = (active_mission_index >= 0 && waypoints_3d) ? 1 : 0;
}

// Run whenever the map is minimised, so that no page or menu is left over for the next opening.
void c_mission_map::close_overlays()
{
    context_menu->close();
    if (panel->current_view != c_ui_element_map_interface::view_none)
        panel->show_view(ui_root.ctx, c_ui_element_map_interface::view_none, true);
}

// Applies the minimised flag to what is on screen. The waypoint and mission markers belong to the
// game view: they need the 3D waypoint setting and are switched off while the map is open.
void c_mission_map::refresh_visibility()
{
    const bool waypoints_3d = game_settings_get_difficulty_settings().show_3d_waypoints;
    if (minimised)
    {
        panel->visible = 0;
        if (has_waypoint && waypoints_3d)
            waypoint_marker->visible = 1;
        mission_markers_shown = (active_mission_index >= 0 && waypoints_3d) ? 1 : 0;
        return;
    }
    panel->visible = 1;
    waypoint_marker->visible = 0;
    mission_markers_shown = 0;
    if (panel->research_view != nullptr)
        panel->research_view->sort_and_layout(ui_root.ctx);
    // Only x and z follow the player; the target's height stays. A smoothing of 1 makes the next
    // update jump there, so the map opens on the player without gliding across.
    if (follow_player)
    {
        const mm_vec3_f64& player = math_mat4_f64_translation(player_transform);
        camera_target.x = player.x;
        camera_target.z = player.z;
        zoom_target = std::clamp(zoom_target, zoom_min, zoom_max);
        zoom_smoothing = 1.0f;
    }
}

// Rebuilds the tooltip from the hover record on each call: texts by kind first, then the place
// beside the hovered position. An open page hides it before any of that.
void c_mission_map::update_hover_tooltip(float aspect)
{
    mm_ui_context& ctx = ui_root.ctx;
    if (panel->current_view != c_ui_element_map_interface::view_none)
    {
        map_tooltip->hide(true);
        return;
    }

    const game_settings::difficulty& rules = game_settings_get_difficulty_settings();
    mm_string title;
    mm_string detail;
    bool has_tooltip = true;
    // Kinds without a case, 0 among them, have no tooltip.
    switch (hover.kind)
    {
    case 1:
        title = localisation_get_text(419);
        if (rules.fast_travel)
            detail = localisation_get_text(420);
        detail.append(text_with_value(1976, mm_string::construct_from_u64(uint32_t(hover.store_values[0]))));
        detail.append(text_with_value(2218, mm_string::construct_from_u64(uint32_t(hover.store_values[1]))));
        // The last two values carry the bits of a float in an integer, so they are reinterpreted
        // and not converted: the bits of 2.5 read as a number would be 1075838976. Times 10, 2.5
        // is shown as "25.0L".
        detail.append(text_with_value(
            1021, mm_string::construct_format_float(std::bit_cast<float>(hover.store_values[2]) * 10.0f, "%.1fL")));
        detail.append(text_with_value(
            1022, mm_string::construct_format_float(std::bit_cast<float>(hover.store_values[3]) * 10.0f, "%.1fL")));
        break;
    case 4:
        title = localisation_get_text(422);
        break;
    case 5:
        title = hover.title;
        // The extra line appears only if the difficulty allows teleporting, the vehicle flag is
        // set and the second state is zero.
        if (teleport_allowed && hover.vehicle_flag && !hover.second_vehicle_state)
            detail = localisation_get_text(423);
        break;
    case 6:
        title = localisation_get_text(424);
        break;
    case 10:
        title = localisation_get_text(421);
        // The amount becomes a second line of the title, so 250 reads "$250" and the detail stays
        // empty.
        title.append(mm_string("\n$"));
        title.append(mm_string::construct_from_u64(uint32_t(hover.value)));
        break;
    case 11:
        title = hover.title;
        break;
    case 12:
        title = localisation_get_text(425);
        detail = hover.title;
        break;
    case 13:
    case 14:
        title = hover.title;
        detail = hover.text;
        break;
    default:
        has_tooltip = false;
        break;
    }
    if (!has_tooltip)
    {
        map_tooltip->hide(false);
        return;
    }

    // The text is set before the box is placed, since the placement below reads its width and
    // height.
    map_tooltip->set_text(ctx, title, detail);
    map_tooltip->show();
    const mm_vec2 projected = map_camera.project_point(hover.position);
    // Turns the projected point into panel coordinates, which start at the top left with y
    // negative downwards. At an aspect of 1.6 and with the panel as built, (0.5, 0.25) gives x =
    // 0.8 + 1.333 = 2.133 and y = 0.25 + 0.06 - 1 = -0.69; the 0.06 lifts the anchor above the
    // position.
    const float anchor_x = (aspect > 1.0f ? projected.x * aspect : projected.x) + panel->width * 0.5f;
    const float anchor_y = (aspect > 1.0f ? projected.y : projected.y / aspect) + 0.06f - panel->height * 0.5f;
    map_tooltip->point = mm_vec2{anchor_x, anchor_y};
    const float offset = map_tooltip->offset;
    // Sides 0 and 1 centre the box on the anchor's x, above or below it; side 2 puts it to the
    // left and the others to the right, centred in height. For side 0, an anchor at -0.69, a
    // height of 0.2 and an offset of 0.02 put the top at -0.47 and the bottom at -0.67.
    switch (map_tooltip->side)
    {
    case 0:
    case 1:
        map_tooltip->x = anchor_x - map_tooltip->width * 0.5f;
        map_tooltip->y = offset + anchor_y + (map_tooltip->side == 0 ? map_tooltip->height : 0.0f);
        break;
    default:
        map_tooltip->y = anchor_y + map_tooltip->height * 0.5f;
        map_tooltip->x = offset + anchor_x - (map_tooltip->side == 2 ? map_tooltip->width : 0.0f);
        break;
    }
}

// Needs init, which creates the HUD element that owns the notification system; the map itself may
// be closed.
void c_mission_map::notify(const mm_string& title, const mm_string& text, int32_t kind)
{
    hud_root->notification_system->add_notification(ui_root.ctx, title, text, kind);
}

void c_mission_map::notify_reward(const mm_queue<mission_reward_record>& rewards)
{
    // The queue is handed over whole, in a single call, not reward by reward through notify.
    hud_root->notification_system->add_reward_notification(ui_root.ctx, rewards);
}
