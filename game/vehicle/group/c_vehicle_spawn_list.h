#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_geometry_types.h"
#include "engine/foundation/mm_mat4_f64.h"
#include "engine/foundation/mm_string.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/foundation/mm_vec_int.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

class c_vehicle_local_container;
class mm_file_system;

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

// The saved record of one vehicle of the world.
class c_vehicle_spawn_record
{
public:
    // An empty transponder list.
    static constexpr uint32_t min_binary_size = 2;

    mm_queue<active_transponder> active_transponders;
    // What the spawn list keeps of the live vehicle; the world's save stores them.
    uint32_t id = 0;
    mm_mat4_f64 transform;
    mm_mat4_f64 initial_transform;
    mm_vec2_s32 tile_offset{};
    bool is_static = false;
    bool is_no_sleep = false;
    mm_aabb_f64 bounds{};
    // Not saved: where the vehicle file came from, and whether it could not be read.
    mm_string source_path;
    uint8_t load_failed = 0;
    // Read when the vehicle's container entry is made.
    mm_string edit_grid_id;
    mm_vec3_f64 edit_grid_position{};
    bool on_map = false;
    bool is_mission = false;
    bool is_render_vehicle = false;
    bool is_first_spawn = true;
    mm_string custom_tooltip;
    bool is_editable = false;
    bool is_invulnerable = false;
    bool player_created = false;

    // The list "active_transponders"/"transponder".
    void serialise(mm_document& document, mm_xml_node* node);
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
    // load_failed, and nothing is written.
    c_vehicle_spawn_record* add_from_file(mm_file_system& files, const mm_string& source_path, uint8_t root_kind,
                                          const mm_mat4_f64& transform);
    c_vehicle_spawn_record* find(uint32_t vehicle_id) const;
    // The live vehicles' transforms, bounds and flags into their records (flags are only
    // ever raised); the entries take the records' no-sleep flag back.
    void update_from_container(c_vehicle_local_container& container);

    // "vehicle_counter", then the list "vehicle_data"/"vehicle".
    void serialise(mm_document& document, mm_xml_node* node);
};
