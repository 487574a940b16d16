#pragma once

#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/world/c_vehicle_world_effect.h"

class mm_physics_scene_object;

// A grip pad that anchors its body to whatever it touches.
class c_scene_vehicle_component_friction_block : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_friction_block() { impulse_result.construct_vec3(); }

    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_friction; }

    // The object the block is anchored to; null while nothing is touched.
    mm_physics_scene_object* contact_object = nullptr;
    // The anchor in the local frame of the contact object.
    mm_vec3_f64 contact_anchor;
    // Where the physics scene leaves the impulse it applied; a zeroed value of its own.
    mm_shared_data<mm_vec3> impulse_result;
    // Grip, 0.01 to 1.
    float grip_factor = 1.0f;
    // Tyre smoke, made on the first slide.
    c_vehicle_world_effect_handle smoke;
};
