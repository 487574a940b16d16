/*
 * Starts from the object's stored position and overwrites it when a carrier can be found. With
 * another position type, or a carrier that is not found, the stored position stands.
 */
#include "game/session/map/map_object_position.h"

#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/map/c_world_map_data.h"

mm_vec3_f64 map_object_position(const map_object& object, const c_scene& world)
{
    mm_vec3_f64 position = object.position;
    if (object.position_type == 1)
    {
        if (const c_vehicle_spawn_record* record = world.vehicle_spawns.find(uint32_t(object.vehicle_id)))
            position = math_mat4_f64_translation(record->transform);
        // Looked up after the spawn record, so a spawned vehicle's live transform replaces the
        // recorded one.
        const c_vehicle_local_container_entry* entry = world.vehicles.find_entry(uint32_t(object.vehicle_id));
        if (entry != nullptr && entry->is_spawned())
            position = math_mat4_f64_translation(entry->group->transform);
    }
    else if (object.position_type == 2)
    {
        if (const dynamic_object_data* carrier = world.dynamic_objects.find(uint32_t(object.object_id)))
            position = math_mat4_f64_translation(carrier->transform);
    }
    return position;
}
