#pragma once

#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/scene/c_scene.h"

#include <cstdint>

// How the scripts' vehicle operations find a vehicle: its spawn record by id (first in list
// order), and the vehicle group of its local entry while this thread may read it.

inline c_vehicle_spawn_record* script_find_vehicle(const c_scene* scene, uint32_t vehicle_id)
{
    return scene != nullptr ? scene->vehicle_spawns.find(vehicle_id) : nullptr;
}

// The group of the record's local entry; none while it is not local or is still being read
// on the load worker, which owns it until then.
inline c_scene_vehicle_group* script_local_group(const c_vehicle_spawn_record& record)
{
    const c_vehicle_local_container_entry* entry = record.entry;
    if (entry == nullptr || entry->group == nullptr || entry->state == c_vehicle_local_container_entry::state_loading)
        return nullptr;
    return entry->group.get();
}
