#pragma once

#include "engine/ui/c_editable_float.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"
#include "game/logic/nodes/control/microprocessor_pid_state.h"

#include <cstdint>

// A PID controller whose gains are set in the property panel.
class c_microprocessor_component_pid_controller final : public c_microprocessor_component_base
{
public:
    c_editable_float kp = c_editable_float::construct_from_value(0.0f);
    c_editable_float ki = c_editable_float::construct_from_value(0.0f);
    c_editable_float kd = c_editable_float::construct_from_value(0.0f);
    // "Setpoint", "Process Variable", "Active".
    c_microprocessor_logic_node_input_f32 in1;
    c_microprocessor_logic_node_input_f32 in2;
    c_microprocessor_logic_node_input_bool in3;
    // "Control Output".
    c_microprocessor_logic_node_output_f32 out1;
    microprocessor_pid_state state;

    c_microprocessor_component_pid_controller();

    uint32_t get_type() const override { return 23; }
    bool has_properties() const override { return true; }
    // The ports, then "kp", "ki", "kd" (design) and "te", "pe", "pes" (running
    // state).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void update(const vehicle_tick_context* context) override;
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;
};

// A PID controller whose gains come in on inputs, latched each tick.
class c_microprocessor_component_advanced_pid final : public c_microprocessor_component_base
{
public:
    // "Setpoint", "Process Variable", "Proportional Gain", "Integral Gain",
    // "Derivative Gain", "Active".
    c_microprocessor_logic_node_input_f32 in1;
    c_microprocessor_logic_node_input_f32 in2;
    c_microprocessor_logic_node_input_f32 in3;
    c_microprocessor_logic_node_input_f32 in4;
    c_microprocessor_logic_node_input_f32 in5;
    c_microprocessor_logic_node_input_bool in6;
    // "Control Output".
    c_microprocessor_logic_node_output_f32 out1;
    microprocessor_pid_state state;

    c_microprocessor_component_advanced_pid();

    uint32_t get_type() const override { return 39; }
    // The ports, then "te", "pe", "pes" (running state).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void update(const vehicle_tick_context* context) override;
};
