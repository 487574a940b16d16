#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include <cstdint>

// A gyro stabiliser: an electrically powered flight controller. From the body's attitude
// and its local velocities it turns roll, pitch, yaw and vertical-speed commands (and a
// level-hold switch) into roll, pitch and yaw corrections in -1 .. 1 and a throttle between
// two limits. It pushes nothing itself; its outputs are wired to the vehicle's propulsion.
class c_scene_vehicle_component_gyro : public c_scene_vehicle_component_extended_base
{
public:
    static constexpr int32_t gyro_basic = 0;
    // What it draws per tick while working.
    static constexpr float power_draw = 0.001f;

    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_gyro; }
    bool has_properties() const override { return true; }
    bool has_tooltip() const override { return true; }

    // Inputs and outputs by the definition's nodes in order; outputs zeroed; the phase of
    // its intermittent fault from the voxel.
    void bind_logic_nodes() override;
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // The electric port ("Electric not connected").
    void get_required_ports(component_required_ports& out) override;
    // "Min Throttle", "Max Throttle", "Roll", "Pitch", "Yaw".
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    // Design: "throttle_min", "throttle_max", "delta_damping"; state: the ports,
    // "axis_value", "vel_value", "damage_counter".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // The latched inputs and the previous velocity cleared.
    void reset_state() override;
    // The controller (gyro_tick.cpp).
    void update(const vehicle_component_update_args& args) override;

    // All four outputs to 0.
    void clear_outputs();

    c_vehicle_logic_slot_input_f32 input_x_value;
    c_vehicle_logic_slot_input_f32 input_y_value;
    c_vehicle_logic_slot_input_f32 input_z_value;
    c_vehicle_logic_slot_input_f32 input_w_value;
    c_vehicle_logic_slot_input_bool input_bool_value;
    c_vehicle_logic_slot_output_f32 output_x_value;
    c_vehicle_logic_slot_output_f32 output_y_value;
    c_vehicle_logic_slot_output_f32 output_z_value;
    c_vehicle_logic_slot_output_f32 output_w_value;
    c_vehicle_electric_slot electric;
    // Gains of the roll, pitch and yaw outputs.
    mm_vec3 delta_damping{1.0f, 1.0f, 1.0f};
    // The clamped inputs x, y, z, w of the last tick.
    mm_vec4 axis_value{};
    // The body's local linear velocity of the last tick.
    mm_vec3 vel_value{};
    float throttle_min = 0.01f;
    float throttle_max = 1.0f;
    uint32_t damage_counter = 0;
    // 0 .. 29, from the voxel position.
    uint32_t damage_phase = 0;
};
