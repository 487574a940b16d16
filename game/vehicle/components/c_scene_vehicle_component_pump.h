#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include <cstdint>

// The electric fluid pump: while switched on it pushes fluid from its inlet's network into
// its outlet's, adding the definition's "pump_pressure" scaled by its supply and its "Max
// Power" setting; switched off it is a closed valve. Fluid never flows back through it.
// Ticks on the logic thread.
class c_scene_vehicle_component_pump : public c_scene_vehicle_component_extended_base
{
public:
    // Charge drawn per tick at full power and full setting.
    static constexpr float electric_draw = 0.001f;

    c_scene_vehicle_component_pump* as_pump() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_pump; }

    void bind_logic_nodes() override;
    // Logic: the on/off input; fluid: inlet, outlet; then the electric port.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // Electric ("Electric not connected"), then the on/off input ("Missing Input").
    void get_required_ports(component_required_ports& out) override;
    void reset_state() override { is_on = false; }
    // Design (flag 1): "max_force_scale" (0 when absent). State (flag 4): "input_on_off",
    // "input_water", "output_water", "input_electric", "is_on".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    bool has_properties() const override { return true; }
    // The dynamic rows and the "Max Power" slider.
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    void update(const vehicle_component_update_args& args) override;

    c_vehicle_logic_slot_input_bool switch_input;
    c_vehicle_fluid_slot inlet;
    c_vehicle_fluid_slot outlet;
    c_vehicle_electric_slot electric_port;
    // Share of the definition's pump pressure used, 0 to 1.
    float max_force_scale = 1.0f;
    // The pump ran this tick.
    bool is_on = false;
};
