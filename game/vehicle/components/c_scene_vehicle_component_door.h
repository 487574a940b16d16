#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

struct vehicle_door_seal;

// A powered door: a leaf moved by a joint motor between two limits on an on/off input. The
// base of the manual and docking doors.
class c_scene_vehicle_component_door : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_door* as_door() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_door; }

    // The open command.
    c_vehicle_logic_slot_input_bool input_bool;
    // Power.
    c_vehicle_electric_slot input_electric;
    // The door's seal record in its body (not owned), set when the body builds its records.
    vehicle_door_seal* door_seal = nullptr;
};
