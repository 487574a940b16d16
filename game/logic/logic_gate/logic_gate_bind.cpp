/*
 * Prepares a logic block to run: its ports are tied to the definition's nodes, then its outputs
 * are worked out from the remembered inputs, memories and settings. Those values must therefore be
 * loaded before binding. One switch on the logic type picks the rule, and only the expression type
 * goes on to compile its text. Some types also change their settings or memories here, by
 * exchanging reversed bounds or returning to a start value, so binding is more than a read of the
 * state.
 */
#include "engine/foundation/math/mm_scalar.h"
#include "game/logic/intermittent_fault.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/logic/logic_gate/logic_gate_math.h"
#include "game/logic/nodes/microprocessor_duration_ticks.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"

#include <cmath>
#include <utility>

namespace
{

// A saved minimum above its maximum comes back exchanged, text and number.
void order_bounds(c_editable_float& low, c_editable_float& high)
{
    // The comparison is false for equal bounds or a NaN, which leaves both as they are; 5 and 2
    // become 2 and 5.
    if (low.value > high.value)
        std::swap(low, high);
}

// x kept within [low, high]; a NaN x or low above high ends at the bound that fails.
float clamp_between(float x, float low, float high)
{
    // Negated because a NaN fails every comparison: with bounds -1 and 1, a NaN becomes -1 here
    // instead of slipping through.
    if (!(x > low))
        x = low;
    // Running second lets the high bound win when the two are reversed: 3 with low 5 and high 2
    // becomes 5, then 2.
    if (!(high > x))
        x = high;
    return x;
}

} // namespace

void c_scene_vehicle_component_logic_gate::bind_logic_nodes()
{
    const int32_t in = logic_node_mode_input;
    const int32_t out = logic_node_mode_output;
    // The index starts again from 0 for each pairing of direction and node type, so the first
    // on/off input and the first number input are both 0.
    input_bool_1.node = find_logic_node(0, in, logic_node_type_on_off);
    input_bool_2.node = find_logic_node(1, in, logic_node_type_on_off);
    input_float_1.node = find_logic_node(0, in, logic_node_type_number);
    input_float_2.node = find_logic_node(1, in, logic_node_type_number);
    input_float_3.node = find_logic_node(2, in, logic_node_type_number);
    input_composite.node = find_logic_node(0, in, logic_node_type_composite);
    torque_1.node = find_logic_node(0, in, logic_node_type_torque);
    torque_2.node = find_logic_node(1, in, logic_node_type_torque);
    output_bool.node = find_logic_node(0, out, logic_node_type_on_off);
    output_bool_2.node = find_logic_node(1, out, logic_node_type_on_off);
    output_float_1.node = find_logic_node(0, out, logic_node_type_number);
    output_float_2.node = find_logic_node(1, out, logic_node_type_number);
    output_float_3.node = find_logic_node(2, out, logic_node_type_number);
    output_float_4.node = find_logic_node(3, out, logic_node_type_number);
    output_composite.node = find_logic_node(0, out, logic_node_type_composite);
    // Looked up as an input like the other two torque ports, at index 2 because they take 0 and 1.
    output_torque.node = find_logic_node(2, in, logic_node_type_torque);
    input_electric.node = find_logic_node(0, in, logic_node_type_electric);
    input_audio.node = find_logic_node(0, in, logic_node_type_audio);
    output_audio.node = find_logic_node(0, out, logic_node_type_audio);

    set_initial_outputs(get_logic_type());
    intermittent_phase = intermittent_fault_phase(voxel_position);
}

