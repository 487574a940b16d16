/*
 * Finds what a link end touches on a component. Both functions turn the end's voxel into the
 * component's own cell first, then either mark the node there as connected or look for a matching
 * port.
 */
#include "game/editors/vehicle/clipboard/link_ends.h"

#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/placement/component_cells.h"

namespace
{
mm_vec3_s32 local_cell(const c_scene_vehicle_component_base& component, const mm_vec3_s32& end)
{
    // The offset is taken before the rotation is undone, so an end at the component's own voxel
    // gives (0,0,0).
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

const component_logic_node_definition* vehicle_editor_port_at(c_scene_vehicle_component_base* component,
                                                               const mm_vec3_s32& end, int32_t type,
                                                               int32_t preferred_mode)
{
    if (component == nullptr)
        return nullptr;
    const mm_queue<component_logic_node_definition>* ports = nullptr;
    // A microprocessor's ports come from its own design, so two blocks can differ; other
    // components use those of their definition.
    if (const c_scene_vehicle_component_microprocessor* block = component->as_microprocessor())
        ports = &block->design.logic_nodes;
    else if (component->definition != nullptr)
        ports = &component->definition->logic_nodes;
    if (ports == nullptr)
        return nullptr;
    const mm_vec3_s32 cell = local_cell(*component, end);
    const component_logic_node_definition* found = nullptr;
    for (const component_logic_node_definition& port : *ports)
    {
        if (port.position.x != cell.x || port.position.y != cell.y || port.position.z != cell.z || port.type != type)
            continue;
        if (port.mode == preferred_mode)
            return &port;
        // The first port of the other mode is kept as a fallback while the search goes on for the
        // preferred one. The result points into the port list and is not a copy.
        if (found == nullptr)
            found = &port;
    }
    return found;
}
