#pragma once

#include "game/data/research_progress.h"
#include "game/session/states/c_game_state_hud.h"
#include "game/session/states/e_simulation_ui_command.h"
#include "game/ui/map/c_mission_map.h"

class mm_network_api;
struct world_date_time;

// The HUD's service to the game states: it makes the HUD's widgets for them and drives
// them on their behalf. The running game's application state holds one.
class c_game_state_hud_ui : public c_game_state_hud
{
public:
    // The commands the sleep menu's Wake and Sleep push and the incapacitated menu's
    // Respawn; the simulation state handles them.
    static constexpr int32_t command_wake = int32_t(e_simulation_ui_command::wake_up);
    static constexpr int32_t command_sleep = int32_t(e_simulation_ui_command::go_to_sleep);
    static constexpr int32_t command_respawn = int32_t(e_simulation_ui_command::respawn);
    // Seconds a fresh incapacitated menu counts down from.
    static constexpr uint32_t incapacitated_seconds = 60;

    // A monitor's map, drawn by the map screen once it exists, as a minimised map is.
    void render_map(c_map_render_data& data, c_map_render_data* geometry) override;

    c_ui_element_composite_ext* make_tooltip_stat_bar(mm_ui_context& ctx, c_ui_element_list_container& list,
                                                      const mm_string& label, float bar_height, uint32_t anchor,
                                                      mm_color8 fill, mm_color8 background,
                                                      mm_color8 capsule) override;
    mm_ui_element* make_saving_icon(mm_ui_context& ctx, mm_ui_element_composite& parent) override;
    mm_ui_element* make_sleep_menu(mm_ui_context& ctx, mm_ui_element_composite& parent, float x, float y, float width,
                                   float height, uint32_t anchor) override;
    mm_ui_element* make_incapacitated_menu(mm_ui_context& ctx, mm_ui_element_composite& parent, float x, float y,
                                           float width, float height, uint32_t anchor) override;

    // The simulation's commands and events on the panels above; each takes the widget its
    // make operation gave.
    // Wake and Sleep enabled.
    void set_sleep_menu_panels(mm_ui_context& ctx, mm_ui_element& menu, bool wake_enabled, bool sleep_enabled) override;
    void refresh_sleep_menu_texts(mm_ui_context& ctx, mm_ui_element& menu) override;
    void set_sleep_menu_multiplayer_text(mm_ui_context& ctx, mm_ui_element& menu, bool shown) override;
    // The clock's angle in radians (a whole turn a day) and the date.
    void set_sleep_menu_time(mm_ui_context& ctx, mm_ui_element& menu, float angle,
                             const world_date_time& date) override;
    void set_incapacitated_menu(mm_ui_context& ctx, mm_ui_element& menu, bool shown, int32_t seconds) override;
    bool is_incapacitated_menu_shown(mm_ui_element& menu) override;
    // The count-down in seconds, red when urgent.
    void set_incapacitated_timer(mm_ui_context& ctx, mm_ui_element& menu, bool urgent, int32_t seconds) override;
    // A bar from make_tooltip_stat_bar: its fill and its colour word.
    void set_tooltip_bar_fill(mm_ui_context& ctx, c_ui_element_composite_ext& bar, float fill) override;
    void set_tooltip_bar_color(mm_ui_context& ctx, c_ui_element_composite_ext& bar, uint32_t color) override;

    // --- The map screen and the HUD in its UI root (c_game_state_hud_ui_map.cpp).
    // The map this service made last; owned by the game state that asked for it.
    c_mission_map* map_screen = nullptr;
    // What the map's operations need beyond their arguments, taken at init_map; the queue
    // is the running game's, set at its load.
    mm_platform* map_platform = nullptr;
    mm_network_api* map_client = nullptr;
    c_event_game_to_logic_queue* game_to_logic = nullptr;
    // The game camera of the last frame step, which places the world markers.
    const mm_camera* marker_camera = nullptr;
    // The library whose research nodes the research view shows.
    component_definition_library* research_library = nullptr;
    notification_callback notification_listener = nullptr;
    void* notification_user = nullptr;
    // Copies of what the logic's events gave: the events are freed after the drain.
    c_mission_map::purchase_tile_record purchase_tile;
    research_progress active_research;

