#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"

#include <cstdint>

class c_application_data;
class c_game_data;
class c_world_clock;
class c_audio_environment_manager;
class c_inventory_item;
class c_map_hover_data;
class c_event_game_to_logic_queue;
class mm_camera;
class c_map_render_data;
class c_mission_map_base;
class c_resource_manager_deferred;
class c_scene;
class c_ui_element_composite_ext;
class c_ui_element_list_container;
class c_ui_vehicle_component_data_table;
class c_world_tile_layout;
class component_definition_library;
class mm_font;
class mm_platform;
class mm_resource_manager;
class mm_resource_texture;
class mm_ui_context;
class mm_ui_element;
class mm_ui_element_composite;
struct mm_mat4_f64;
struct research_progress;
struct hud_marker_entry;
struct world_date_time;
struct mm_platform_cursor;
struct mm_vec2;

// The HUD's service to a game state. The HUD sits above the session and implements it; a
// game state without one draws no map. The widgets it makes are the HUD's own kinds, handed
// back as their engine base: the state only shows and hides them and passes them back to
// the service's other operations.
class c_game_state_hud
{
public:
    // Called by the map's notification list with the kind of every card it shows.
    using notification_callback = void (*)(void* user, int32_t kind);

    virtual ~c_game_state_hud() = default;

    // A monitor's map into the bound target: the data's camera, items, colours and target
    // size over the world's geometry record (none: no land).
    virtual void render_map(c_map_render_data& data, c_map_render_data* geometry) = 0;

    // A labelled bar (the HUD's stat bar; an empty label shows none) appended as an item of
    // `list` at the list's width less 0.1, with its capsule behind it coloured `capsule`.
    virtual c_ui_element_composite_ext* make_tooltip_stat_bar(mm_ui_context&, c_ui_element_list_container&,
                                                              const mm_string&, float, uint32_t, mm_color8,
                                                              mm_color8, mm_color8)
    {
        return nullptr;
    }
    // The saving indicator, the sleep menu (box, anchor) and the incapacitated menu (box,
    // anchor), each added to `parent`; the state hides them.
    virtual mm_ui_element* make_saving_icon(mm_ui_context&, mm_ui_element_composite&) { return nullptr; }
    virtual mm_ui_element* make_sleep_menu(mm_ui_context&, mm_ui_element_composite&, float, float, float, float,
                                           uint32_t)
    {
        return nullptr;
    }
    virtual mm_ui_element* make_incapacitated_menu(mm_ui_context&, mm_ui_element_composite&, float, float, float,
                                                   float, uint32_t)
    {
        return nullptr;
    }

    // The world map screen with its four layout values, owned by the caller from then on.
    virtual c_mission_map_base* make_map(float, float, float, float) { return nullptr; }
    // The map's resources and screens (on the loading worker: requests only), and the
    // callback its notification list calls with the kind of each card it shows.
    virtual void init_map(c_mission_map_base&, mm_platform&, mm_resource_manager&, c_resource_manager_deferred&,
                          c_application_data&, c_audio_environment_manager&, const mm_shared_data<mm_font>&,
                          mm_resource_texture*, notification_callback, void*)
    {
    }
    // The research view's buttons, one per research node of the library.
    virtual void build_research_buttons(c_mission_map_base&, component_definition_library&) {}

