#pragma once

#include "game/logic/nodes/c_microprocessor_component_binary.h"
#include "game/logic/nodes/c_microprocessor_component_unary.h"

// The number operations without settings: add, subtract, multiply, divide (types 6 to 9),
// abs (14) and modulo (38).

using microprocessor_arithmetic_1 =
    c_microprocessor_component_unary<c_microprocessor_logic_node_input_f32, c_microprocessor_logic_node_output_f32>;
using microprocessor_arithmetic_2 =
    c_microprocessor_component_binary<c_microprocessor_logic_node_input_f32, c_microprocessor_logic_node_output_f32>;

// Divide and modulo do not divide by a divisor this small (or NaN).
constexpr float microprocessor_min_divisor = 1e-6f;

class c_microprocessor_component_add final : public microprocessor_arithmetic_2
{
public:
    uint32_t get_type() const override { return 6; }
    void update(const vehicle_tick_context*) override { out1.value = in1.value + in2.value; }
};

class c_microprocessor_component_subtract final : public microprocessor_arithmetic_2
{
public:
    uint32_t get_type() const override { return 7; }
    void update(const vehicle_tick_context*) override { out1.value = in1.value - in2.value; }
};

class c_microprocessor_component_multiply final : public microprocessor_arithmetic_2
{
public:
    uint32_t get_type() const override { return 8; }
    void update(const vehicle_tick_context*) override { out1.value = in1.value * in2.value; }
};

// The quotient, and "out2" on when the divisor was too small to divide by (quotient 0).
class c_microprocessor_component_divide final : public microprocessor_arithmetic_2
{
public:
    c_microprocessor_logic_node_output_bool out2;

    c_microprocessor_component_divide() { add_output(out2); }

    uint32_t get_type() const override { return 9; }
    void update(const vehicle_tick_context* context) override;
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
};

// The sign bit cleared: -0 gives +0.
class c_microprocessor_component_abs final : public microprocessor_arithmetic_1
{
public:
    uint32_t get_type() const override { return 14; }
    void update(const vehicle_tick_context* context) override;
};

// The remainder with the sign of A, computed in double; 0 for a divisor too small.
class c_microprocessor_component_modulo final : public microprocessor_arithmetic_2
{
public:
    uint32_t get_type() const override { return 38; }
    void update(const vehicle_tick_context* context) override;
};
