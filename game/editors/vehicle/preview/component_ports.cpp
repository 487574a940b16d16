/*
 * Answers questions about a placed component's ports and logic nodes for callers that work in body
 * voxels and body directions. find_port_surface takes both into the component's own axes, the
 * voxel through component_cell_of_voxel, and compares them with the stored surfaces there. The
 * pointers handed out lead into existing lists, so callers must not free them or keep them longer
 * than those lists live.
 */
#include "game/editors/vehicle/preview/component_ports.h"

#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/placement/component_cells.h"

namespace
{
// The surface shape of a shaft or pipe end.
constexpr int32_t shape_port = 3;
} // namespace

const mm_queue<component_logic_node_definition>* component_logic_node_list(
    const c_scene_vehicle_component_base& component)
{
    if (const c_scene_vehicle_component_microprocessor* microprocessor = component_as_microprocessor(component))
        return &microprocessor->design.logic_nodes;
    return component.definition != nullptr ? &component.definition->logic_nodes : nullptr;
}

// The position is taken off before turning back: for a component at (4, 0, 0) whose own z lies
// along body x, voxel (5, 0, 0) gives (1, 0, 0) and then cell (0, 0, 1).
mm_vec3_s32 component_cell_of_voxel(const c_scene_vehicle_component_base& component, const mm_vec3_s32& voxel)
{
    return component_unrotate(component, {voxel.x - component.voxel_position.x, voxel.y - component.voxel_position.y,
                                          voxel.z - component.voxel_position.z});
}

const component_surface_definition* find_port_surface(const c_scene_vehicle_component_base& component,
                                                      const mm_vec3_s32& voxel, const mm_vec3_s32& direction,
                                                      bool shaft_only)
{
    const mm_queue_owned<component_surface_definition>* surfaces = component_surface_list(component);
    if (surfaces == nullptr)
        return nullptr;
    const mm_vec3_s32 cell = component_cell_of_voxel(component, voxel);
    // Turning the direction back once spares turning each surface's orientation into body axes.
    const int32_t face = int32_t(voxel_index_from_direction(component_unrotate(component, direction)));
    for (uint32_t i = 0; i < surfaces->size(); ++i)
    {
        const component_surface_definition* s = surfaces->get(i);
        if (s->orientation != face || !math_vec3_s32_equal(s->position, cell) || s->trans_type == 0)
            continue;
        if (shaft_only && s->shape != shape_port)
            continue;
        return s;
    }
    return nullptr;
}
