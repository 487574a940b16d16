/*
 * Takes a cell through mirroring, rotation and translation, in that order and modulo 2^32, so that
 * find_compartment_index can look the result up in the octree.
 */
#include "game/vehicle/body/hull/find_compartment_index.h"

#include "game/vehicle/definitions/component_definition.h"

mm_vec3_s32 component_definition_cell_to_body(const c_scene_vehicle_component_base& component,
                                              const mm_vec3_s32& cell)
{
    // A component without a definition counts as unmirrored.
    const uint32_t flags = component.definition != nullptr ? component.definition->mirror_flags : 0;
    // In unsigned arithmetic: cells from files may be extreme, and wrapping is harmless here.
    const uint32_t x = (flags & 1u) ? 0u - uint32_t(cell.x) : uint32_t(cell.x);
    const uint32_t y = (flags & 2u) ? 0u - uint32_t(cell.y) : uint32_t(cell.y);
    const uint32_t z = (flags & 4u) ? 0u - uint32_t(cell.z) : uint32_t(cell.z);
    // Each run of three values in r is the body direction of one local axis. Cell (2, 0, 0) with
    // flag 1, no turn and voxel_position (5, 0, 0) lands on (3, 0, 0).
    const int32_t* r = component.rotation;
    return mm_vec3_s32{
        int32_t(x * uint32_t(r[0]) + y * uint32_t(r[3]) + z * uint32_t(r[6]) + uint32_t(component.voxel_position.x)),
        int32_t(x * uint32_t(r[1]) + y * uint32_t(r[4]) + z * uint32_t(r[7]) + uint32_t(component.voxel_position.y)),
        int32_t(x * uint32_t(r[2]) + y * uint32_t(r[5]) + z * uint32_t(r[8]) + uint32_t(component.voxel_position.z))};
}
