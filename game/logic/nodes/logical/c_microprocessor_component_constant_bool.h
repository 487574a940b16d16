/*
 * A source node with no inputs that drives its single output on at every tick and saves that
 * output through the shared port helper.
 */
#pragma once

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"
#include "game/logic/nodes/serialise_microprocessor_port.h"

// Type 16: on from its first update on.
class c_microprocessor_component_constant_bool final : public c_microprocessor_component_base
{
public:
    c_microprocessor_logic_node_output_bool out1;

    c_microprocessor_component_constant_bool() { add_output(out1); }

    uint32_t get_type() const override { return 16; }
    // Writes the value on every tick, so an output restored as off is on again after one update.
    void update(const vehicle_tick_context*) override { out1.value = true; }

    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override
    {
        c_microprocessor_component_base::serialise(context, document, node);
        // The key "out1" is part of the saved form; renaming it would leave the port of existing
        // documents unread.
        serialise_microprocessor_port(context, document, node, "out1", out1);
    }
};
