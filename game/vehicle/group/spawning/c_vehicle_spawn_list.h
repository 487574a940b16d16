#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

class c_vehicle_local_container;
class c_vehicle_local_container_entry;
class c_scene_vehicle_group;
class mm_camera;
class mm_file_system;
class mm_platform_api;

// A transponder block of a vehicle that is switched on.
struct active_transponder
{
    // Two ids 8, voxel 12, flag 1, position 24.
    static constexpr uint32_t min_binary_size = 45;

    uint32_t vehicle_global_id = 0;
    uint32_t body_id = 0;
    mm_vec3_s32 voxel_position;
    bool is_transmitting = true;
    mm_vec3_f64 position;

    // Keys in the order above, all defaulting to 0 or false: a transponder read from an
    // element without "is_transmitting" is off, although a new one starts on.
    void serialise(mm_document& document, mm_xml_node* node);
};

// The saved record of one vehicle of the world: where it is and first appeared, its tile
// and editor grid, the addon that owns it and the flags that rule how it is treated.
class c_vehicle_spawn_record
{
public:
    // Every fixed-width key, four empty strings and an empty list: two transforms 256, tile
    // offset 8, id 4, ten flags 10, grid position 24, bounds 24, component id 4, strings 8,
    // the transponder list 2.
    static constexpr uint32_t min_binary_size = 340;

    // The vehicle is to be removed: asked for, or its file could not be read. Not saved.
    bool despawn_pending = false;
    // Removed instead of kept when its area unloads.
    bool is_discard = false;
    uint32_t id = 0;
    mm_mat4_f64 transform;
    // Where the vehicle first appeared.
    mm_mat4_f64 initial_transform;
    mm_vec2_s32 tile_offset{};
    // The editor grid the vehicle was placed on, and its place there.
    mm_string edit_grid_id;
    mm_vec3_f64 edit_grid_position{};
    // Given by an addon.
    mm_string custom_tooltip;
    bool on_map = true;
    // Spawned by a player, not by an addon.
    bool player_created = true;
    bool is_static = false;
    bool is_render_vehicle = true;
    // Not yet spawned once.
    bool is_first_spawn = true;
    // Its physics bodies never sleep.
    bool is_no_sleep = false;
    bool is_editable = true;
    bool is_invulnerable = false;
    bool is_mission = false;
    // The vehicle's local box.
    mm_aabb_f64 bounds{};
    // The vehicle file the record was made from. Not saved.
    mm_string file_name{"Error"};
    mm_string addon_tags;
    // The owning addon and the component of it that spawned the vehicle.
    mm_string parent_mission_path;
    uint32_t parent_mission_component_id = 0xFFFFFFFFu;
    mm_queue<active_transponder> active_transponders;

    // The live part, kept by the world's replication and never saved: 0 while no live
    // vehicle exists, 2 once one does; its container entry; the squared distance to the
    // nearest observer when it last woke.
    uint32_t state = 0;
    c_vehicle_local_container_entry* entry = nullptr;
    float wake_distance_squared = 0.0f;

    // The saved keys in a fixed order. XML leaves out values at their key defaults, which
    // for "on_map", "player_created", "is_editable" and "parent_mission_component_id" are
    // not the values a new record starts with, and takes them for missing keys.
    void serialise(mm_document& document, mm_xml_node* node);
    // `bounds` carried by `transform` into the world.
    void get_world_bounds(mm_aabb_f64& out) const;
    void mark_despawn() { despawn_pending = true; }
};

// One wire box of the spawn records' debug view.
struct vehicle_spawn_debug_box
{
    mm_aabb_f64 box;
    mm_color8 color;
};

// The world's vehicles with the id counter they are numbered by.
class c_vehicle_spawn_list
{
public:
    // The source root kind that means the player's own folder, read in compressed form.
    static constexpr uint8_t root_user = 4;

    // The last vehicle id handed out; ids are never reused.
    uint32_t id_counter = 0;
    mm_queue_owned<c_vehicle_spawn_record> records;

    // A new record with the next id at the transform.
    c_vehicle_spawn_record* add(const mm_mat4_f64& transform);
    // A new record whose vehicle file is copied, compressed, into the save's working folder
    // under the new id. A file that cannot be read still gives the record, marked
    // despawn_pending, and nothing is written.
    c_vehicle_spawn_record* add_from_file(mm_file_system& files, const mm_string& source_path, uint8_t root_kind,
                                          const mm_mat4_f64& transform);
    c_vehicle_spawn_record* find(uint32_t vehicle_id) const;
    // The live vehicles' transforms, bounds and flags into their records (flags are only
    // ever raised); the entries take the records' no-sleep flag back.
    void update_from_container(c_vehicle_local_container& container);
    // One live vehicle's transform, bounds and flags into its record.
    static void update_record_from_vehicle(c_vehicle_spawn_record& record, const c_scene_vehicle_group& vehicle);

    // "vehicle_counter", then the list "vehicle_data"/"vehicle".
    void serialise(mm_document& document, mm_xml_node* node);

    // A wire box round every record within 1000 m of the camera while the debug flag
    // 0x1000 is set: green when its vehicle is spawned in the container (state 5), yellow
    // when the container has it in another state, red when it has none.
    void draw_debug(mm_platform_api& platform, const mm_camera& camera, uint32_t debug_flags,
                    const c_vehicle_local_container& container) const;
    // The boxes draw_debug draws, in record order, for a camera at `eye`.
    void collect_debug_boxes(const mm_vec3_f64& eye, uint32_t debug_flags, const c_vehicle_local_container& container,
                             mm_queue<vehicle_spawn_debug_box>& out) const;
};
