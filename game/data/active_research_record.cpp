/*
 * Passes four fields through the document in a fixed order; reserved is left out, and tech_id
 * defaults to 0xFFFFFFFF, not its initial 0.
 */
#include "game/data/active_research_record.h"

void active_research_record::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_string empty;
    document.serialise_enum(node, "type", type, 0u);
    document.serialise_u32(node, "tech_id", tech_id, 0xFFFFFFFFu);
    document.serialise_string(node, "component_name", component_name, empty);
    document.serialise_u32(node, "ticks", ticks, 0u);
}
