#include "game/logic/microprocessor_property_selector_item.h"

void microprocessor_property_selector_item::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_string default_label("label");
    document.serialise_string(node, "l", label, default_label);
    // An item written without "v" holds the empty text and 0.
    if (!document.writing)
        value = c_editable_float();
    document.serialise_child(node, "v", value);
}
