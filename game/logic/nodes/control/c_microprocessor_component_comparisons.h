/*
 * Compares two numbers and puts the result on an on/off output, with ports taken from the shared
 * two-input base. Equal inputs turn both kinds of node off.
 */
#pragma once

#include "game/logic/nodes/c_microprocessor_component_binary.h"

// The order comparisons (types 17 and 18): off whenever either input is NaN.

using microprocessor_comparison =
    c_microprocessor_component_binary<c_microprocessor_logic_node_input_f32, c_microprocessor_logic_node_output_bool>;

class c_microprocessor_component_greater_than final : public microprocessor_comparison
{
public:
    uint32_t get_type() const override { return 17; }
    void update(const vehicle_tick_context*) override { out1.value = in1.value > in2.value; }
};

class c_microprocessor_component_less_than final : public microprocessor_comparison
{
public:
    uint32_t get_type() const override { return 18; }
    // The same test as greater than with the operands swapped: inputs 2 and 5 give on.
    void update(const vehicle_tick_context*) override { out1.value = in2.value > in1.value; }
};
