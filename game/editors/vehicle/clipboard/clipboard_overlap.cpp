/*
 * Walks the voxels a component fills in the vehicle's grid and uses that walk to test it against a
 * clipboard held at an offset. Cells go from the component's own axes to its body's grid, then to
 * the vehicle's, where the offset is added.
 */
#include "game/editors/vehicle/clipboard/clipboard_overlap.h"

#include "game/editors/vehicle/checks/vehicle_grid.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

void vehicle_grid_component_voxels(const c_scene_vehicle_component_base& component, const mm_vec3_s32& offset,
                                   const std::function<void(const mm_vec3_s32&)>& visit)
{
    const mm_queue<component_voxel_definition>* cells = component_cell_list(component);
    if (cells == nullptr || component.body == nullptr)
        return;
    const component_cell_transform placed(component);
    for (const component_voxel_definition& cell : *cells)
    {
        mm_vec3_s32 at;
        // A cell that does not fit within the body's voxel limit is skipped, not clamped.
        if (!placed.body_cell(cell.position, at, c_scene_vehicle_body::voxel_limit))
            continue;
        const mm_vec3_s32 v = vehicle_grid_voxel(*component.body, at);
        visit({v.x + offset.x, v.y + offset.y, v.z + offset.z});
    }
}

bool component_collides_with_clipboard(const c_scene_vehicle_component_base& component,
                                       const c_scene_vehicle_group& clipboard, const mm_vec3_s32& offset)
{
    bool hit = false;
    // The component is moved back instead of the clipboard forward: with offset (2,0,0), a voxel
    // at (5,0,0) is looked up at (3,0,0).
    vehicle_grid_component_voxels(component, {-offset.x, -offset.y, -offset.z}, [&](const mm_vec3_s32& v) {
        for (const c_scene_vehicle_body* body : clipboard.bodies)
            if (!hit && body->find_component_at_voxel(vehicle_grid_to_body(*body, v)) != nullptr)
                hit = true;
    });
    return hit;
}
