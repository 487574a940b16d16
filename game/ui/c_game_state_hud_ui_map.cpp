/*
 * Carries out the game states' requests on the map screen and on the HUD widgets in its UI root.
 * make_map creates the map; init_map then loads it and records the platform and network client,
 * which opening and closing need together with game_to_logic. Requests that change or draw a given
 * map mostly go through own and do nothing for a map other than the last one made, while a few
 * work on map_screen directly. update_map_frame records the game camera, and update_markers and
 * set_mission_markers use it to place the world markers.
 */
#include "game/ui/c_game_state_hud_ui.h"

#include "engine/net/records/c_inventory_item.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/map/c_map_render_data.h"
#include "game/session/map/hud_marker_entry.h"
#include "game/ui/hud/c_ui_element_hud_interface.h"
#include "game/ui/hud/c_ui_element_hud_mask_image.h"
#include "game/ui/hud/c_ui_element_hud_stats.h"
#include "game/ui/hud/c_ui_element_inventory_bar.h"
#include "game/ui/hud/c_ui_element_minimap_notification_panel.h"
#include "game/ui/hud/c_ui_element_notification_system.h"
#include "game/ui/hud/c_ui_element_text_loading_icon.h"
#include "game/ui/hud/c_ui_element_time_date_panel.h"
#include "game/ui/map/c_ui_element_hud_marker.h"
#include "game/ui/map/c_ui_element_map_context_menu.h"
#include "game/ui/map/c_ui_element_map_interface.h"
#include "game/ui/map/c_ui_map_purchase_view.h"
#include "game/ui/map/c_ui_map_research_view.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/definitions/research/research_tree_node.h"
#include "game/world/environment/clock/world_date_time.h"

#include <algorithm>
#include <numbers>

namespace
{

constexpr uint32_t map_mouse_left = 0;
// make_loading_icon sets this anchor and set_loading_icon_text tests for it, so both have to use
// the same value.
constexpr uint32_t anchor_centre = 4;
// The map's key bindings for the pad's UI buttons: select, back, context, tab left and
// tab right, in the order of the flag bits.
constexpr uint32_t map_first_ui_binding = 2;
constexpr uint32_t map_ui_binding_count = 5;

// Lets callers pass a HUD widget that may be null; a null one is skipped.
void show(mm_ui_element* element, bool shown)
{
    if (element != nullptr)
        element->set_visible(shown);
}

} // namespace

c_mission_map* c_game_state_hud_ui::own(c_mission_map_base& map) const
{
    // Comparing addresses gives the derived pointer without casting a map of unknown type. While
    // map_screen is null no map can match, so the result is null then too.
    return &map == map_screen ? map_screen : nullptr;
}

void c_game_state_hud_ui::on_notification(int32_t kind, void* self)
{
    // A static method fits a plain function pointer, so the service travels as the untyped `self`
    // that init_map registers. It has to be exactly a c_game_state_hud_ui pointer for this cast to
    // hold.
    auto* service = static_cast<c_game_state_hud_ui*>(self);
    if (service->notification_listener != nullptr)
        service->notification_listener(service->notification_user, kind);
}

c_mission_map_base* c_game_state_hud_ui::make_map(float a, float b, float c, float d)
{
    // An earlier map is not deleted here, because its game state owns it. From this point own no
    // longer matches it, so requests that still name it have no effect.
    map_screen = new c_mission_map(a, b, c, d);
    // The map receives the address of the pointer, not its value, and can therefore change
    // map_screen itself. The service must stay at the same address for as long as the map may use
    // it.
    map_screen->maker_slot = &map_screen;
    // The pointer refers to a camera from before this map. Null makes update_markers return early
    // until update_map_frame supplies a new one.
    marker_camera = nullptr;
    return map_screen;
}

