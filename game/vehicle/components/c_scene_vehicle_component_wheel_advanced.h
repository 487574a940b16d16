#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

// A suspension wheel with a rigid body of its own.
class c_scene_vehicle_component_wheel_advanced : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_wheel_advanced* as_wheel_advanced() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_wheel_advanced; }

    // How far the wheel has turned about its axle, radians; track links follow it.
    float rotation_angle = 0.0f;
    // Spin about the axle (radians per second), its drive and whether it runs in a track
    // loop, which shares them among its wheels; a mirrored wheel spins the other way.
    float angular_speed = 0.0f;
    float drive_value = 0.0f;
    uint8_t mirrored = 0;
    uint8_t on_track = 0;
};
