/*
 * Reads or writes a logic node's XML attributes through one list of calls, so that names and
 * fallback values stay the same in both directions; an attribute renamed here no longer matches
 * existing files.
 */
#include "game/vehicle/component_logic_node_definition.h"

void component_logic_node_definition::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_string empty;
    document.serialise_vec3_s32(node, "position", position, mm_vec3_s32{});
    document.serialise_int(node, "orientation", orientation, 0);
    document.serialise_string(node, "label", label, empty);
    document.serialise_enum(node, "mode", mode, 0);
    document.serialise_enum(node, "type", type, 0);
    document.serialise_string(node, "description", description, empty);
    document.serialise_u32(node, "flags", flags, 0);
}
