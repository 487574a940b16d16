#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/ui/c_editable_float.h"
#include "game/vehicle/vehicle_serialise_context.h"

// Shared field forms of the property nodes.

// A port under its own child element, dropped when it stays empty.
template <class port_t>
void microprocessor_serialise_port(const vehicle_serialise_context& context, mm_document& document,
                                   mm_xml_node* node, const char* key, port_t& port)
{
    document.serialise_child_with(node, key, true,
                                  [&](mm_document& d, mm_xml_node* n) { port.serialise(context, d, n); });
}

// A typed number as the child `key`; a child that is missing reads as the empty text and 0.
inline void microprocessor_serialise_editable_float(mm_document& document, mm_xml_node* node, const char* key,
                                                    c_editable_float& value)
{
    if (!document.writing)
        value = c_editable_float();
    document.serialise_child(node, key, value);
}
