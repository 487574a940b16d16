/*
 * Moves a coupling's placement, names and gender between the object and an XML node, one routine
 * serving both directions, and on reading rebuilds the rotation matrix, which is derived from the
 * orientation rather than stored.
 */
#include "game/vehicle/component_coupling_definition.h"

#include "game/vehicle/block_rotation.h"

void component_coupling_definition::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    static const mm_string empty;
    archive.serialise_vec3_s32(node, "position", position, mm_vec3_s32{});
    archive.serialise_int(node, "orientation", orientation, 0);
    archive.serialise_int(node, "alignment", alignment, 0);
    archive.serialise_string(node, "coupling_type", coupling_type, empty);
    archive.serialise_string(node, "coupling_name", coupling_name, empty);
    // The archive works on a signed value, so the gender passes through a local; without the copy
    // back, a loaded gender would be lost.
    int32_t gender = int32_t(coupling_gender);
    archive.serialise_enum(node, "coupling_gender", gender, 0);
    coupling_gender = uint32_t(gender);
    archive.serialise_bool(node, "alignment_required", alignment_required, false);
    archive.serialise_bool(node, "allow_bipolar_alignment", allow_bipolar_alignment, false);
    if (!archive.writing)
        rotation_matrix = coupling_orientation_matrix(uint32_t(orientation));
}
