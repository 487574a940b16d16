#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

// One port of a node under the child element `key` (inline in binary). An element that
// stays empty (an unwired port whose value is not moved) is dropped unless `drop_empty`
// is false.
template <class port_t>
void serialise_microprocessor_port(const vehicle_serialise_context& context, mm_document& document,
                                   mm_xml_node* node, const char* key, port_t& port, bool drop_empty = true)
{
    document.serialise_child_with(node, key, drop_empty,
                                  [&](mm_document& d, mm_xml_node* n) { port.serialise(context, d, n); });
}
