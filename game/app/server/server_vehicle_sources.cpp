/*
 * Walks the world's transponder list once and treats each entry by the state of its vehicle: an
 * entry of an away vehicle is left alone, a released one is erased, and a held one is copied into
 * its vehicle's spawn record. The running vehicle is looked up through the spawn record, so an
 * entry without a record counts as having no vehicle.
 */
#include "game/app/server/server_vehicle_sources.h"

#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/environment/sources/c_world_source_registry.h"

#include <cstdint>

namespace
{
active_transponder saved_copy(const vehicle_world_transponder& entry)
{
    active_transponder copy;
    copy.vehicle_global_id = entry.vehicle_id;
    copy.body_id = entry.body_index;
    copy.voxel_position = entry.voxel_position;
    copy.is_transmitting = entry.active;
    copy.position = entry.position;
    return copy;
}
} // namespace

void server_keep_vehicle_transponders(c_world_source_registry& sources, c_vehicle_spawn_list& spawns,
                                      const c_vehicle_local_container& vehicles)
{
    for (uint32_t i = 0; i < sources.transponders.size();)
    {
        const mm_shared_data<vehicle_world_transponder>& listed = sources.transponders.get(i);
        const vehicle_world_transponder* entry = listed.get();
        // A null entry counts as released and finds no record, so it is erased before the copy
        // below could dereference it.
        const bool released = entry == nullptr || registry_entry_released(listed);
        c_vehicle_spawn_record* record = entry != nullptr ? spawns.find(entry->vehicle_id) : nullptr;
        const c_vehicle_local_container_entry* running =
            record != nullptr ? vehicles.find_entry(record->id) : nullptr;
        // Away: kept as it is, held or not.
        if (record != nullptr && (running == nullptr || !running->is_spawned()))
        {
            ++i;
            continue;
        }
        // Running: the record keeps the last of its vehicle's transponders in list order.
        if (record != nullptr)
            record->active_transponders.clear();
        if (released)
        {
            // The index stays put, as it now holds an entry not yet visited; the reference taken
            // above must not be used after this.
            sources.transponders.erase(i);
            continue;
        }
        if (record != nullptr)
            record->active_transponders.push_back(saved_copy(*entry));
        ++i;
    }
}
