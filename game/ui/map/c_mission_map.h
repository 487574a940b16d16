#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_material.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/mm_ui.h"
#include "game/render/materials/c_material_map_environment.h"
#include "game/session/map/c_map_hover_data.h"
#include "game/session/map/c_map_icon_set.h"
#include "game/session/map/c_mission_map_base.h"
#include "game/ui/map/c_material_map_fog.h"

#include <cstdint>

class c_application_data;
class c_event_game_to_logic_queue;
class c_map_render_data;
class c_map_render_list;
class c_resource_manager_deferred;
class c_ui_element_circle;
class c_ui_element_hud_interface;
class c_ui_element_hud_marker;
class c_ui_element_map_context_menu;
class c_ui_element_map_interface;
class c_ui_map_tooltip;
class c_world_tile_layout;
class mm_network_api;
class mm_platform;
class mm_resource_geometry;
class mm_resource_manager;
class mm_resource_texture;
class mm_ui_element_composite;
class mm_ui_element_graphic;
class mm_ui_element_text;
struct mm_platform_cursor;

// The world map screen of the running game. It owns its UI root (the map panel, the HUD, the
// waypoint marker, the tooltips and the context menu), the map's cameras, zoom and waypoint,
// and its drawing resources. It reaches the logic only through game-to-logic events and the
// server only through requests. Main thread only; it starts minimised (closed).
class c_mission_map : public c_mission_map_base
{
public:
    // The zoom target's range: half the map view's height, in metres.
    static constexpr float zoom_min = 100.0f;
    static constexpr float zoom_max = 100000.0f;
    // Labels are drawn only while the view is less high than this.
    static constexpr float label_view_limit = 4000.0f;
    // The open map's rows along the window's top edge (tabs and read-outs) and bottom edge
    // (the cursor's coordinates and the inventory bar), in UI units of a window 2 high: a
    // marker pinned to the view's edge stays clear of them.
    static constexpr float open_edge_rows = 0.22f;

    // The tile record the logic offers for purchase.
    struct purchase_tile_record
    {
        uint32_t cell_x = 0;
        uint32_t cell_z = 0;
        uint8_t purchasable = 0;
        uint8_t owned = 0;
    };

    c_map_icon_set icon_set;
    // Children of the panel.
    c_ui_map_tooltip* map_tooltip = nullptr;
    // The logic's last answer on what lies under the cursor.
    c_map_hover_data hover;
    c_ui_element_map_context_menu* context_menu = nullptr;
    // Children of the UI root.
    c_ui_element_hud_marker* waypoint_marker = nullptr;
    mm_ui_element_graphic* dimming_graphic = nullptr;
    mm_ui_element_text* distance_text = nullptr;
    // Set by the game state when the logic offers a purchase; null otherwise.
    const purchase_tile_record* purchase_tile = nullptr;
    uint8_t fast_travel_pending = 0;
    mm_vec3_f64 fast_travel_target{};
    uint32_t selected_vehicle_id = 0;
    float layout_values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    mm_camera_orthographic screen_camera;
    float zoom = zoom_min;
    float zoom_target = zoom_min;
    // The minimap camera's half-extent is a quarter of it.
    float minimap_extent_base = 1000.0f;
    float icon_pixel_size = 20.0f;
    // Share of the remaining distance the zoom and the pan cover per update.
    float zoom_smoothing = 0.2f;
    mm_material_basic basic_material;
    mm_material_basic_texture texture_material;
    c_material_map_fog fog_material;
    c_material_map_environment environment_material;
    mm_resource_texture* label_font_texture = nullptr;
    mm_vec3_f64 camera_target{0.0, 200.0, 0.0};
    uint8_t minimised = 1;
    int32_t active_mission_index = -1;
    // One per mission location, kept by the game state; not owned.
    mm_queue<c_ui_element_hud_marker*> mission_markers;
    uint8_t mission_markers_shown = 0;
    // The local character, given by the game state: position (x, z used) and heading.
    mm_mat4_f64 player_transform;
    mm_mat3 player_rotation;
    uint8_t has_waypoint = 0;
    mm_camera_orthographic map_camera;
    mm_camera_orthographic minimap_camera;
    // y is always 5.
    mm_vec3_f64 waypoint_position{0.0, 5.0, 0.0};
    // The world point under the cursor when the context menu opened (y 0).
    mm_vec3_f64 context_target{};
    uint8_t follow_player = 1;
    c_ui_element_map_interface* panel = nullptr;
    c_ui_element_hud_interface* hud_root = nullptr;
    // 0 map, 1 temperature, 2 rain, 3 fog, 4 wind, 5 research.
    int32_t tab_index = 0;
    uint8_t cursor_shown = 0;
    mm_ui_element_composite* cursor_element = nullptr;
    c_ui_element_circle* cursor_ring = nullptr;
    c_ui_element_circle* cursor_dot = nullptr;
    mm_ui ui_root;
    uint8_t teleport_allowed = 0;
    uint8_t hover_requested = 0;
    float hover_point[2] = {0.0f, 0.0f};
    // Cleared while photo mode is on: the map's input operations take nothing.
    uint8_t input_enabled = 1;
    // Cleared when the map is deleted, so the service that made it never reaches it after.
    c_mission_map** maker_slot = nullptr;

    // Every member at its start value; the layout values are only stored.
    c_mission_map(float layout_a, float layout_b, float layout_c, float layout_d);
    ~c_mission_map() override;

