/*
 * Runs two PID nodes on the same control arithmetic, which lives in the step method of a state
 * object. Each node owns its own state, so their histories do not mix. In both, update makes a
 * single step call per tick and puts the result on the output; the nodes differ in where the gains
 * come from, editable properties in one and input ports in the other.
 */
#include "game/logic/nodes/control/c_microprocessor_component_pid_controller.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/nodes/serialise_microprocessor_node_ports.h"

c_microprocessor_component_pid_controller::c_microprocessor_component_pid_controller()
{
    add_input(in1);
    add_input(in2);
    add_input(in3);
    add_output(out1);
}

void c_microprocessor_component_pid_controller::serialise(const vehicle_serialise_context& context,
                                                          mm_document& document, mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_node_ports(*this, context, document, node);
    // The gains belong to the design and the controller's history to the running state, so either
    // can be stored or read without the other.
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        document.serialise_child(node, "kp", kp);
        document.serialise_child(node, "ki", ki);
        document.serialise_child(node, "kd", kd);
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
        state.serialise(document, node);
}

void c_microprocessor_component_pid_controller::update(const vehicle_tick_context*)
{
    // The arguments go by position: active switch, setpoint, process variable, then the three
    // gains. The switch is the last input port but the first argument.
    out1.value = state.step(in3.value, in1.value, in2.value, kp.value, ki.value, kd.value);
}

void c_microprocessor_component_pid_controller::populate_properties(mm_ui_context& context,
                                                                    c_ui_properties_builder& builder)
{
    builder.add_text_float(context, mm_string("Proportional Gain"), &kp);
    builder.add_text_float(context, mm_string("Integral Gain"), &ki);
    builder.add_text_float(context, mm_string("Derivative Gain"), &kd);
}

void c_microprocessor_component_pid_controller::describe(microprocessor_describe_rows& rows)
{
    rows.push_back(microprocessor_describe_row{mm_string("P"), mm_string::construct_format_float(kp.value, "%f")});
    rows.push_back(microprocessor_describe_row{mm_string("I"), mm_string::construct_format_float(ki.value, "%f")});
    rows.push_back(microprocessor_describe_row{mm_string("D"), mm_string::construct_format_float(kd.value, "%f")});
}

c_microprocessor_component_advanced_pid::c_microprocessor_component_advanced_pid()
{
    add_input(in1);
    add_input(in2);
    add_input(in3);
    add_input(in4);
    add_input(in5);
    add_input(in6);
    add_output(out1);
}

void c_microprocessor_component_advanced_pid::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                        mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_node_ports(*this, context, document, node);
    // Only the history is added here, since the gains of this node are port values and it has no
    // settings of its own.
    if (context.has(vehicle_serialise_context::flag_runtime_state))
        state.serialise(document, node);
}

void c_microprocessor_component_advanced_pid::update(const vehicle_tick_context*)
{
    // The gains are read from the inputs on every tick, so a changed gain takes part in the very
    // next step. The active switch is the sixth input here, not the third as in the node with
    // fixed gains.
    out1.value = state.step(in6.value, in1.value, in2.value, in3.value, in4.value, in5.value);
}
