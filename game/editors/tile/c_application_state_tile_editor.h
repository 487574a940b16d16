#pragma once

#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_camera.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/application/mm_application_state.h"
#include "engine/ui/dev_ui/mm_dev_ui.h"
#include "game/editors/shared/c_edit_history.h"
#include "game/editors/shared/c_tile_editor_gizmo.h"
#include "game/editors/tile/c_tile_editor_renderer.h"
#include "game/editors/tile/tile_editor_objects.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/objects/markers/c_ladder_registry.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"

#include <cstdint>
#include <initializer_list>

class c_application_data;
class c_scene_object;
class mm_dev_ui_item_button_press;
class mm_dev_ui_item_button_toggle;
class mm_dev_ui_item_editbox;
class mm_dev_ui_layout_column;
class mm_file_system;
struct mm_file_path;

// The developer tool that edits one world tile in a small world of its own (ocean, physics,
// particles, sources) under an orbit camera; its whole interface is the developer overlay.
class c_application_state_tile_editor : public mm_application_state<c_application_data>
{
public:
    // Everything the editor loads queues its GPU work here; the main thread runs it. Declared
    // before every member that queues releases when it is destroyed (the ocean, the
    // renderer's and the gizmo's meshes), so it outlives them; `drain` runs what they queued.
    c_resource_manager_deferred deferred;

private:
    struct drain_on_destruction
    {
        c_resource_manager_deferred* queue = nullptr;
        mm_resource_manager* manager = nullptr;
        ~drain_on_destruction();
    } drain;

public:
    mm_camera_perspective camera;
    float camera_yaw = 0.0f;
    float camera_yaw_target = 0.0f;
    float camera_pitch = 0.0f;
    float camera_pitch_target = 0.0f;
    mm_vec3 camera_focus{};
    mm_vec3 camera_focus_target{};
    // Along the camera's viewing axis; negative is behind the focus.
    float camera_distance = 0.0f;
    float camera_distance_target = 0.0f;
    mm_dev_ui dev_ui;
    c_scene_ocean ocean;
    // The edited tile's name: its file name without folder and extension.
    mm_dev_ui_item_editbox* file_name_box = nullptr;
    // The "Resave All" path filter.
    mm_dev_ui_item_editbox* filter_box = nullptr;
    // The selected object's rows, or the tile's when nothing is selected.
    c_properties_element_container properties;
    component_definition_library definitions;
    // The CPU copy of the baked colour map, and the target it is baked into.
    mm_image color_map_image;
    mm_resource_target* color_map_target = nullptr;
    // Owned by the overlay.
    mm_dev_ui_item_button_toggle* local_transform_toggle = nullptr;
    mm_dev_ui_item_button_toggle* halloween_toggle = nullptr;
    mm_dev_ui_item_button_toggle* christmas_toggle = nullptr;
    mm_dev_ui_item_button_toggle* wireframe_toggle = nullptr;
    mm_dev_ui_item_button_toggle* snap_grid_toggle = nullptr;
    mm_dev_ui_item_editbox* grid_distance_box = nullptr;
    mm_dev_ui_item_editbox* grid_angle_box = nullptr;
    mm_dev_ui_item_button_toggle* snap_world_toggle = nullptr;
    mm_dev_ui_item_editbox* world_angle_box = nullptr;
    mm_dev_ui_item_button_press* apply_button = nullptr;
    mm_dev_ui_item_editbox* move_offset_boxes[3] = {};
    mm_dev_ui_layout_column* paint_panel = nullptr;
    // The left column, and how far the mouse wheel has moved it up: it is taller than a
    // window of 720 pixels, and its lower buttons must still be reached.
    mm_dev_ui_layout_column* left_panel = nullptr;
    uint32_t left_panel_scroll = 0;
    mm_dev_ui_item_button_toggle* spawn_toggle = nullptr;
    mm_dev_ui_item_button_toggle* despawn_toggle = nullptr;
    mm_dev_ui_item_button_toggle* erase_toggle = nullptr;
    mm_dev_ui_item_editbox* paint_radius_box = nullptr;
    mm_dev_ui_item_editbox* spawn_rate_box = nullptr;
    mm_dev_ui_item_editbox* placement_radius_box = nullptr;
    mm_dev_ui_item_editbox* placement_variance_box = nullptr;
    mm_dev_ui_item_editbox* planting_depth_box = nullptr;
    mm_dev_ui_item_editbox* scale_min_box = nullptr;
    mm_dev_ui_item_editbox* scale_max_box = nullptr;
    c_tile_editor_gizmo gizmo;
    c_edit_history history;
    c_scene_tile_definition definition;
    mm_physics_scene physics;
    c_ladder_registry ladders;
    c_particle_system particles;
    c_world_source_registry world_sources;
    // Uniform scale and translation of each painted tree.
    mm_queue<mm_mat4_f64> trees;
    c_scene_object* selected_object = nullptr;
    c_tile_editor_renderer renderer;
    // Where added objects go: the selected object's position, else the camera focus.
    mm_vec3 placement_point{};
    uint8_t ctrl_held = 0;
    uint8_t shift_held = 0;
    uint8_t alt_held = 0;
    // Right button down: orbiting.
    uint8_t rotate_held = 0;
    uint8_t mouse_moved = 0;
    uint8_t show_normals = 0;
    uint8_t show_ocean = 0;
    uint8_t show_sea_floor_height = 0;
    // Scene objects drawn without depth test.
    uint8_t xray = 0;
    uint8_t paint_trees = 0;
    uint8_t paint_hit = 0;
    uint8_t painting = 0;
    // 0 spawn, 1 despawn, 2 erase.
    int32_t paint_mode = 0;
    mm_vec3_f64 paint_point{};
    double paint_radius = 50.0;
    // Growth passes per fixed step.
    uint32_t spawn_rate = 4;
    // Indices into `trees` from which new trees may still grow.
    mm_queue<uint32_t> grow_front;
    uint32_t grow_attempts = 10;
    double placement_radius = 6.0;
    double placement_variance = 0.0;
    // A fraction of the tree's scale.
    float planting_depth_max = 0.5f;
    float scale_min = 0.8f;
    float scale_max = 1.2f;
    c_application_state_tile_editor();
    ~c_application_state_tile_editor() override;

