#pragma once

#include "engine/foundation/mm_geometry_types.h"
#include "engine/foundation/mm_vec_int.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/vehicle/body/c_vehicle_voxel_hit.h"

#include <cstddef>
#include <cstdint>

class c_scene_vehicle_component_base;

// An occupied voxel of a body's voxel map: the component in it, the voxel's position in
// the body and the flags of the component definition's voxel (bits 0 to 2).
struct c_vehicle_voxel_entry
{
    // Ray casts meet voxels with bit 0 or 1 set; a voxel with bit 2 only when the caller
    // includes marked voxels.
    static constexpr uint32_t flag_solid = 1u << 0;
    static constexpr uint32_t flag_clickable = 1u << 1;
    static constexpr uint32_t flag_marked = 1u << 2;

    c_scene_vehicle_component_base* component = nullptr;
    mm_vec3_s32 position;
    uint32_t flags = 0;

    // Appends a hit when the segment (in the body's voxel units) meets this voxel's unit
    // cell. A segment starting inside the cell hits at its start, normal (0, 1, 0),
    // distance 0. The caller sorts the hits by distance.
    void raycast(const mm_segment_f64& segment, mm_queue_owned<c_vehicle_voxel_hit>& hits,
                 uint8_t include_marked) const;

    // Entries come from slabs shared by every body (see voxel_entry_pool.cpp): a block's
    // cells would otherwise take one allocation each.
    static void* operator new(std::size_t size);
    static void operator delete(void* entry, std::size_t size) noexcept;
};
