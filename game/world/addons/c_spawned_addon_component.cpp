/*
 * Carries one spawned component through saving, loading and placement in the world. Saving stores
 * ids, not pointers, so after a load relink_after_load has to turn those ids back into pointers
 * before get_world_transform can follow a moving object or vehicle. With no pointers set, the
 * stored transform is the answer. The table built for scripts asks for the world transform too, so
 * building it can change the record.
 */
#include "game/world/addons/c_spawned_addon_component.h"

#include "game/data/serialise_text_list.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/addons/script_table_fields.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_store.h"

#include <lua.hpp>

void c_spawned_addon_component::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_string empty;
    static const mm_mat4 identity = math_mat4_make_identity();
    static const mm_mat4_f64 identity_f64;
    document.serialise_u32(node, "unique_id", unique_id, 0u);
    document.serialise_enum(node, "component_type", component_type, 0);
    document.serialise_u32(node, "vehicle_parent_id", vehicle_parent_id, 0u);
    document.serialise_string(node, "display_name", display_name, empty);
    document.serialise_string(node, "tags", tags, empty);
    document.serialise_vec3_f64(node, "spawn_position_world", spawn_position_world, mm_vec3_f64{});
    document.serialise_mat4(node, "parent_relative_transform", parent_relative_transform, identity);
    document.serialise_mat4_f64(node, "transform", transform, identity_f64);
    document.serialise_enum(node, "zone_type", zone_type, 0);
    document.serialise_aabb_f64(node, "zone_box", zone_box, mm_aabb_f64{});
    // The default here is 0 while a fresh record starts at 10, so an untouched radius is still
    // written out, and a missing key reads back as 0.
    document.serialise_float(node, "zone_radius", zone_radius, 0.0f);
    document.serialise_u32(node, "dynamic_object_id", dynamic_object_id, 0u);
    document.serialise_u32(node, "global_vehicle_id", global_vehicle_id, 0u);
    document.serialise_string(node, "vehicle_button_name", vehicle_button_name, empty);
    document.serialise_vec3_s32(node, "vehicle_button_position", vehicle_button_position, mm_vec3_s32{});
    // The key speaks of cargo types, but the list holds the component's tags. Existing saves use
    // this name, so changing it would lose their tags.
    serialise_text_list(document, node, "cargo_zone_import_cargo_type_string", "s", tag_list);
    document.serialise_bool(node, "show_zone_on_map", show_zone_on_map, false);
}

void c_spawned_addon_component::relink_after_load(dynamic_object_store& objects, const c_vehicle_spawn_list& vehicles)
{
    // An id of 0 skips the search and leaves the pointer as it was.
    const auto link_parent = [&] {
        if (vehicle_parent_id != 0)
            parent_vehicle = vehicles.find(vehicle_parent_id);
    };
    switch (component_type)
    {
    case addon_component_type_zone:
    case addon_component_type_vehicle_button:
    case addon_component_type_cargo_zone:
        link_parent();
        break;
    case addon_component_type_vehicle:
        own_vehicle = vehicles.find(global_vehicle_id);
        break;
    case addon_component_type_fire:
        spawned_object = objects.find(dynamic_object_id);
        if (spawned_object != nullptr)
            spawned_object->fire_vehicle_parent_id = vehicle_parent_id;
        link_parent();
        break;
    case addon_component_type_unused:
    case addon_component_type_graph_node:
        break;
    // Kinds not named above are taken to own a dynamic object. A new kind that hangs on a vehicle
    // needs its own case, or its parent is not linked.
    default:
        spawned_object = objects.find(dynamic_object_id);
        break;
    }
}

mm_mat4_f64 c_spawned_addon_component::get_world_transform()
{
    // An object wins over the own vehicle, and that over the parent. These first two answers are
    // returned without being stored, so `transform` keeps its older value.
    if (spawned_object != nullptr)
        return spawned_object->transform;
    if (own_vehicle != nullptr)
        return own_vehicle->transform;
    if (parent_vehicle == nullptr)
        return transform;
    // Tested before the parent's transform is read. Once the pointer is null, later calls stop at
    // the check above and give the place last stored.
    if (parent_vehicle->despawn_pending)
    {
        parent_vehicle = nullptr;
        vehicle_parent_id = 0;
        return transform;
    }
    // A copy, because the shift below must not move the vehicle itself.
    mm_mat4_f64 parent = parent_vehicle->transform;
    const c_vehicle_local_container_entry* entry = parent_vehicle->entry;
    if (entry != nullptr && entry->is_spawned())
    {
        // The record's transform is the vehicle's origin; a zone placed in the editor hangs
        // on the middle of the vehicle's blocks.
        mm_aabb_f64 bounds{};
        entry->group->get_bounds(bounds);
        // The midpoint on each axis: bounds from -2 to 6 in x give 2.
        const mm_vec3_f64 centre{(bounds.min.x + bounds.max.x) * 0.5, (bounds.min.y + bounds.max.y) * 0.5,
                                 (bounds.min.z + bounds.max.z) * 0.5};
        // Only the rotation is applied to the centre, as it is an offset from the vehicle's
        // origin. With an unturned parent at x 100 and a centre at x 2, the zone hangs from x 102.
        const mm_vec3_f64 moved = math_mat4_f64_rotate_vec3(parent, centre);
        // A reference into the copied matrix, so assigning to it moves `parent` before the
        // multiplication.
        mm_vec3_f64& at = math_mat4_f64_translation(parent);
        at = {at.x + moved.x, at.y + moved.y, at.z + moved.z};
    }
    transform = math_mat4_f64_mul(parent, math_mat4_f64_from_mat4(parent_relative_transform));
    return transform;
}

// Compares whole tags, so "cargo" does not match a tag "cargo_zone". An empty list gives false.
bool c_spawned_addon_component::has_tag(const char* text) const
{
    const mm_string wanted(text);
    for (const mm_string& tag : tag_list)
        if (tag == wanted)
            return true;
    return false;
}

void c_spawned_addon_component::push_zone_table(lua_State* state)
{
    lua_newtable(state);
    script_table_set_text(state, "name", display_name);
    // Has to come before "parent_vehicle_id" is set: this call may let go of a despawning parent,
    // and the script then sees id 0 together with the last place.
    script_table_set_matrix(state, "transform", get_world_transform());
    if (component_type == addon_component_type_zone || component_type == addon_component_type_cargo_zone)
    {
        // While this inner table is on top of the stack, the number fields go into it.
        // lua_setfield then pops it into the outer table, so "radius" and "type" land beside
        // "size", not inside it.
        lua_newtable(state);
        // Full extents, not half: a box from -5 to 5 gives 10.
        script_table_set_number(state, "x", zone_box.max.x - zone_box.min.x);
        script_table_set_number(state, "y", zone_box.max.y - zone_box.min.y);
        script_table_set_number(state, "z", zone_box.max.z - zone_box.min.z);
        lua_setfield(state, -2, "size");
        script_table_set_number(state, "radius", double(zone_radius));
        script_table_set_integer(state, "type", zone_type);
    }
    script_table_set_integer(state, "parent_vehicle_id", vehicle_parent_id);
    script_table_set_matrix(state, "parent_relative_transform", math_mat4_f64_from_mat4(parent_relative_transform));
    script_table_set_text(state, "tags_full", tags);
    // Leaves the list on top of the stack for lua_setfield to pop, so that the function ends with
    // just the finished table pushed.
    script_table_push_texts(state, tag_list);
    lua_setfield(state, -2, "tags");
}
