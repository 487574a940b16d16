#include "game/editors/vehicle/clipboard/link_ends.h"

#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/placement/component_cells.h"

namespace
{
mm_vec3_s32 local_cell(const c_scene_vehicle_component_base& component, const mm_vec3_s32& end)
{
    const mm_vec3_s32& at = component.voxel_position;
    return component_unrotate(component, {end.x - at.x, end.y - at.y, end.z - at.z});
}
}

void vehicle_editor_tell_link_end(c_scene_vehicle_component_base* component, const mm_vec3_s32& end, int32_t type)
{
    if (component == nullptr)
        return;
    const mm_vec3_s32 local = local_cell(*component, end);
    component->set_node_connected(local.x, local.y, local.z, type, true);
}

const component_logic_node_definition* vehicle_editor_node_at(c_scene_vehicle_component_base* component,
                                                               const mm_vec3_s32& end)
{
    return component != nullptr ? component->find_logic_node_at(local_cell(*component, end)) : nullptr;
}
