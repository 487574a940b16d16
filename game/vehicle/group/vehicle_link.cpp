/*
 * Passes a link's two end voxels and its type through the document, leaving the two slot pointers
 * untouched.
 */
#include "game/vehicle/group/vehicle_link.h"

void vehicle_link::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_vec3_s32 origin;
    document.serialise_vec3_s32(node, "voxel_pos_0", voxel_pos_0, origin);
    document.serialise_vec3_s32(node, "voxel_pos_1", voxel_pos_1, origin);
    document.serialise_enum(node, "type", type, logic_node_type_on_off);
}
