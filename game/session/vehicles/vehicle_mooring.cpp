/*
 * Changes the vehicle's spawn record first and the vehicle in the world after it, so a vehicle
 * that has a record but no loaded group still loses its mooring.
 */
#include "game/session/vehicles/vehicle_mooring.h"

#include "engine/templates/mm_queue.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/addons/addon_vehicle_spawn.h"
#include "game/world/scene/c_scene.h"

void vehicle_release_mooring(c_scene& world, uint32_t vehicle_id)
{
    c_vehicle_spawn_record* record = world.vehicle_spawns.find(vehicle_id);
    if (record == nullptr)
        return;
    mm_queue<mm_string> tags;
    record->addon_tags.split(",", tags);
    // Collects the other tags in their order, with a comma only between two kept ones: with M as
    // the mooring tag, "a,M,b" becomes "a,b". A repeated mooring tag is dropped each time.
    mm_string kept;
    bool moored = false;
    for (const mm_string& tag : tags)
    {
        if (tag.equals_c_string(addon_vehicle_moored_tag))
        {
            moored = true;
            continue;
        }
        if (kept.length != 0)
            kept.append(mm_string(","));
        kept.append(tag);
    }
    // Leaving here keeps the static flag of a vehicle that is static without being moored.
    if (!moored)
        return;
    record->addon_tags = kept;
    record->is_static = false;
    c_vehicle_local_container_entry* entry = world.vehicles.find_entry(vehicle_id);
    if (entry != nullptr && entry->group != nullptr)
        entry->group->release_static(world.physics);
}