    // Resources, materials, sprites and the UI tree. The icon set's requests wait in `pending`
    // for its owner's next run on the main thread, so a loading worker may call this; the
    // map draws nothing with them before that run.
    void init(mm_platform& platform, mm_resource_manager& resources, c_resource_manager_deferred& pending,
              c_application_data& data, mm_resource_texture* label_font);
    // One frame: the UI, its commands, the cameras and what the logic is told of them.
    void update(mm_platform& platform, mm_network_api& client, c_event_game_to_logic_queue& events,
                const mm_camera& game_camera);
    void toggle(mm_platform& platform, mm_network_api& client, c_event_game_to_logic_queue& events);
    void close(mm_platform& platform, mm_network_api& client, c_event_game_to_logic_queue& events);
    // The panel, the waypoint marker and the mission markers after an open or a close.
    void refresh_visibility();

    // The running game's frame: open while not minimised; toggled and closed with the
    // session's client; a view or the context menu keeps input from the world.
    bool is_open() const override { return minimised == 0; }
    void toggle(c_application_data& data, c_event_game_to_logic_queue& events) override;
    void close(c_application_data& data, c_event_game_to_logic_queue& events) override;
    bool blocks_input() const override { return (minimised == 0 && view_or_menu_shown()) || text_entry_focused(); }
    // A text box of the map's UI is being edited.
    bool text_entry_focused() const override { return ui_root.ctx.text_entry_active != 0; }
    // The chart is drawn from the frame the logic published, never from the live world, so
    // the logic need not wait for it.
    bool wants_synchronous_render() const override { return false; }
    // The map tooltip from the last hover answer, placed at the hovered point.
    void update_hover_tooltip(float aspect);

    // The HUD's notification cards.
    void notify(const mm_string& title, const mm_string& text, int32_t kind) override;
    void notify_reward(const mm_queue<mission_reward_record>& rewards) override;

    // Drawing: the map from a render list and the map geometry record (may be null), into
    // the bound target, which the caller cleared to the ocean colour. While minimised the
    // picture is the list's target size in pixels. `view` is the record whose grid and
    // player switches apply; null: the geometry record's.
    void render_map(mm_platform& platform, mm_camera_orthographic& camera, c_map_render_data* geometry,
                    c_map_render_list& list, const c_map_render_data* view = nullptr);
    // The ocean path graph's links (flag 0x20000) and a test path to the waypoint (0x40000).
    void render_debug_paths(mm_platform& platform, c_world_tile_layout& layout, uint32_t debug_flags);
    void draw_grid(const mm_camera_orthographic& camera, float width_pixels, float height_pixels, float pixel_size);
    void draw_clamped_marker(const mm_camera_orthographic& camera, const mm_mat4& camera_rotation, float marker_size,
                             const mm_mat4& item_transform, const mm_mat4& icon_scale,
                             const mm_resource_geometry* icon, const mm_resource_geometry* ring,
                             const mm_resource_geometry* arrow, uint32_t colour);
    // The transform with the camera position taken off x and z and the camera's heading undone.
    mm_mat4 to_view_space(const mm_mat4& transform, const mm_camera_orthographic& camera) const;
    // The transform kept inside the view (by `margin`, and open clear of the edge rows), back
    // in world space.
    mm_mat4 clamp_to_view(const mm_mat4& transform, const mm_camera_orthographic& camera, float margin) const;
    // True when clamping moves the marker by more than 1 unit.
    bool is_marker_clamped(const mm_mat4& transform, const mm_camera_orthographic& camera, float margin) const;

    // Input; each answers true when it used it.
    bool on_mouse_move(mm_platform& platform, const mm_platform_cursor& cursor, float dx, float dy, int32_t wheel);
    bool on_gamepad_axis(mm_platform& platform, const mm_vec2& left_stick, const mm_vec2& right_stick);
    bool on_key_binding(mm_platform& platform, mm_network_api& client, uint32_t binding, uint32_t device,
                        bool pressed);
    // The primary action on what the cursor hovers.
    bool on_select(mm_network_api& client);
    // A right click with no view open: the context menu at the cursor (window units, y down).
    void open_context_menu(mm_platform& platform, const mm_vec2& cursor);

    void handle_ui_command(mm_platform& platform, mm_network_api& client, uint32_t command,
                           c_event_game_to_logic_queue& events);
    // The server's answer to a map-vehicle press.
    void show_workbench_confirmation(bool edit_zone_occupied);
    // A map-screen point (-1 to 1 on both axes, y up).
    void set_waypoint_at_screen(mm_platform& platform, const mm_vec2& point);
    void select_tab_by_index(int32_t tab_count);

    // The world point (y as the camera gives it) under a map-screen point.
    mm_vec3_f64 world_at_screen(const mm_vec2& point);

private:
    // The panel shows a view, or the context menu is open.
    bool view_or_menu_shown() const;
    void toggle_open(mm_network_api& client, c_event_game_to_logic_queue& events);
    void close_screen(mm_network_api& client, c_event_game_to_logic_queue& events);
    // A closed map keeps nothing open over it: its right-click menu and any view (the
    // dimming backdrop among them) close with it, so the map opens again clear.
    void close_overlays();
    void set_map_camera_frame(float aspect);
    void jump_camera(const mm_vec3_f64& target, float smoothing);
    void prepare_fast_travel();
};
