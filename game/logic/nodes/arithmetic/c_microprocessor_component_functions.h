#pragma once

#include "game/logic/nodes/arithmetic/c_microprocessor_component_function_base.h"

#include <cstdint>

// f(x, y, z): evaluates only in a tick in which an input differs from the last
// tick's.
class c_microprocessor_component_function final
    : public c_microprocessor_component_function_base<10, c_microprocessor_logic_node_input_f32,
                                                      c_microprocessor_logic_node_output_f32, 3>
{
public:
    // The inputs of the last evaluation. A new node starts them at the largest
    // float so that its first tick counts as a change; a saved node without them
    // reads 0.
    float p1 = 3.4028235e38f;
    float p2 = 3.4028235e38f;
    float p3 = 3.4028235e38f;

    // The base keys, then "p1", "p2", "p3" (running state).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // A comparison with NaN counts as a change.
    void update(const vehicle_tick_context* context) override;
};

// f(x): its first evaluation, in initialize, takes x as 0.
class c_microprocessor_component_function_1_input final
    : public c_microprocessor_component_function_base<45, c_microprocessor_logic_node_input_f32,
                                                      c_microprocessor_logic_node_output_f32, 1>
{
protected:
    void first_values(float (&values)[8]) const override { (void)values; }
};

class c_microprocessor_component_function_8_inputs final
    : public c_microprocessor_component_function_base<36, c_microprocessor_logic_node_input_f32,
                                                      c_microprocessor_logic_node_output_f32, 8>
{
};

class c_microprocessor_component_function_bool_4_inputs final
    : public c_microprocessor_component_function_base<46, c_microprocessor_logic_node_input_bool,
                                                      c_microprocessor_logic_node_output_bool, 4>
{
};

class c_microprocessor_component_function_bool_8_inputs final
    : public c_microprocessor_component_function_base<47, c_microprocessor_logic_node_input_bool,
                                                      c_microprocessor_logic_node_output_bool, 8>
{
};