// Turns the property text into a postfix program and runs it once on the three remembered numbers.
// If the text does not compile, it returns early and output_float_val keeps its earlier value,
// which the caller still sends to the port.
void c_scene_vehicle_component_logic_gate::compile_expression()
{
    expression_program.clear();
    c_logic_expression::token_list tokens;
    // The filter keeps only lower-case letters, so "X" is lowered first rather than lost.
    c_logic_expression::compile_numeric(property_text.to_lower(), tokens, true);
    expression_compiled = c_logic_expression::to_postfix_numeric(tokens, expression_program);
    if (!expression_compiled)
        return;
    // The result lands in output_float_val; the five arguments after the three inputs are fixed at
    // 0.
    expression_evaluated = c_logic_expression::evaluate_numeric(
        logic_expression_numeric_context(), expression_program, output_float_val, input_float_1_val,
        input_float_2_val, input_float_3_val, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
}

// Gives the ports a value before the first tick. A type whose case writes nothing, or writes only
// some ports, leaves the others as they were.
void c_scene_vehicle_component_logic_gate::set_initial_outputs(e_logic_gate_type type)
{
    const bool b1 = input_bool_1_val;
    const bool b2 = input_bool_2_val;
    const float f1 = input_float_1_val;
    const float f2 = input_float_2_val;
    auto number = [](c_vehicle_logic_slot_output_f32& port, float v) { port.value = math_float_or_zero(v); };
    switch (type)
    {
    case logic_gate_or:
        output_bool.value = b1 || b2;
        break;
    case logic_gate_xor:
        output_bool.value = b1 != b2;
        break;
    case logic_gate_not:
        output_bool.value = !b1;
        break;
    case logic_gate_up_down:
    {
        // Written only where it changes, so a lever left at the defaults keeps no settings block.
        if (tuning().min_lever_value.value > tuning().max_lever_value.value)
        {
            tuning_settings& bounds = tuning_for_write();
            order_bounds(bounds.min_lever_value, bounds.max_lever_value);
        }
        // Fetched after the exchange, since that write may have just made the settings block.
        const tuning_settings& lever = tuning();
        // The start is pulled into range: a start of 5 with bounds -1 and 1 becomes 1.
        const float v = clamp_between(lever.starting_lever_value.value, lever.min_lever_value.value,
                                      lever.max_lever_value.value);
        c_editable_float start = c_editable_float::construct_from_value(v);
        // Text counts as well as value, so a start already in range is still rewritten when its
        // text differs from the constructed one.
        if (!tuning_settings::same_setting(start, lever.starting_lever_value))
            tuning_for_write().starting_lever_value = std::move(start);
        // The lever goes back to its start on binding, replacing the position held in
        // output_float_val.
        output_float_val = v;
        number(output_float_1, v);
        break;
    }
    case logic_gate_float_switch_output:
        // The input goes to one output and 0 to the other: 3 gives 3 and 0 when on, 0 and 3 when
        // off.
        number(output_float_1, b1 ? f1 : 0.0f);
        number(output_float_2, b1 ? 0.0f : f1);
        break;
    case logic_gate_float_add:
        number(output_float_1, f1 + f2);
        break;
    case logic_gate_float_subtract:
        number(output_float_1, f1 - f2);
        break;
    case logic_gate_float_invert:
        number(output_float_1, -f1);
        break;
    case logic_gate_push_to_toggle:
        output_bool.value = b1;
        break;
    case logic_gate_float_switch_input:
        number(output_float_1, b1 ? f1 : f2);
        break;
    case logic_gate_blink:
        // Strictly below, so a duration of 11 ticks is lit for timer values 0 to 10.
        output_bool.value = b1 && timer < microprocessor_duration_ticks(timer_scalar_2);
        break;
    case logic_gate_bool_delay:
        // Only a timer standing exactly at the full delay passes the input on; otherwise the port
        // is left alone.
        if (timer == microprocessor_duration_ticks(timer_scalar_1))
            output_bool.value = b1;
        break;
    case logic_gate_float_threshold:
        // Needed before the test: with a minimum of 5 and a maximum of 2 no number could pass,
        // while 2 to 5 accepts 3, and both ends count as inside.
        order_bounds(min_threshold, max_threshold);
        output_bool.value = f1 >= min_threshold.value && f1 <= max_threshold.value;
        break;
    case logic_gate_float_constant:
        number(output_float_1, property_output_float_val.value);
        break;
    case logic_gate_float_multiply:
        number(output_float_1, f1 * f2);
        break;
    case logic_gate_float_clamp:
        // Left reversed, the bounds would make the clamp return the upper one for every input.
        order_bounds(min_threshold, max_threshold);
        number(output_float_1, clamp_between(f1, min_threshold.value, max_threshold.value));
        break;
    case logic_gate_bool_constant:
        output_bool.value = true;
        break;
    case logic_gate_altimeter:
    case logic_gate_linear_speed_sensor:
    case logic_gate_accelerometer:
    case logic_gate_angular_speed_sensor:
        // These sensors restart from the number remembered in input_float_1_val, not from 0.
        number(output_float_1, f1);
        break;
    case logic_gate_rotation_sensor:
    case logic_gate_distance_sensor:
    case logic_gate_counter:
    case logic_gate_ping_pong_counter:
    case logic_gate_pid_controller:
    case logic_gate_compass_sensor:
    case logic_gate_humidity_sensor:
    case logic_gate_rain_sensor:
    case logic_gate_clock:
    case logic_gate_transponder_locator:
        output_float_1.value = 0.0f;
        break;
    case logic_gate_float_less_than:
        output_bool.value = f1 < f2;
        break;
    case logic_gate_float_modulo:
        number(output_float_1, logic_gate_modulo(f1, f2));
        break;
    case logic_gate_gps:
    case logic_gate_wind_sensor:
    case logic_gate_radar:
        output_float_1.value = 0.0f;
        output_float_2.value = 0.0f;
        break;
    case logic_gate_memory_register:
        // The register returns to its set value, and the number it had stored is overwritten.
        output_float_val = property_output_float_val.value;
        number(output_float_1, output_float_val);
        break;
    case logic_gate_float_greater_than:
        output_bool.value = f1 > f2;
        break;
    case logic_gate_sr_latch:
    case logic_gate_jk_flipflop:
        // The stored bit survives binding, and the second output is its opposite.
        output_bool.value = output_bool_val;
        output_bool_2.value = !output_bool_val;
        break;
    case logic_gate_capacitor:
    case logic_gate_impact_sensor:
    case logic_gate_pressure_sensor:
        output_bool.value = false;
        break;
    case logic_gate_divide:
        // The flag is set first because it guards the division: an unusable divisor turns it on
        // and sends 0 without dividing.
        output_bool.value = !logic_gate_divisor_usable(f2);
        number(output_float_1, output_bool.value ? 0.0f : f1 / f2);
        break;
    case logic_gate_abs:
        number(output_float_1, std::fabs(f1));
        break;
    case logic_gate_sin:
        number(output_float_1, logic_gate_function_of_one(func_type, f1));
        break;
    case logic_gate_exponent:
        // Reading through tuning() makes no settings block, so an untouched exponent stays at its
        // default of 2.
        number(output_float_1, logic_gate_power(f1, tuning().exp.value));
        break;
    case logic_gate_function:
        compile_expression();
        number(output_float_1, output_float_val);
        break;
    case logic_gate_mic:
        output_audio.reset();
        break;
    case logic_gate_speaker:
        input_audio.reset();
        break;
    case logic_gate_torque_add:
    case logic_gate_torque_meter:
    case logic_gate_temperature_probe:
    case logic_gate_transponder:
        break;
    // Both remembered inputs are false on a new block, so these types start off.
    default:
        // "and" and the sensors that start from it.
        output_bool.value = b1 && b2;
        break;
    }
}
