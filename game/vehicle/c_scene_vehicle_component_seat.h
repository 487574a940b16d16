#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

class c_scene_vehicle_component_camera;
class c_scene_vehicle_component_weapon;

// A seat a character sits in to drive the vehicle.
class c_scene_vehicle_component_seat : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_seat* as_seat() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_seat; }

    // The occupants (world types, opaque here); set and cleared by the character code.
    void* seated_character = nullptr;
    void* seated_creature = nullptr;
    // The AI role: 4 a gunner (weapon seat), 5 a designator (camera seat).
    uint32_t ai_type = 0;
    // Set when the vehicle indexes its components: its vehicle, and the weapon or camera
    // of the seat's name.
    uint32_t vehicle_id = 0;
    c_scene_vehicle_component_weapon* bound_weapon = nullptr;
    c_scene_vehicle_component_camera* bound_camera = nullptr;
};
