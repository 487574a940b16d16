#pragma once

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"

// Type 21: the number down the on path ("out1") while the switch is on, else down the off
// path ("out2"); the path not taken carries 0.
class c_microprocessor_component_numerical_junction final : public c_microprocessor_component_base
{
public:
    c_microprocessor_logic_node_input_f32 in1;
    c_microprocessor_logic_node_input_bool in2;
    c_microprocessor_logic_node_output_f32 out1;
    c_microprocessor_logic_node_output_f32 out2;

    c_microprocessor_component_numerical_junction();

    uint32_t get_type() const override { return 21; }
    // "in1", "in2", "out1", "out2".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void update(const vehicle_tick_context* context) override;
};
