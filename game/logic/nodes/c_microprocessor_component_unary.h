/*
 * Registers and saves the ports of one-in, one-out nodes; a node with settings or running state
 * calls this serialise first and then adds its own keys.
 */
#pragma once

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"
#include "game/logic/nodes/serialise_microprocessor_port.h"

// The layout of the nodes with one input and one output: ports "in1" and "out1".
template <class input_t, class output_t>
class c_microprocessor_component_unary : public c_microprocessor_component_base
{
public:
    input_t in1;
    output_t out1;

    c_microprocessor_component_unary()
    {
        add_input(in1);
        add_output(out1);
    }

    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override
    {
        // Keep this order, because nodes built on this class append their keys after it.
        c_microprocessor_component_base::serialise(context, document, node);
        serialise_microprocessor_port(context, document, node, "in1", in1);
        serialise_microprocessor_port(context, document, node, "out1", out1);
    }
};
