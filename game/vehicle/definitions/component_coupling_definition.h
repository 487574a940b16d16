#pragma once

#include "engine/foundation/math/mm_mat3_s32.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// A point where a component couples with another: a voxel face, the kind and name that a
// partner must match byte for byte, and which partner it takes.
struct component_coupling_definition
{
    mm_vec3_s32 position{};
    // The voxel face the coupling sits on: 0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z.
    int32_t orientation = 0;
    // The face whose coupling_orientation_matrix turns the coupling in its transform.
    int32_t alignment = 0;
    // coupling_orientation_matrix (orientation); derived, never stored.
    mm_mat3_s32 rotation_matrix;
    mm_string coupling_type;
    mm_string coupling_name;
    // 0 any, 1 male, 2 female.
    uint32_t coupling_gender = 0;
    bool alignment_required = false;
    bool allow_bipolar_alignment = false;

    // "position", "orientation", "alignment", "coupling_type", "coupling_name",
    // "coupling_gender", "alignment_required", "allow_bipolar_alignment", each left out at
    // its default except the position element; reading derives the matrix.
    void serialise(mm_xml_archive& archive, mm_xml_node* node);
};

// The coupling's transform in the component frame: the rotation of
// coupling_orientation_matrix (alignment) and, as translation, the centre of the voxel face
// the coupling sits on, in metres.
mm_mat4 component_coupling_transform(const component_coupling_definition& coupling);
