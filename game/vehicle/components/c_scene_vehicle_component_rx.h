#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// A radio link.
class c_scene_vehicle_component_rx : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_rx* as_rx() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_radio_rx; }
};
