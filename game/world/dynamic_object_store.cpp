#include "game/world/dynamic_object_store.h"

void dynamic_object_data::serialise(mm_document&, mm_xml_node*)
{
}

void dynamic_object_store::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_u32(node, "object_counter", object_counter, 0u);
    // Binary lists carry no names, so one call serves both forms.
    document.serialise_queue(node, "pseudo_data", "object", records);
}