void c_game_state_hud_ui::init_map(c_mission_map_base& map, mm_platform& platform, mm_resource_manager& resources,
                                   c_resource_manager_deferred& pending, c_application_data& data,
                                   c_audio_environment_manager&, const mm_shared_data<mm_font>&,
                                   mm_resource_texture* font_texture, notification_callback callback, void* user)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return;
    c_mission_map& m = *found;
    // On the loading worker: the GPU requests wait in `pending`, which the running game runs
    // on the main thread before its first frame.
    m.init(platform, resources, pending, data, font_texture);
    // Only addresses are kept, so the platform and the network client in `data` must outlive their
    // use here. A null map_platform also marks the time before this call, when opening and closing
    // do nothing.
    map_platform = &platform;
    map_client = &data.network;
    notification_listener = callback;
    notification_user = user;
    // The callback and its user pointer are stored before the listener is set, so a notification
    // that arrives straight away is already passed on.
    if (m.hud_root != nullptr && m.hud_root->notification_system != nullptr)
        m.hud_root->notification_system->set_listener(&on_notification, this);
}

void c_game_state_hud_ui::build_research_buttons(c_mission_map_base& map, component_definition_library& library)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return;
    c_mission_map& m = *found;
    // Recorded even when there is no research view to fill, because show_research_complete
    // searches the same library. The address is kept, so the library must outlive that use.
    research_library = &library;
    if (m.panel != nullptr && m.panel->research_view != nullptr)
        m.panel->research_view->populate(m.ui_root.ctx, library.nodes);
}

void c_game_state_hud_ui::show_currency_display(c_mission_map_base& map, uint32_t steps)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return;
    c_ui_element_hud_interface& root = *found->hud_root;
    root.show_currency_display();
    // With infinite money the display is still shown, but currency_timer keeps whatever value it
    // had.
    if (!game_settings_get_game_mode_settings().infinite_money)
        root.currency_timer = steps;
}

void c_game_state_hud_ui::set_currency_display(c_mission_map_base& map, const mm_string&, uint32_t, uint32_t,
                                               int32_t money, int32_t research_points)
{
    // The HUD's label takes the same text and colours from the amount itself.
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return;
    c_mission_map& m = *found;
    // The HUD gets the money alone; the research points go only to the map's panel below.
    m.hud_root->set_currency_display(m.ui_root.ctx, money);
    m.panel->set_money_and_research(m.ui_root.ctx, money, research_points);
}

void c_game_state_hud_ui::update_health_ui(c_mission_map_base& map, uint32_t debuffs, float health, float oxygen,
                                           bool breathing, float air, float warmth)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return;
    c_mission_map& m = *found;
    if (m.hud_root->hud_stats != nullptr)
        m.hud_root->hud_stats->apply_health(m.ui_root.ctx, debuffs, health, oxygen, breathing, air, warmth);
}

void c_game_state_hud_ui::set_time_and_date(c_mission_map_base& map, float angle, const world_date_time& date,
                                            bool clock_shown)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return;
    c_mission_map& m = *found;
    if (c_ui_element_time_date_panel* clock = m.hud_root->time_date_panel)
    {
        // The panel takes the angle as a fraction of a whole turn: pi radians becomes 0.5 and 1.5
        // pi becomes 0.75. Nothing is wrapped here, so an angle above two pi gives a fraction
        // above 1.
        clock->set_time_and_date(m.ui_root.ctx, date, angle / (2.0f * std::numbers::pi_v<float>));
        clock->set_visible(clock_shown);
    }
    // The panel's date is refreshed whatever clock_shown says, since that flag concerns only the
    // HUD's clock.
    if (m.panel->date_readout != nullptr)
        m.panel->date_readout->set_text(m.ui_root.ctx, world_date_time::format_date(date));
}

void c_game_state_hud_ui::set_map_hover_data(c_mission_map_base& map, const c_map_hover_data& data)
{
    if (c_mission_map* const found = own(map))
        found->hover = data;
}

void c_game_state_hud_ui::set_map_input_enabled(c_mission_map_base& map, bool enabled)
{
    // The map_on_ methods and map_open_context_menu test this flag. open_map_view, set_map_open
    // and close_map do not, so the game can still open or close a map whose input is off.
    if (c_mission_map* const found = own(map))
        found->input_enabled = enabled ? 1 : 0;
}

bool c_game_state_hud_ui::is_map_open(c_mission_map_base& map)
{
    // Asked through the base class, so this also answers for a map that own would reject.
    return map.is_open();
}

