#pragma once

#include "game/vehicle/c_body_network_state.h"

#include <cstdint>

class mm_physics_scene;
class mm_physics_scene_object;

// One rigid body of a vehicle: the blocks that share one physics object.
class c_scene_vehicle_body
{
public:
    // One smoothing step of the body's physics object towards its replicated transform
    // (c_body_network_state); nothing on the host.
    void smooth_to_network_transform(mm_physics_scene& scene, mm_physics_scene_object* object, uint32_t step);

    // The network motion state.
    c_body_network_state motion_replication;
    // The body's compound physics object; null while the body is not in the world.
    mm_physics_scene_object* physics_object = nullptr;
};
