/*
 * Reads and writes one research entry through a single list of fields, whose call order fixes the
 * binary layout.
 */
#include "game/data/research_progress.h"

void research_progress::serialise(mm_document& document, mm_xml_node* element)
{
    static const mm_string empty;
    document.serialise_enum(element, "type", kind, 0u);
    // The default is not 0, so an id of 0 is still written to XML.
    document.serialise_u32(element, "tech_id", tech_id, 0xFFFFFFFFu);
    document.serialise_string(element, "component_name", component_name, empty);
    document.serialise_u32(element, "ticks", ticks, 0u);
}
