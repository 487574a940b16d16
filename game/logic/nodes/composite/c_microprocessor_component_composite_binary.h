#pragma once

#include "game/logic/nodes/c_microprocessor_component_unary.h"

#include <bit>

// Type 54: the IEEE 754 bits of the number as the on/off channels (bit i is channel i + 1).
// The number channels of the output are never written.
class c_microprocessor_component_number_to_composite_binary final
    : public c_microprocessor_component_unary<c_microprocessor_logic_node_input_f32,
                                              c_microprocessor_logic_node_output_composite>
{
public:
    uint32_t get_type() const override { return 54; }
    void update(const vehicle_tick_context*) override { out1.value.bools = std::bit_cast<uint32_t>(in1.value); }
};

// Type 55: the number whose bits are the on/off channels; the inverse of type 54.
class c_microprocessor_component_composite_binary_to_number final
    : public c_microprocessor_component_unary<c_microprocessor_logic_node_input_composite,
                                              c_microprocessor_logic_node_output_f32>
{
public:
    uint32_t get_type() const override { return 55; }
    void update(const vehicle_tick_context*) override { out1.value = std::bit_cast<float>(in1.value.bools); }
};
