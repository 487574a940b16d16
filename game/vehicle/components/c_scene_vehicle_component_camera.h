#pragma once

#include "engine/foundation/mm_vec_int.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

// A camera that sends a video signal.
class c_scene_vehicle_component_camera : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_camera* as_camera() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_camera; }

    // Who the feed comes from, written when the vehicle enters the world, so that a
    // monitor can find the camera again: the vehicle, the body's unique id and the
    // camera's voxel.
    uint32_t feed_vehicle_id = 0;
    uint32_t feed_body_id = 0;
    mm_vec3_s32 feed_voxel;
    // Set once the identity is written: the signal is a camera feed.
    uint8_t feed_registered = 0;
};
