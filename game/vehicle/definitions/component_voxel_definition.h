#pragma once

#include "engine/foundation/math/mm_mat3_s32.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_xml_archive.h"

#include <cstdint>

// One voxel a component occupies, with what the vehicle body needs to build its collision
// and buoyancy from it.
struct component_voxel_definition
{
    // Bit 0: the voxel is solid to physics. Bit 1: clickable always. Bit 2: clickable in
    // the editor.
    static constexpr uint32_t flag_physics = 1u << 0;

    mm_vec3_s32 position{};
    uint32_t flags = 0;
    // The collision shape kind of the voxel (0 box, 1 wedge, 2 pyramid, ... 41).
    uint32_t physics_shape = 0;
    mm_mat3_s32 physics_shape_rotation;
    // Bit i: a buoyancy pipe through face i, i = 0 -x, 1 -y, 2 -z, 3 +x, 4 +y, 5 +z.
    uint32_t buoy_pipes = 0;

    // What a body's voxel entry keeps of the flags: bits 0 to 2.
    uint32_t entry_flags() const { return flags & 7u; }

    // "position" and "physics_shape_rotation" as elements, always written; "flags",
    // "physics_shape" and "buoy_pipes" left out at 0.
    void serialise(mm_xml_archive& archive, mm_xml_node* node);
};
