/*
 * Makes the records of the world's vehicles, finds them by id, serialises them and refreshes them
 * from live vehicles. A record gets its id and transform in add; add_from_file reads the source
 * file and passes the text to vehicle_spawn_list_add_text, which calls add itself.
 * update_from_container later carries the state of spawned vehicles back into their records, so
 * what serialise saves is as fresh as the last such update.
 */
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/spawning/vehicle_file_paths.h"
#include "game/vehicle/group/spawning/vehicle_spawn_list_add_text.h"

void active_transponder::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_vec3_s32 origin;
    static const mm_vec3_f64 zero;
    document.serialise_u32(node, "vehicle_global_id", vehicle_global_id, 0u);
    document.serialise_u32(node, "body_id", body_id, 0u);
    document.serialise_vec3_s32(node, "voxel_position", voxel_position, origin);
    document.serialise_bool(node, "is_transmitting", is_transmitting, false);
    document.serialise_vec3_f64(node, "position", position, zero);
}

// The keys here are the ones min_binary_size adds up, so adding or dropping a key means changing
// that sum too.
void c_vehicle_spawn_record::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_mat4_f64 identity;
    static const mm_vec2_s32 origin{};
    static const mm_vec3_f64 zero{};
    static const mm_aabb_f64 zero_box{};
    static const mm_string empty;
    document.serialise_mat4_f64(node, "transform", transform, identity);
    document.serialise_mat4_f64(node, "initial_transform", initial_transform, identity);
    document.serialise_vec2_s32(node, "tile_offset", tile_offset, origin);
    document.serialise_u32(node, "id", id, 0u);
    document.serialise_bool(node, "player_created", player_created, false);
    document.serialise_bool(node, "on_map", on_map, false);
    document.serialise_bool(node, "is_discard", is_discard, false);
    document.serialise_string(node, "edit_grid_id", edit_grid_id, empty);
    document.serialise_vec3_f64(node, "edit_grid_position", edit_grid_position, zero);
    document.serialise_aabb_f64(node, "bounds", bounds, zero_box);
    document.serialise_bool(node, "is_mission", is_mission, false);
    document.serialise_bool(node, "is_static", is_static, false);
    document.serialise_bool(node, "is_render_vehicle", is_render_vehicle, true);
    document.serialise_bool(node, "is_first_spawn", is_first_spawn, true);
    document.serialise_bool(node, "is_no_sleep", is_no_sleep, false);
    document.serialise_string(node, "custom_tooltip", custom_tooltip, empty);
    document.serialise_bool(node, "is_editable", is_editable, false);
    document.serialise_bool(node, "is_invulnerable", is_invulnerable, false);
    document.serialise_string(node, "addon_tags", addon_tags, empty);
    document.serialise_string(node, "parent_mission_path", parent_mission_path, empty);
    document.serialise_u32(node, "parent_mission_component_id", parent_mission_component_id, 0u);
    document.serialise_queue(node, "active_transponders", "transponder", active_transponders);
}

// Worked out on each call from the current transform and local box, so the result follows every
// update of either.
void c_vehicle_spawn_record::get_world_bounds(mm_aabb_f64& out) const
{
    out = math_aabb_f64_transform(transform, bounds);
}

void c_vehicle_spawn_list::serialise(mm_document& document, mm_xml_node* node)
{
    // The counter is saved beside the records because they can't stand in for it: with ids 1 to 5
    // handed out and record 5 removed, the next vehicle must still get 6.
    document.serialise_u32(node, "vehicle_counter", id_counter, 0u);
    document.serialise_queue(node, "vehicle_data", "vehicle", records);
}

c_vehicle_spawn_record* c_vehicle_spawn_list::add(const mm_mat4_f64& transform)
{
    auto* record = new c_vehicle_spawn_record();
    // The counter is raised before it is used, so a fresh list gives its first record id 1.
    record->id = ++id_counter;
    record->transform = transform;
    record->initial_transform = transform;
    records.push_back_owned(record);
    return record;
}

c_vehicle_spawn_record* c_vehicle_spawn_list::add_from_file(mm_file_system& files, const mm_string& source_path,
                                                            uint8_t root_kind, const mm_mat4_f64& transform)
{
    mm_string text;
    // The file system's text read answers true on failure.
    const bool read = root_kind == root_user ? user_file_read_compressed(files, source_path, text)
                                             : !files.read_text(mm_file_path(root_kind, source_path), text);
    // Both reads have been brought to one meaning, true for success, and a failed one travels on
    // as a null text. The record is therefore made either way.
    return vehicle_spawn_list_add_text(*this, files, read ? &text : nullptr, source_path, transform);
}

c_vehicle_spawn_record* c_vehicle_spawn_list::find(uint32_t vehicle_id) const
{
    // A linear scan that stops at the first match, so its cost grows with the number of records.
    for (c_vehicle_spawn_record* record : records)
        if (record->id == vehicle_id)
            return record;
    return nullptr;
}

void c_vehicle_spawn_list::update_from_container(c_vehicle_local_container& container)
{
    for (c_vehicle_local_container_entry* entry : container.entries)
    {
        c_vehicle_spawn_record* record = find(entry->vehicle_id);
        // An entry without a record is skipped, and the spawned test has to come before
        // entry->group is dereferenced below.
        if (record == nullptr || !entry->is_spawned())
            continue;
        update_record_from_vehicle(*record, *entry->group);
        // Copied after the update, so a flag the vehicle has just raised in the record reaches the
        // entry in the same pass.
        entry->is_no_sleep = record->is_no_sleep ? 1 : 0;
    }
}

void c_vehicle_spawn_list::update_record_from_vehicle(c_vehicle_spawn_record& record,
                                                      const c_scene_vehicle_group& vehicle)
{
    // initial_transform is left alone here, so the place of first appearance survives each update.
    record.tile_offset = vehicle.tile_offset;
    record.transform = vehicle.transform;
    if (vehicle.no_sleep)
        record.is_no_sleep = true;
    if (vehicle.is_static)
        record.is_static = true;
    // A vehicle without bodies has nothing to measure, so the record keeps the bounds it had.
    if (!vehicle.bodies.empty())
        vehicle.get_bounds(record.bounds);
}