    c_mission_map_base* make_map(float a, float b, float c, float d) override;
    void init_map(c_mission_map_base& map, mm_platform& platform, mm_resource_manager& resources,
                  c_resource_manager_deferred& pending, c_application_data& data,
                  c_audio_environment_manager& audio, const mm_shared_data<mm_font>& font,
                  mm_resource_texture* font_texture, notification_callback callback, void* user) override;
    void build_research_buttons(c_mission_map_base& map, component_definition_library& library) override;
    void show_currency_display(c_mission_map_base& map, uint32_t steps) override;
    void set_currency_display(c_mission_map_base& map, const mm_string& text, uint32_t text_color,
                              uint32_t icon_color, int32_t money, int32_t research_points) override;
    void update_health_ui(c_mission_map_base& map, uint32_t debuffs, float health, float oxygen, bool breathing,
                          float air, float warmth) override;
    void set_time_and_date(c_mission_map_base& map, float angle, const world_date_time& date,
                           bool clock_shown) override;
    void set_map_hover_data(c_mission_map_base& map, const c_map_hover_data& data) override;
    void set_map_input_enabled(c_mission_map_base& map, bool enabled) override;
    bool is_map_open(c_mission_map_base& map) override;
    void set_map_vehicle_popup(c_mission_map_base& map, uint32_t vehicles_on_workbench) override;
    void open_map_view(c_mission_map_base& map, int32_t view) override;
    void set_island_purchase(c_mission_map_base& map, int32_t price, int32_t currency, int32_t cell_x,
                             int32_t cell_z) override;
    void close_map(c_mission_map_base& map) override;
    void set_map_camera(c_mission_map_base& map, const mm_mat4_f64& player_transform) override;
    void set_active_research(c_mission_map_base& map, const research_progress* research) override;
    void show_research_complete(c_mission_map_base& map, uint32_t tech_id) override;
    void refresh_research(c_mission_map_base& map) override;
    void update_inventory(c_mission_map_base& map, const c_inventory_item* slots, uint32_t count,
                          int32_t selected) override;
    void update_inventory_compass(c_mission_map_base& map, int32_t heading) override;
    void refresh_map_settings(c_mission_map_base& map) override;
    bool get_map_cursor(c_mission_map_base& map, double& x, double& z) override;
    bool get_map_waypoint(c_mission_map_base& map, double& x, double& z) override;
    void set_map_open(c_mission_map_base& map, bool open) override;
    bool is_map_view_shown(c_mission_map_base& map) override;
    bool map_on_mouse_move(c_mission_map_base& map, mm_platform& platform, const mm_platform_cursor& cursor, float dx,
                           float dy, int32_t wheel) override;
    bool map_on_mouse_button(c_mission_map_base& map, mm_platform& platform, const mm_platform_cursor& cursor,
                             uint32_t button, uint32_t pressed) override;
    bool map_on_gamepad_axis(c_mission_map_base& map, mm_platform& platform, const mm_vec2& cursor_stick,
                             const mm_vec2& look_stick) override;
    bool map_on_gamepad_button(c_mission_map_base& map, mm_platform& platform, uint32_t flags, uint32_t pad,
                               uint32_t button, uint32_t pressed) override;
    void map_open_context_menu(c_mission_map_base& map, mm_platform& platform,
                               const mm_platform_cursor& cursor) override;
    void map_close_context_menu(c_mission_map_base& map) override;
    void render_map_screen(c_mission_map_base& map, mm_platform& platform, c_map_render_data& data,
                           c_map_render_data* geometry) override;
    void render_map_debug(c_mission_map_base& map, mm_platform& platform, c_world_tile_layout& layout,
                          uint32_t debug_flags) override;
    void render_map_ui(c_mission_map_base& map, mm_platform& platform) override;
    void update_markers(mm_ui_context& ctx, float f) override;
    // Made and removed to match the list, placed at the world positions it gives, with the
    // kinds and labels through set_marker on the last frame's game camera; an active mission
    // while there is one.
    void set_mission_markers(c_mission_map_base& map, const mm_queue<hud_marker_entry>& entries) override;
    mm_ui_element* make_loading_icon(mm_ui_context& ctx, mm_ui_element_composite& parent,
                                     const mm_string& text) override;
    void set_loading_icon_text(mm_ui_context& ctx, mm_ui_element& icon, const mm_string& text) override;
    void set_frame_visibility(const frame_visibility& shown) override;
    void update_map_frame(c_mission_map_base& map, mm_platform& platform, c_application_data& data,
                          c_event_game_to_logic_queue& events, const mm_camera& camera) override;

    // --- The rogue-mode end screen (c_game_state_hud_ui_rogue.cpp).
    mm_ui_element* make_rogue_end_screen(mm_ui_context& ctx, mm_ui_element_composite& parent,
                                         int32_t quit_code) override;
    // Hiding is at once, showing fades in.
    void set_rogue_end_screen_shown(mm_ui_context& ctx, mm_ui_element& screen, const c_game_data& game_data,
                                    const c_world_clock& clock, bool shown) override;

    // --- The component tooltip's chip table (c_game_state_hud_ui_data_table.cpp): chips
    // in two columns, plain rows as centred headings.
    c_ui_vehicle_component_data_table* make_data_table(mm_ui_context& ctx, c_ui_element_list_container& list,
                                                       float height, mm_color8 text) override;
    void clear_data_table(mm_ui_context& ctx, c_ui_vehicle_component_data_table& table) override;
    void add_data_table_entry(mm_ui_context& ctx, c_ui_vehicle_component_data_table& table, const mm_string& label,
                              const mm_string& text, uint32_t chip_color, uint32_t text_color) override;
    void add_data_table_text(mm_ui_context& ctx, c_ui_vehicle_component_data_table& table,
                             const mm_string& text) override;

private:
    // The map as this service made it; null for any other map, which the map operations
    // leave alone.
    c_mission_map* own(c_mission_map_base& map) const;
    // The notification list's listener, handing each card's kind to the game state.
    static void on_notification(int32_t kind, void* self);
};
