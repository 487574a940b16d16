#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

// The port layout the heater and the sign share: an on/off input and an electric port,
// bound to the definition's first nodes of those kinds, with the on state of the last
// tick. Both ports are required in the editor: electric first, then the switch.
class c_scene_vehicle_component_powered_switch : public c_scene_vehicle_component_extended_base
{
public:
    // Binds the two ports; blocks add their own binding after it.
    void bind_logic_nodes() override;
    // Logic: the switch; electric: the electric port, owned by this block.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // Electric ("Electric not connected"), then the switch ("Missing On/Off").
    void get_required_ports(component_required_ports& out) override;
    bool has_tooltip() const override { return true; }
    bool is_drawn_dynamically() const override { return true; }

    // The on state of this tick.
    bool value_bool = false;
    c_vehicle_logic_slot_input_bool input_on_off;
    c_vehicle_electric_slot electric;
};