void c_game_state_hud_ui::open_map_view(c_mission_map_base& map, int32_t view)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return;
    c_mission_map& m = *found;
    // Without these two the request is dropped whole, the view change included. map_client needs
    // no test of its own, because init_map sets it together with map_platform.
    if (map_platform == nullptr || game_to_logic == nullptr)
        return;
    // The logic's toggle closes an open map showing no view; an offered view (the purchase)
    // opens the map but never closes it, or the view would show on a hidden panel.
    const bool toggles = !m.is_open() || (view == c_ui_element_map_interface::view_none &&
                                          m.panel->current_view == c_ui_element_map_interface::view_none);
    // For example, view_none on an open map that shows the research view does not toggle:
    // show_view below just returns it to the plain map. The same request made again finds
    // view_none already current and closes the map.
    if (toggles)
        m.toggle(*map_platform, *map_client, *game_to_logic);
    m.panel->show_view(m.ui_root.ctx, view, false);
}

void c_game_state_hud_ui::set_island_purchase(c_mission_map_base& map, int32_t price, int32_t currency,
                                              int32_t cell_x, int32_t cell_z)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return;
    c_mission_map& m = *found;
    if (m.panel->purchase_view != nullptr)
        m.panel->purchase_view->set_values(m.ui_root.ctx, price, currency);
    // The record lives in the service because the map is given its address, and a later offer
    // overwrites it in place. Negative cells wrap when converted, so -1 is stored as 4294967295
    // and turns back into -1 when cast to int32_t.
    purchase_tile = c_mission_map::purchase_tile_record{uint32_t(cell_x), uint32_t(cell_z), 1, 0};
    m.purchase_tile = &purchase_tile;
}

void c_game_state_hud_ui::close_map(c_mission_map_base& map)
{
    // Whether the map is open is not tested here; close is called either way.
    if (map_platform != nullptr && game_to_logic != nullptr)
        if (c_mission_map* const found = own(map))
            found->close(*map_platform, *map_client, *game_to_logic);
}

void c_game_state_hud_ui::set_map_camera(c_mission_map_base& map, const mm_mat4_f64& player_transform)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return;
    c_mission_map& m = *found;
    m.player_transform = player_transform;
    // Copies the upper 3 by 3 part of the 4 by 4 matrix, so the strides differ: for c = 2 and row
    // = 1, element 9 goes to element 7. The narrowing to float affects only this rotation, as
    // player_transform above keeps the full doubles.
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            m.player_rotation.m[c * 3 + row] = float(player_transform.m[c * 4 + row]);
}

void c_game_state_hud_ui::set_active_research(c_mission_map_base& map, const research_progress* research)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return;
    c_mission_map& m = *found;
    // Copied before the view is pointed at it, so the view never refers to the caller's record.
    if (research != nullptr)
        active_research = *research;
    // Null means no research is active. Only the view's pointer is cleared then; active_research
    // keeps its last contents.
    if (m.panel->research_view != nullptr)
        m.panel->research_view->active_research = research != nullptr ? &active_research : nullptr;
}

void c_game_state_hud_ui::show_research_complete(c_mission_map_base& map, uint32_t tech_id)
{
    // The library arrives with build_research_buttons; a completion reported before that shows no
    // notification.
    if (research_library == nullptr)
        return;
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return;
    c_mission_map& m = *found;
    // The first technology node with this id wins. The kind is tested as well, so a node of
    // another kind with an equal tech_id is passed over, and an id that is not found adds nothing.
    for (research_tree_node* node : research_library->nodes)
        if (node != nullptr && node->kind == research_node_kind_technology && node->tech_id == tech_id)
        {
            m.hud_root->notification_system->add_research_notification(m.ui_root.ctx, node);
            return;
        }
}

void c_game_state_hud_ui::refresh_research(c_mission_map_base& map)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return;
    c_mission_map& m = *found;
    if (m.panel->research_view != nullptr)
        m.panel->research_view->sort_and_layout(m.ui_root.ctx);
}

void c_game_state_hud_ui::update_inventory(c_mission_map_base& map, const c_inventory_item* slots, uint32_t count,
                                           int32_t selected)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return;
    c_mission_map& m = *found;
    c_ui_element_inventory_bar* bar = m.hud_root->inventory_bar;
    if (bar == nullptr)
        return;
    // Slots beyond the bar's slot_count are ignored. A smaller count leaves the remaining slots as
    // they were: with count 3 only slots 0 to 2 are written, so the caller must pass empty items
    // to clear the others.
    for (uint32_t i = 0; i < std::min(count, c_ui_element_inventory_bar::slot_count); ++i)
        bar->set_slot(m.ui_root.ctx, i, slots[i]);
    // Runs even when count is 0, and passes `selected` on without a range check.
    bar->select_slot(m.ui_root.ctx, selected);
}

