#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/vehicle/body/voxels/c_vehicle_voxel_hit.h"

#include <cstdint>

class c_scene_vehicle_component_base;

// An occupied voxel of a body's voxel map: the component in it and the flags of the
// component definition's voxel. The map keeps it in its slot (one word, no object of its
// own), so the voxel's position is the cell's: every look-up knows it.
//
// The word holds the component's address in its low 48 bits and the 16 flag bits above
// them: user-space addresses of the 64-bit targets stay below 2^48. All bits zero (no
// component, no flags) is the empty value the map refuses.
struct c_vehicle_voxel_entry
{
    // Ray casts meet voxels with bit 0 or 1 set; a voxel with bit 2 only when the caller
    // includes marked voxels.
    static constexpr uint32_t flag_solid = 1u << 0;
    static constexpr uint32_t flag_clickable = 1u << 1;
    static constexpr uint32_t flag_marked = 1u << 2;

    static constexpr bool kept_in_octree_slot = true;

    c_scene_vehicle_component_base* get_component() const
    {
        return reinterpret_cast<c_scene_vehicle_component_base*>(bits() & address_mask);
    }
    uint32_t get_flags() const { return uint32_t(bits() >> flag_shift); }

    // False, with the entry unchanged, when the component's address does not fit its 48 bits.
    [[nodiscard]] bool set_component(c_scene_vehicle_component_base* component)
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(component);
        if ((address & ~address_mask) != 0)
            return false;
        set_bits((bits() & ~address_mask) | address);
        return true;
    }
    // Keeps the low 16 bits, as the flags always were.
    void set_flags(uint32_t flags) { set_bits((bits() & address_mask) | uintptr_t(flags & 0xffffu) << flag_shift); }

    // Appends a hit when the segment (in the body's voxel units) meets the unit cell of this
    // voxel at `cell`. A segment starting inside the cell hits at its start, normal (0, 1, 0),
    // distance 0. The caller sorts the hits by distance.
    void raycast(const mm_segment_f64& segment, const mm_vec3_s32& cell, mm_queue_owned<c_vehicle_voxel_hit>& hits,
                 uint8_t include_marked) const;

private:
    static_assert(sizeof(void*) == 8, "the address and the flags share one 64-bit word");
    static constexpr int flag_shift = 48;
    static constexpr uintptr_t address_mask = (uintptr_t(1) << flag_shift) - 1;

    uintptr_t bits() const { return reinterpret_cast<uintptr_t>(word); }
    void set_bits(uintptr_t b) { word = reinterpret_cast<void*>(b); }

    // A pointer, as the map's slots are: the map reads and writes the slot as this type.
    void* word = nullptr;
};
