#include "game/data/serialise_voxel_position.h"

void serialise_voxel_position(mm_document& document, mm_xml_node* parent, const char* key, mm_vec3_s32& position)
{
    document.serialise_child_with(parent, key, true, [&position](mm_document& doc, mm_xml_node* node) {
        doc.serialise_int(node, "x", position.x, 0);
        doc.serialise_int(node, "y", position.y, 0);
        doc.serialise_int(node, "z", position.z, 0);
    });
}
