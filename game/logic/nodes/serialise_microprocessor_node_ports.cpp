/*
 * Walks a node's registered port lists and serialises each port under a numbered key, inputs
 * before outputs.
 */
#include "game/logic/nodes/serialise_microprocessor_node_ports.h"

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/nodes/serialise_microprocessor_port.h"

#include <cstdio>

void serialise_microprocessor_node_ports(c_microprocessor_component_base& node,
                                         const vehicle_serialise_context& context, mm_document& document,
                                         mm_xml_node* element)
{
    char key[16];
    for (uint32_t i = 0; i < node.inputs.size(); ++i)
    {
        // Keys count from 1 while the list counts from 0, so index 0 becomes "in1". Even
        // "out4294967295" with its terminator takes 14 bytes and fits the buffer.
        std::snprintf(key, sizeof key, "in%u", i + 1);
        serialise_microprocessor_port(context, document, element, key, *node.inputs.get(i));
    }
    for (uint32_t i = 0; i < node.outputs.size(); ++i)
    {
        std::snprintf(key, sizeof key, "out%u", i + 1);
        serialise_microprocessor_port(context, document, element, key, *node.outputs.get(i));
    }
}