    // The simulation's UI commands and logic events (the state keeps the rules, the HUD its
    // widgets). A card added through the map reports its style to the map's callback.
    // The currency display shown for a number of 16 ms steps, and its text and colours
    // with the map's two amounts.
    virtual void show_currency_display(c_mission_map_base&, uint32_t) {}
    virtual void set_currency_display(c_mission_map_base&, const mm_string&, uint32_t, uint32_t, int32_t, int32_t) {}
    // The sleep menu (from make_sleep_menu): its sleeping and bed panels, its texts, its
    // multiplayer line and its clock (angle in radians, calendar).
    virtual void set_sleep_menu_panels(mm_ui_context&, mm_ui_element&, bool, bool) {}
    virtual void refresh_sleep_menu_texts(mm_ui_context&, mm_ui_element&) {}
    virtual void set_sleep_menu_multiplayer_text(mm_ui_context&, mm_ui_element&, bool) {}
    virtual void set_sleep_menu_time(mm_ui_context&, mm_ui_element&, float, const world_date_time&) {}
    // The incapacitated menu: shown flag and timer; whether it shows; its countdown (urgent
    // in red) in seconds.
    virtual void set_incapacitated_menu(mm_ui_context&, mm_ui_element&, bool, int32_t) {}
    virtual bool is_incapacitated_menu_shown(mm_ui_element&) { return false; }
    virtual void set_incapacitated_timer(mm_ui_context&, mm_ui_element&, bool, int32_t) {}
    // The HUD's status icons and bars: debuff bits, health, oxygen, breathing, suit air,
    // warmth.
    virtual void update_health_ui(c_mission_map_base&, uint32_t, float, float, bool, float, float) {}
    // The clock (angle in radians, calendar, whether the HUD clock shows) and the map's date.
    virtual void set_time_and_date(c_mission_map_base&, float, const world_date_time&, bool) {}
    virtual void set_map_hover_data(c_mission_map_base&, const c_map_hover_data&) {}
    virtual void set_map_input_enabled(c_mission_map_base&, bool) {}
    virtual bool is_map_open(c_mission_map_base&) { return false; }
    // The host's answer to a vehicle picked on the map: the count of other vehicles on its
    // workbench (0: the workbench is free).
    virtual void set_map_vehicle_popup(c_mission_map_base&, uint32_t) {}
    // Toggles the map when it is closed or its interface's mode is 0, then shows the view
    // (0 the map, 3 the island purchase).
    virtual void open_map_view(c_mission_map_base&, int32_t) {}
    // The purchase view's price and currency and the tile's grid cell.
    virtual void set_island_purchase(c_mission_map_base&, int32_t, int32_t, int32_t, int32_t) {}
    virtual void close_map(c_mission_map_base&) {}
    virtual void set_map_camera(c_mission_map_base&, const mm_mat4_f64&) {}
    // Null: no active research.
    virtual void set_active_research(c_mission_map_base&, const research_progress*) {}
    virtual void show_research_complete(c_mission_map_base&, uint32_t) {}
    virtual void refresh_research(c_mission_map_base&) {}
    // The inventory bar's slots in order with the selected one, and the compass heading.
    virtual void update_inventory(c_mission_map_base&, const c_inventory_item*, uint32_t, int32_t) {}
    virtual void update_inventory_compass(c_mission_map_base&, int32_t) {}
    // The map re-reads the game settings it shows.
    virtual void refresh_map_settings(c_mission_map_base&) {}
    // The map cursor's world x and z; false without a cursor.
    virtual bool get_map_cursor(c_mission_map_base&, double&, double&) { return false; }
    // The map waypoint's world x and z (the keypad popup's Input Waypoint); false without one.
    virtual bool get_map_waypoint(c_mission_map_base&, double&, double&) { return false; }
    // The tooltip's chip table: emptied; a chip (label, text, chip colour, text colour);
    // a plain text row.
    virtual void clear_data_table(mm_ui_context&, c_ui_vehicle_component_data_table&) {}
    virtual void add_data_table_entry(mm_ui_context&, c_ui_vehicle_component_data_table&, const mm_string&,
                                      const mm_string&, uint32_t, uint32_t)
    {
    }
    virtual void add_data_table_text(mm_ui_context&, c_ui_vehicle_component_data_table&, const mm_string&) {}
    // A tooltip stat bar (from make_tooltip_stat_bar): a new fill restarts its animation; its
    // colour.
    virtual void set_tooltip_bar_fill(mm_ui_context&, c_ui_element_composite_ext&, float) {}
    virtual void set_tooltip_bar_color(mm_ui_context&, c_ui_element_composite_ext&, uint32_t) {}
    // The simulation's input and render pass: the map screen's state and input, its context
    // menu and drawing, and the HUD markers. Without a HUD the map stays closed.
    virtual void set_map_open(c_mission_map_base&, bool) {}
    // Whether the map shows one of its own views (research, notes) over the chart.
    virtual bool is_map_view_shown(c_mission_map_base&) { return false; }
    // Each answers whether the map's UI took the input.
    virtual bool map_on_mouse_move(c_mission_map_base&, mm_platform&, const mm_platform_cursor&, float, float,
                                   int32_t)
    {
        return false;
    }
    virtual bool map_on_mouse_button(c_mission_map_base&, mm_platform&, const mm_platform_cursor&, uint32_t, uint32_t)
    {
        return false;
    }
    // The pad's UI cursor stick (pans) and its look stick (zooms).
    virtual bool map_on_gamepad_axis(c_mission_map_base&, mm_platform&, const mm_vec2&, const mm_vec2&)
    {
        return false;
    }
    virtual bool map_on_gamepad_button(c_mission_map_base&, mm_platform&, uint32_t, uint32_t, uint32_t, uint32_t)
    {
        return false;
    }
    // The context menu at the clicked map point, and closing it.
    virtual void map_open_context_menu(c_mission_map_base&, mm_platform&, const mm_platform_cursor&) {}
    virtual void map_close_context_menu(c_mission_map_base&) {}
    // The chart from the frame's map picture over the logic's map geometry record (null:
    // none yet), its developer drawing of the world's ocean path graph by the debug flags
    // (the caller holds the logic lock), and the map's UI.
    virtual void render_map_screen(c_mission_map_base&, mm_platform&, c_map_render_data&, c_map_render_data*) {}
    virtual void render_map_debug(c_mission_map_base&, mm_platform&, c_world_tile_layout&, uint32_t) {}
    virtual void render_map_ui(c_mission_map_base&, mm_platform&) {}
    // Every world marker of the HUD moved to the frame's blend `f` between two ticks.
    virtual void update_markers(mm_ui_context&, float) {}

