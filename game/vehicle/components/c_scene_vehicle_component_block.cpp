/*
 * Takes a static block's vertex count and vertices from its definition's mesh; both methods must
 * get the same use_alternative, or the count will not match what is written.
 */
#include "game/vehicle/components/c_scene_vehicle_component_block.h"

#include "game/vehicle/definitions/component_definition.h"

uint32_t c_scene_vehicle_component_block::get_mesh_vertex_count(bool use_alternative) const
{
    return definition != nullptr ? definition->get_mesh_data_vertex_count(use_alternative ? 1 : 0) : 0;
}

void c_scene_vehicle_component_block::write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement,
                                                          bool use_alternative)
{
    write_main_mesh_vertices(target, placement, use_alternative);
}