    void activate(mm_platform& platform, c_application_data& data) override;
    // On the transition's worker: the overlay, the small world and every definition; no tile.
    void load(mm_platform& platform, c_application_data& data) override;
    void unload(mm_platform& platform, c_application_data& data) override;
    void after_unload() override;
    void on_char(mm_platform& platform, c_application_data& data, uint32_t code_point) override;

    // Fixed step, view, input and the tree brush.
    tile_editor_scene scene;
    // The ocean's clock, one tick per fixed step.
    uint32_t ocean_tick = 0;
    void update_fixed(mm_platform& platform, c_application_data& data) override;
    void update_camera();
    void render(mm_platform& platform, c_application_data& data) override;
    // Replaces `trees` with the instances file at `path` under "rom/"; none when it is missing.
    void load_tree_instances(mm_platform& platform, const mm_string& path);
    // One brush step: spawn, despawn or erase under the cursor while the left button is held.
    void update_tree_painting();
    // A tree on the land below or above `point` (within 25 m), when that land is above sea level.
    bool try_plant_tree(const mm_vec3_f64& point);
    void grow_trees(uint32_t passes);
    void on_key(mm_platform& platform, c_application_data& data, e_key_code key, uint32_t pressed) override;
    void on_mouse_move(mm_platform& platform, c_application_data& data, const mm_platform_cursor& mouse, float dx,
                       float dy, int32_t wheel) override;
    void on_mouse_button(mm_platform& platform, c_application_data& data, const mm_platform_cursor& mouse,
                         uint32_t button, uint32_t pressed) override;
    // The selection through the object operations, which also fill `properties`.
    void select(mm_platform& platform, c_scene_object* object);
    // The object operations' view of the editor, pointed at its current members.
    tile_editor_scene& bound_scene(mm_platform& platform);
    // Left release outside the gizmo while not painting: pick, cycle or link tracks.
    void select_under(mm_platform& platform, const mm_vec2& cursor);
    // Moves the left column by the wheel's steps when the pointer is over it and it does not
    // fit in the window; true when the pointer is over it, so the wheel goes no further.
    bool scroll_left_panel(mm_platform& platform, const mm_platform_cursor& mouse, int32_t wheel);
    // Keeps the column's scroll within what the window's height leaves over.
    void clamp_left_panel(mm_platform& platform);
    // Escape: the save question when the tile has a name, then the main menu.
    void leave(mm_platform& platform, c_application_data& data);
    c_application_data* leaving_data = nullptr;
    mm_platform* leaving_platform = nullptr;

    // Saving and the overlay's commands (c_application_state_tile_editor_save.cpp and
    // c_application_state_tile_editor_commands.cpp).
    // The tile definition under "rom/data/tiles/" + name + ".xml", its baked map and its
    // trees beside it, and the map and trees in the developer asset folder when there is
    // one. A name that is absolute, empty or holds ".." writes nothing. True when the tile
    // definition was written.
    bool save_tile(mm_platform& platform, const mm_string& name);
    // The trees as the "Trees" list of an XML document at `path`.
    void save_tree_instances(mm_platform& platform, const mm_file_path& path);
    // The overlay's command codes 1 to 66; any other code does nothing.
    void handle_ui_command(mm_platform& platform, c_application_data& data, uint32_t code) override;
    // Releases the tile, reads the one at `path` under "rom/" with its trees and places it.
    void replace_tile(mm_platform& platform, const mm_string& path);
    // Every object (through `scene`, bound by the caller) and every tree of the tile turned
    // by `angle` radians about y.
    void turn_tile(double angle);
    // The four quarter turns about y, each saved as name + "_rot_" + i, the tile turned back after each.
    void export_rotated(mm_platform& platform, const mm_string& name);
    // Loads and saves every tile file of "rom/data/tiles/" whose path holds the filter text.
    void resave_all(mm_platform& platform);
    // The platform the commands ran with, for the answers that come on a later frame.
    mm_platform* command_platform = nullptr;
    // The command an open question belongs to (2, 5 or 63), 0 when none is open.
    uint32_t pending_question = 0;
    // Where a picked mesh goes; it must outlive the open chooser.
    mm_vec3_f64 pick_point{};

private:
    // One command code, with the object operations bound.
    void run_ui_command(mm_platform& platform, c_application_data& data, uint32_t code);
    void build_interface(mm_file_system& files);
    void build_left_panel();
    void build_view_panel();
    void build_paint_panel();
};

// True for a tile name that stays inside the tile folder: relative, no "..", a file name last.
bool tile_editor_name_is_savable(const mm_string& name);
// The map's binary form written to each path in turn, each failed write logged; nothing at
// all when its document reports a failure, so that every copy keeps the last whole map.
// True when every path was written.
bool tile_editor_write_map_geometry(mm_file_system& files, c_tile_map_geometry& map,
                                    std::initializer_list<mm_file_path> paths);
// The tile name of a chosen file: what follows its first "rom" component, between "tiles/"
// and the last "." (the rest without one). False without "rom" or "tiles/".
bool tile_editor_name_from_path(const mm_string& path, mm_string& name);