    // Mission markers: one 3D-view marker per scripted map object of the frame, in order.
    virtual void set_mission_markers(c_mission_map_base&, const mm_queue<hud_marker_entry>&) {}
    // Spawning screen and saving indicator: a loading indicator (spinner and text) centred in
    // `parent`, and a new text for one.
    virtual mm_ui_element* make_loading_icon(mm_ui_context&, mm_ui_element_composite&, const mm_string&)
    {
        return nullptr;
    }
    virtual void set_loading_icon_text(mm_ui_context&, mm_ui_element&, const mm_string&) {}

    // Frame sync: which children of the HUD interface show this frame, and the map screen's
    // frame step with the simulation's camera.
    struct frame_visibility
    {
        bool minimap_notifications = false;
        bool stats = false;
        bool inventory_bar = false;
        bool inventory_key_hints = false;
        bool notifications = false;
        bool mask_image = false;
        bool controller_icon = false;
        bool speaker_icon = false;
    };
    virtual void set_frame_visibility(const frame_visibility&) {}
    virtual void update_map_frame(c_mission_map_base&, mm_platform&, c_application_data&, c_event_game_to_logic_queue&,
                                  const mm_camera&)
    {
    }

    // The running game's rogue-mode end screen: made in `parent` with the code its quit
    // button pushes, then shown or hidden every frame; becoming shown reads the game's
    // totals and the clock (the caller holds the logic lock).
    virtual mm_ui_element* make_rogue_end_screen(mm_ui_context&, mm_ui_element_composite&, int32_t) { return nullptr; }
    virtual void set_rogue_end_screen_shown(mm_ui_context&, mm_ui_element&, const c_game_data&, const c_world_clock&,
                                            bool)
    {
    }

    // The component tooltip's chip table: appended as an item of `list` at the list's width,
    // `height` high, its plain rows in `text`; filled through the data-table operations.
    virtual c_ui_vehicle_component_data_table* make_data_table(mm_ui_context&, c_ui_element_list_container&, float,
                                                               mm_color8)
    {
        return nullptr;
    }
};
