/*
 * Computes the gates whose outputs follow directly from their inputs: boolean logic, arithmetic,
 * functions of one input and the player's expression. The steps copy the input ports they use into
 * remembered fields, which the function and expression steps also compare with the next inputs to
 * skip needless work. Float results go through math_float_or_zero on their way to a port. update
 * chooses the method by gate type and calls none of them while damage stops the gate.
 */
#include "engine/foundation/math/mm_scalar.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/logic/logic_gate/logic_gate_math.h"

#include <algorithm>
#include <cmath>

void c_scene_vehicle_component_logic_gate::step_gates(e_logic_gate_type type)
{
    switch (type)
    {
    case logic_gate_or:
        input_bool_1_val = input_bool_1.value;
        input_bool_2_val = input_bool_2.value;
        output_bool.value = input_bool_1_val || input_bool_2_val;
        break;
    case logic_gate_xor:
        input_bool_1_val = input_bool_1.value;
        input_bool_2_val = input_bool_2.value;
        output_bool.value = input_bool_1_val != input_bool_2_val;
        break;
    case logic_gate_not:
        input_bool_1_val = input_bool_1.value;
        output_bool.value = !input_bool_1.value;
        break;
    case logic_gate_bool_constant:
        output_bool.value = true;
        break;
    default:
        // Serves the and gate, and also the light point sensor, which update sends here and which
        // has no case of its own.
        input_bool_1_val = input_bool_1.value;
        input_bool_2_val = input_bool_2.value;
        output_bool.value = input_bool_1_val && input_bool_2_val;
        break;
    }
}

// Works in two passes. The first switch remembers the inputs that the type uses and finishes the
// threshold and the constant, which return at once; the second computes the rest from f1 and f2.
void c_scene_vehicle_component_logic_gate::step_arithmetic(e_logic_gate_type type)
{
    const float f1 = input_float_1.value;
    const float f2 = input_float_2.value;
    auto number = [](c_vehicle_logic_slot_output_f32& port, float v) { port.value = math_float_or_zero(v); };
    switch (type)
    {
    case logic_gate_float_threshold:
        input_float_1_val = f1;
        // Both ends count as inside, so limits of 0 and 1 accept an input of exactly 1. A minimum
        // above the maximum accepts nothing, and a NaN input gives false.
        output_bool.value = f1 >= min_threshold.value && f1 <= max_threshold.value;
        return;
    case logic_gate_float_constant:
        number(output_float_1, property_output_float_val.value);
        return;
    case logic_gate_float_invert:
    case logic_gate_float_clamp:
    case logic_gate_abs:
        input_float_1_val = f1;
        break;
    case logic_gate_float_switch_output:
        input_bool_1_val = input_bool_1.value;
        input_float_1_val = f1;
        break;
    case logic_gate_float_switch_input:
        input_bool_1_val = input_bool_1.value;
        input_float_1_val = f1;
        input_float_2_val = f2;
        break;
    default:
        input_float_1_val = f1;
        input_float_2_val = f2;
        break;
    }
    switch (type)
    {
    case logic_gate_float_less_than:
        output_bool.value = f1 < f2;
        break;
    case logic_gate_float_greater_than:
        output_bool.value = f1 > f2;
        break;
    case logic_gate_float_switch_output:
        // The output not chosen gets 0 instead of its old value: an input of 5 with the switch off
        // gives 0 and 5.
        number(output_float_1, input_bool_1_val ? f1 : 0.0f);
        number(output_float_2, input_bool_1_val ? 0.0f : f1);
        break;
    case logic_gate_float_switch_input:
        number(output_float_1, input_bool_1_val ? f1 : f2);
        break;
    case logic_gate_float_add:
        number(output_float_1, f2 + f1);
        break;
    case logic_gate_float_subtract:
        number(output_float_1, f1 - f2);
        break;
    case logic_gate_float_invert:
        number(output_float_1, -f1);
        break;
    case logic_gate_float_multiply:
        number(output_float_1, f2 * f1);
        break;
    case logic_gate_float_clamp:
        // A minimum above the maximum gives the maximum.
        number(output_float_1, std::min(std::max(f1, min_threshold.value), max_threshold.value));
        break;
    case logic_gate_float_modulo:
        number(output_float_1, logic_gate_modulo(f1, f2));
        break;
    case logic_gate_divide:
        // The bool output reports an unusable divisor. It is set first because the next line reads
        // it to give 0 instead of dividing.
        output_bool.value = !logic_gate_divisor_usable(f2);
        number(output_float_1, output_bool.value ? 0.0f : f1 / f2);
        break;
    case logic_gate_abs:
        number(output_float_1, std::fabs(f1));
        break;
    default:
        break;
    }
}

// An unchanged input returns early and the port keeps its value. A NaN input never equals the
// remembered one, so it is computed on each tick.
void c_scene_vehicle_component_logic_gate::step_function_of_one(e_logic_gate_type type)
{
    const float old = input_float_1_val;
    const float f1 = input_float_1.value;
    // The old value has to be taken before this, or the comparison would be with the new input
    // itself.
    input_float_1_val = f1;
    if (f1 == old)
        return;
    const float v =
        type == logic_gate_sin ? logic_gate_function_of_one(func_type, f1) : logic_gate_power(f1, tuning().exp.value);
    output_float_1.value = math_float_or_zero(v);
}

void c_scene_vehicle_component_logic_gate::step_expression()
{
    // An input with nothing connected counts as 0, whatever value its port still holds.
    const float x = input_float_1.node != nullptr ? input_float_1.value : 0.0f;
    const float y = input_float_2.node != nullptr ? input_float_2.value : 0.0f;
    const float z = input_float_3.node != nullptr ? input_float_3.value : 0.0f;
    if (x == input_float_1_val && y == input_float_2_val && z == input_float_3_val)
        return;
    input_float_1_val = x;
    input_float_2_val = y;
    input_float_3_val = z;
    // Without a compiled and evaluated expression the remembered result is left alone and goes out
    // again below. The expression gets x, y and z, with the five values after them fixed at 0.
    if (expression_compiled && expression_evaluated)
        c_logic_expression::evaluate_numeric(logic_expression_numeric_context(), expression_program, output_float_val,
                                             x, y, z, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    output_float_1.value = math_float_or_zero(output_float_val);
}