void c_game_state_hud_ui::update_inventory_compass(c_mission_map_base& map, int32_t heading)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return;
    c_mission_map& m = *found;
    if (m.hud_root->inventory_bar != nullptr)
        m.hud_root->inventory_bar->set_compass_heading(m.ui_root.ctx, heading);
}

void c_game_state_hud_ui::refresh_map_settings(c_mission_map_base& map)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return;
    c_mission_map& m = *found;
    // The map holds its own copy of this setting, so a change of difficulty reaches it only
    // through a call to this method.
    m.teleport_allowed = game_settings_get_difficulty_settings().teleport_vehicle ? 1 : 0;
    // The 3D waypoint setting decides what shows over the game view; an open map keeps its
    // camera where the player left it.
    if (!m.is_open())
        m.refresh_visibility();
}

bool c_game_state_hud_ui::get_map_cursor(c_mission_map_base& map, double& x, double& z)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return false;
    c_mission_map& m = *found;
    // A closed map has no cursor position to give. On a false return x and z are left untouched,
    // so the caller must test the result before reading them.
    if (!m.is_open())
        return false;
    // hover_point is a position on the screen, turned into a world position here; its height is
    // dropped.
    const mm_vec3_f64 under = m.world_at_screen(mm_vec2{m.hover_point[0], m.hover_point[1]});
    x = under.x;
    z = under.z;
    return true;
}

bool c_game_state_hud_ui::get_map_waypoint(c_mission_map_base& map, double& x, double& z)
{
    c_mission_map* const found = own(map);
    // Unlike the cursor, the waypoint can be read while the map is closed. x and z again stay
    // untouched when the result is false.
    if (found == nullptr || found->has_waypoint == 0)
        return false;
    x = found->waypoint_position.x;
    z = found->waypoint_position.z;
    return true;
}

void c_game_state_hud_ui::set_map_open(c_mission_map_base& map, bool open)
{
    // The map offers a toggle, so this comparison is what turns it into a setter: a second call
    // with the same value returns here instead of flipping the map back.
    if (open == map.is_open() || map_platform == nullptr || game_to_logic == nullptr)
        return;
    if (c_mission_map* const found = own(map))
        found->toggle(*map_platform, *map_client, *game_to_logic);
}

bool c_game_state_hud_ui::is_map_view_shown(c_mission_map_base& map)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return false;
    const c_mission_map& m = *found;
    return m.is_open() && m.panel->current_view != c_ui_element_map_interface::view_none;
}

bool c_game_state_hud_ui::map_on_mouse_move(c_mission_map_base& map, mm_platform& platform,
                                            const mm_platform_cursor& cursor, float dx, float dy, int32_t wheel)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return false;
    c_mission_map& m = *found;
    // With input off the map never sees the move, and the result is false so that the caller can
    // use it.
    return m.input_enabled != 0 && m.on_mouse_move(platform, cursor, dx, dy, wheel);
}

bool c_game_state_hud_ui::map_on_mouse_button(c_mission_map_base& map, mm_platform& platform,
                                              const mm_platform_cursor& cursor, uint32_t button, uint32_t pressed)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return false;
    c_mission_map& m = *found;
    if (m.input_enabled == 0 || !m.is_open())
        return false;
    // The widgets come first, so a click that one of them takes does not also select something on
    // the chart beneath.
    if (m.ui_root.on_mouse_button(platform, cursor, button, pressed))
        return true;
    // A left click on the chart acts on what the cursor hovers, as the pad's select does.
    if (button == map_mouse_left && pressed == 0 && map_client != nullptr && !m.blocks_input())
        return m.on_select(*map_client);
    return false;
}

bool c_game_state_hud_ui::map_on_gamepad_axis(c_mission_map_base& map, mm_platform& platform,
                                              const mm_vec2& cursor_stick, const mm_vec2& look_stick)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return false;
    c_mission_map& m = *found;
    return m.input_enabled != 0 && m.on_gamepad_axis(platform, cursor_stick, look_stick);
}

