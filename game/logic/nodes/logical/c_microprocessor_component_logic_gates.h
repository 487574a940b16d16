/*
 * Defines the gates as thin classes over two shared bases, one for a single input and one for two,
 * which supply the ports. Each gate adds just its type number and an update() that recomputes the
 * output from the current inputs, so no gate here remembers anything between ticks. The numbers
 * must match the cases of create_microprocessor_node().
 */
#pragma once

#include "game/logic/nodes/c_microprocessor_component_binary.h"
#include "game/logic/nodes/c_microprocessor_component_unary.h"

// The six on/off gates (types 0 to 5).

using microprocessor_gate_1 =
    c_microprocessor_component_unary<c_microprocessor_logic_node_input_bool, c_microprocessor_logic_node_output_bool>;
using microprocessor_gate_2 =
    c_microprocessor_component_binary<c_microprocessor_logic_node_input_bool, c_microprocessor_logic_node_output_bool>;

class c_microprocessor_component_not final : public microprocessor_gate_1
{
public:
    uint32_t get_type() const override { return 0; }
    // An input that is off gives on, so this gate drives its output without any active signal.
    void update(const vehicle_tick_context*) override { out1.value = !in1.value; }
};

class c_microprocessor_component_and final : public microprocessor_gate_2
{
public:
    uint32_t get_type() const override { return 1; }
    void update(const vehicle_tick_context*) override { out1.value = in1.value && in2.value; }
};

class c_microprocessor_component_or final : public microprocessor_gate_2
{
public:
    uint32_t get_type() const override { return 2; }
    void update(const vehicle_tick_context*) override { out1.value = in1.value || in2.value; }
};

class c_microprocessor_component_xor final : public microprocessor_gate_2
{
public:
    uint32_t get_type() const override { return 3; }
    // On bools, "not equal" is exclusive or: on with off gives on, while on with on gives off.
    void update(const vehicle_tick_context*) override { out1.value = in1.value != in2.value; }
};

class c_microprocessor_component_nand final : public microprocessor_gate_2
{
public:
    uint32_t get_type() const override { return 4; }
    // Off only when both inputs are on; two inputs that are off give on.
    void update(const vehicle_tick_context*) override { out1.value = !(in1.value && in2.value); }
};

class c_microprocessor_component_nor final : public microprocessor_gate_2
{
public:
    uint32_t get_type() const override { return 5; }
    // On only when both inputs are off, so a single active input is enough to switch it off.
    void update(const vehicle_tick_context*) override { out1.value = !(in1.value || in2.value); }
};
