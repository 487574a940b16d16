/*
 * Registers a mark only for the entry that the voxel map itself holds at its position, compared by
 * address, so an equal copy is refused.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"

bool c_scene_vehicle_body::mark_voxel(const c_vehicle_voxel_entry& entry, uint32_t kind)
{
    if (voxel_map.find(entry.position) != &entry)
        return false;
    for (const vehicle_body_voxel_mark& mark : voxel_marks)
        if (mark.kind == kind && mark.voxel.x == entry.position.x && mark.voxel.y == entry.position.y &&
            mark.voxel.z == entry.position.z)
            return false;
    voxel_marks.push_back({entry.position, kind});
    return true;
}
