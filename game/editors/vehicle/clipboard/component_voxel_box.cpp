/*
 * Computes the box a rotated component fills around a given voxel.
 */
#include "game/editors/vehicle/clipboard/component_voxel_box.h"

#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/placement/component_cells.h"

#include <algorithm>

void component_voxel_box(const c_scene_vehicle_component_base& component, const mm_vec3_s32& voxel,
                         mm_vec3_s32& out_min, mm_vec3_s32& out_max)
{
    const mm_vec3_s32 a = component_rotate(component, component.get_voxel_min());
    const mm_vec3_s32 b = component_rotate(component, component.get_voxel_max());
    // Turning can swap the corners: x from 0 to 2 turned half round becomes 0 to -2, so at voxel x
    // 10 the box runs from 8 to 10.
    out_min = {std::min(a.x, b.x) + voxel.x, std::min(a.y, b.y) + voxel.y, std::min(a.z, b.z) + voxel.z};
    out_max = {std::max(a.x, b.x) + voxel.x, std::max(a.y, b.y) + voxel.y, std::max(a.z, b.z) + voxel.z};
}