bool c_game_state_hud_ui::map_on_gamepad_button(c_mission_map_base& map, mm_platform& platform, uint32_t flags,
                                                uint32_t pad, uint32_t, uint32_t pressed)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return false;
    c_mission_map& m = *found;
    if (m.input_enabled == 0 || map_client == nullptr)
        return false;
    // The lowest set bit decides and the rest are ignored: flags with bits 1 and 3 set send only
    // binding 2 + 1 = 3, which is back. Releases are passed on as well as presses, and flags with
    // none of the five bits set return false.
    for (uint32_t bit = 0; bit < map_ui_binding_count; ++bit)
        if ((flags & (1u << bit)) != 0)
            return m.on_key_binding(platform, *map_client, map_first_ui_binding + bit, pad, pressed != 0);
    return false;
}

void c_game_state_hud_ui::map_open_context_menu(c_mission_map_base& map, mm_platform& platform,
                                                const mm_platform_cursor& cursor)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return;
    c_mission_map& m = *found;
    if (m.input_enabled != 0 && m.is_open())
        m.open_context_menu(platform, mm_vec2{cursor.x, cursor.y});
}

void c_game_state_hud_ui::map_close_context_menu(c_mission_map_base& map)
{
    if (c_mission_map* const found = own(map))
        found->context_menu->close();
}

void c_game_state_hud_ui::render_map_screen(c_mission_map_base& map, mm_platform& platform, c_map_render_data& data,
                                            c_map_render_data* geometry)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return;
    c_mission_map& m = *found;
    // The frame's record frames the view and holds its items; the logic's record the land.
    m.render_map(platform, m.map_camera, geometry, data.icons, &data);
}

void c_game_state_hud_ui::render_map_debug(c_mission_map_base& map, mm_platform& platform,
                                           c_world_tile_layout& layout, uint32_t debug_flags)
{
    if (c_mission_map* const found = own(map))
        found->render_debug_paths(platform, layout, debug_flags);
}

void c_game_state_hud_ui::render_map_ui(c_mission_map_base& map, mm_platform& platform)
{
    // No test for an open map: the root also holds the HUD and the world markers, which are shown
    // over the game view while the map is closed.
    if (c_mission_map* const found = own(map))
        found->ui_root.render(platform);
}

void c_game_state_hud_ui::update_markers(mm_ui_context&, float f)
{
    // The markers belong to the game view, so an open map skips them. The other tests cover the
    // time before init_map and before the first update_map_frame.
    if (map_screen == nullptr || marker_camera == nullptr || map_platform == nullptr || map_screen->is_open())
        return;
    c_mission_map& m = *map_screen;
    const float aspect = map_platform->aspect;
    m.waypoint_marker->update_screen_position(f, m.ui_root.ctx, *marker_camera, aspect);
    // Hidden mission markers are not moved, while the waypoint's marker above is updated
    // regardless.
    if (m.mission_markers_shown != 0)
        for (c_ui_element_hud_marker* marker : m.mission_markers)
            if (marker != nullptr)
                marker->update_screen_position(f, m.ui_root.ctx, *marker_camera, aspect);
}

