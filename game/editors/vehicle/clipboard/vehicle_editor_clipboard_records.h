#pragma once

#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

// A logic link a cut severed: one end stayed on the vehicle, the other went with the
// clipboard. The first paste joins them again when the outside port still matches.
struct vehicle_editor_external_link
{
    mm_vec3_s32 outside_end{};
    // In the clipboard's grid.
    mm_vec3_s32 inside_end{};
    int32_t type = 0;
    // The outside port's e_logic_node_mode.
    int32_t outside_mode = 0;
    // The link ran from the clipboard's end to the outside one.
    uint8_t inside_is_source = 0;
};

// One face of the outline drawn around the voxels a paste would overwrite or could not
// place: the voxel and the direction its face looks.
struct vehicle_editor_conflict_face
{
    mm_vec3_s32 voxel{};
    mm_vec3_s32 direction{};
};
