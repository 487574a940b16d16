/*
 * Reads and writes a component reference through one routine.
 */
#include "game/vehicle/body/component_reference.h"

void component_reference::serialise(mm_document& document, mm_xml_node* node, uint32_t data_version)
{
    static const mm_string default_block("01_block");
    static const mm_string no_name;
    // Writing takes the short names whatever the version, so a reference read from a version 0
    // document is saved as "d" and "t".
    if (document.writing || data_version != 0)
    {
        document.serialise_string(node, "d", definition, default_block);
        document.serialise_u32(node, "t", trans_index, 0);
        return;
    }
    document.serialise_string(node, "definition", definition, no_name);
    document.serialise_u32(node, "trans_index", trans_index, 0);
}
