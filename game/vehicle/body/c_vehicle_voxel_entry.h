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
//
// A body holds tens of thousands of entries, and its cells stay within a few hundred of
// its origin, so the position is kept in 16 bits an axis: 16 bytes an entry, not 24.
struct c_vehicle_voxel_entry
{
    // Ray casts meet voxels with bit 0 or 1 set; a voxel with bit 2 only when the caller
    // includes marked voxels.
    static constexpr uint32_t flag_solid = 1u << 0;
    static constexpr uint32_t flag_clickable = 1u << 1;
    static constexpr uint32_t flag_marked = 1u << 2;

    c_scene_vehicle_component_base* component = nullptr;

private:
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;

public:
    uint16_t flags = 0;

    mm_vec3_s32 get_position() const { return {x, y, z}; }
    // False, with the entry unchanged, when an axis does not fit 16 bits: a position is
    // never stored wrapped onto another cell.
    [[nodiscard]] bool set_position(const mm_vec3_s32& p)
    {
        if (!fits(p.x) || !fits(p.y) || !fits(p.z))
            return false;
        x = int16_t(p.x);
        y = int16_t(p.y);
        z = int16_t(p.z);
        return true;
    }

    // Appends a hit when the segment (in the body's voxel units) meets this voxel's unit
    // cell. A segment starting inside the cell hits at its start, normal (0, 1, 0),
    // distance 0. The caller sorts the hits by distance.
    void raycast(const mm_segment_f64& segment, mm_queue_owned<c_vehicle_voxel_hit>& hits,
                 uint8_t include_marked) const;

    // Entries come from slabs shared by every body (see voxel_entry_pool.cpp): a block's
    // cells would otherwise take one allocation each.
    static void* operator new(std::size_t size);
    static void operator delete(void* entry, std::size_t size) noexcept;

private:
    static bool fits(int32_t v) { return v >= INT16_MIN && v <= INT16_MAX; }
};
