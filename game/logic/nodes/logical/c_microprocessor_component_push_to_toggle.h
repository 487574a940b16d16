#pragma once

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"

#include <cstdint>

// Inverts its state on every rising edge of its input.
class c_microprocessor_component_push_to_toggle final : public c_microprocessor_component_base
{
public:
    // "Toggle Signal".
    c_microprocessor_logic_node_input_bool in1;
    // "Internal State".
    c_microprocessor_logic_node_output_bool out1;
    bool previous_input = false;

    c_microprocessor_component_push_to_toggle();

    uint32_t get_type() const override { return 28; }
    // The ports, then "p" (running state).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void update(const vehicle_tick_context* context) override;
};
