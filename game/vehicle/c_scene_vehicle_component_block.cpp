/*
 * Reads a block's vertex count from mesh set 1 or 0 of its definition.
 */
#include "game/vehicle/c_scene_vehicle_component_block.h"

#include "game/vehicle/component_definition.h"

uint32_t c_scene_vehicle_component_block::get_mesh_vertex_count(bool use_alternative) const
{
    // Without a definition the count is 0.
    if (definition == nullptr)
        return 0;
    return definition->mesh_sets[use_alternative ? 1 : 0].vertex_data.count;
}
