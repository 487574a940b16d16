/*
 * Passes a voxel's fields to the archive one by one, each with a default of zero or a
 * value-initialised vector or matrix.
 */
#include "game/vehicle/definitions/component_voxel_definition.h"

void component_voxel_definition::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    archive.serialise_vec3_s32(node, "position", position, mm_vec3_s32{});
    archive.serialise_u32(node, "flags", flags, 0);
    archive.serialise_u32(node, "physics_shape", physics_shape, 0);
    archive.serialise_mat3_s32(node, "physics_shape_rotation", physics_shape_rotation, mm_mat3_s32{});
    archive.serialise_u32(node, "buoy_pipes", buoy_pipes, 0);
}
