/*
 * Reads and writes a block's coupling points as XML and turns one into a placement matrix. One
 * serialise routine serves both directions, the archive's mode deciding whether fields are filled
 * or written out. Reading also derives rotation_matrix from orientation, whereas
 * component_coupling_transform builds its rotation from alignment and takes only the translation
 * from position and orientation.
 */
#include "game/vehicle/definitions/component_coupling_definition.h"

#include "game/vehicle/definitions/block_rotation.h"

void component_coupling_definition::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    static const mm_string empty;
    archive.serialise_vec3_s32(node, "position", position, mm_vec3_s32{});
    archive.serialise_int(node, "orientation", orientation, 0);
    archive.serialise_int(node, "alignment", alignment, 0);
    archive.serialise_string(node, "coupling_type", coupling_type, empty);
    archive.serialise_string(node, "coupling_name", coupling_name, empty);
    // The archive works on a signed int, so the unsigned gender goes through a local and is copied
    // back afterwards. When writing, the copy back changes nothing.
    int32_t gender = int32_t(coupling_gender);
    archive.serialise_enum(node, "coupling_gender", gender, 0);
    coupling_gender = uint32_t(gender);
    archive.serialise_bool(node, "alignment_required", alignment_required, false);
    archive.serialise_bool(node, "allow_bipolar_alignment", allow_bipolar_alignment, false);
    // The matrix has no key of its own, so it must be rebuilt once orientation has been read. Code
    // that changes orientation later has to derive it again.
    if (!archive.writing)
        rotation_matrix = coupling_orientation_matrix(uint32_t(orientation));
}

mm_mat4 component_coupling_transform(const component_coupling_definition& coupling)
{
    // Uses alignment, not orientation, so the stored rotation_matrix cannot stand in for this one.
    const mm_mat3_s32 rotation = coupling_orientation_matrix(uint32_t(coupling.alignment));
    const mm_vec3_s32 p = coupling.position;
    const mm_vec3_s32 d = voxel_direction_from_index(uint32_t(coupling.orientation));
    // The loop and the three lines after it leave elements 3, 7, 11 and 15 alone, so these keep
    // what default construction gives them.
    mm_mat4 m;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            m.m[row * 4 + column] = float(rotation.m[row * 3 + column]);
    // Half a voxel along the face direction leads from the voxel's centre to its face, and 0.25 is
    // the voxel size in metres. Position x 2 on the +x face gives (2 + 0.5) * 0.25 = 0.625.
    m.m[12] = (float(p.x) + 0.5f * float(d.x)) * 0.25f;
    m.m[13] = (float(p.y) + 0.5f * float(d.y)) * 0.25f;
    m.m[14] = (float(p.z) + 0.5f * float(d.z)) * 0.25f;
    return m;
}
