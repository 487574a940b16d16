#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

// A block with one moving mesh that a number input turns about a fixed axis.
class c_scene_vehicle_component_basic_dynamic : public c_scene_vehicle_component_extended_base
{
public:
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_basic_dynamic; }

    // The command, nominally -1 to +1.
    c_vehicle_logic_slot_input_f32 input_number;
    // The moving mesh's current turn, in radians.
    float angle = 0.0f;
};
