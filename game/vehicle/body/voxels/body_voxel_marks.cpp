/*
 * Adds a mark only where the voxel map has an entry and no mark of that kind exists yet; false
 * means nothing was added.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"

bool c_scene_vehicle_body::mark_voxel(const mm_vec3_s32& position, uint32_t kind)
{
    if (voxel_map.find(position) == nullptr)
        return false;
    for (const vehicle_body_voxel_mark& mark : voxel_marks)
        if (mark.kind == kind && mark.voxel.x == position.x && mark.voxel.y == position.y &&
            mark.voxel.z == position.z)
            return false;
    voxel_marks.push_back({position, kind});
    return true;
}