void c_game_state_hud_ui::set_mission_markers(c_mission_map_base& map, const mm_queue<hud_marker_entry>& entries)
{
    c_mission_map* const found = own(map);
    if (found == nullptr)
        return;
    c_mission_map& m = *found;
    mm_ui_context& ctx = m.ui_root.ctx;
    mm_queue<c_ui_element_hud_marker*>& markers = m.mission_markers;
    // Markers are matched to entries by index, not by mission. Going from 5 entries to 3 removes
    // the last two markers, and the first three are given whatever entries now stand at 0 to 2.
    while (markers.size() > entries.size())
    {
        // The pointer is read before the pop, because the widget must still be taken out of the UI
        // root, which holds it as a child of its own.
        c_ui_element_hud_marker* last = *markers.back();
        markers.pop_back();
        m.ui_root.remove_child(ctx, last);
    }
    while (markers.size() < entries.size())
    {
        // The marker goes both into the UI root and into the list, and the two must stay in step
        // for the removal above to work.
        auto* marker =
            static_cast<c_ui_element_hud_marker*>(m.ui_root.add_leaf_child(ctx, new c_ui_element_hud_marker()));
        // A new marker starts where its object stands, not gliding in from the origin.
        marker->previous_position = entries.get(markers.size()).position;
        // Pushed only after its entry was read, since the list's size serves as that entry's
        // index: with 2 markers and 4 entries, the new ones take entries 2 and 3.
        markers.push_back(marker);
    }
    // The first entry counts as the active mission, and -1 stands for none.
    m.active_mission_index = entries.empty() ? -1 : 0;
    // Done before the loop, which copies mission_markers_shown into the markers, so a change made
    // by this refresh reaches them in the same call.
    if (!m.is_open())
        m.refresh_visibility();
    for (uint32_t i = 0; i < entries.size(); ++i)
    {
        const hud_marker_entry& entry = entries.get(i);
        c_ui_element_hud_marker& marker = *markers.get(i);
        // The position is stored even without a camera; the kind and label then wait for a later
        // call that has one.
        marker.world_position = entry.position;
        if (marker_camera != nullptr)
            marker.set_marker(ctx, uint32_t(entry.kind), entry.label, *marker_camera);
        marker.visible = m.mission_markers_shown;
    }
}

mm_ui_element* c_game_state_hud_ui::make_loading_icon(mm_ui_context& ctx, mm_ui_element_composite& parent,
                                                      const mm_string& text)
{
    auto* icon = new c_ui_element_text_loading_icon();
    // Set before the text, because set_loading_icon_text centres the icon only when it finds this
    // anchor.
    icon->anchor = anchor_centre;
    parent.add_leaf_child(ctx, icon);
    set_loading_icon_text(ctx, *icon, text);
    return icon;
}

void c_game_state_hud_ui::set_loading_icon_text(mm_ui_context& ctx, mm_ui_element& icon, const mm_string& text)
{
    // The cast is unchecked, so the icon must really be a c_ui_element_text_loading_icon, such as
    // the one make_loading_icon returns.
    auto& loading = static_cast<c_ui_element_text_loading_icon&>(icon);
    loading.set_text(ctx, text);
    // A centred one (the spawning screen's) keeps text and spinner, a square of the box's
    // height behind the gap, about the parent's centre; the saving icon keeps its corner.
    if (loading.anchor == anchor_centre)
    {
        // Calculated after set_text, so that the box's size is read with the new text in place.
        // With width 0.2, gap 0.01 and height 0.04 the whole is 0.25 wide, which gives x = -0.125
        // and y = -0.02.
        loading.x = -0.5f * (loading.width + c_ui_element_text_loading_icon::spinner_gap + loading.height);
        loading.y = -0.5f * loading.height;
    }
}

void c_game_state_hud_ui::set_frame_visibility(const frame_visibility& shown)
{
    // There is no map argument, so this acts on the map made last and does nothing before one
    // exists.
    if (map_screen == nullptr || map_screen->hud_root == nullptr)
        return;
    c_ui_element_hud_interface& root = *map_screen->hud_root;
    show(root.minimap_notification_panel, shown.minimap_notifications);
    show(root.hud_stats, shown.stats);
    if (root.inventory_bar != nullptr)
    {
        // The bar shows itself again on its own update whenever its label's fade lets it: the
        // HUD hides it through the alpha it gives it, which that fade is multiplied by.
        root.inventory_bar->set_alpha(map_screen->ui_root.ctx, shown.inventory_bar ? 255 : 0);
        root.inventory_bar->show_hints = shown.inventory_key_hints ? 1 : 0;
    }
    show(root.notification_system, shown.notifications);
    show(root.mask_image, shown.mask_image);
    show(root.controller_icon, shown.controller_icon);
    show(root.speaker_icon, shown.speaker_icon);
}

void c_game_state_hud_ui::update_map_frame(c_mission_map_base& map, mm_platform& platform, c_application_data& data,
                                           c_event_game_to_logic_queue& events, const mm_camera& camera)
{
    // Stored before the ownership test, so it changes even when `map` is not this service's. Only
    // the address is kept: the camera must stay alive until the next frame step, because the
    // marker methods read it in between.
    marker_camera = &camera;
    if (c_mission_map* const found = own(map))
        found->update(platform, data.network, events, camera);
}
