#pragma once

#include "engine/foundation/mm_vec.h"
#include "game/vehicle/c_scene_vehicle_component_handle.h"

struct mm_physics_constraint;

// A coupling block that joins two vehicles.
class c_scene_vehicle_component_connector : public c_scene_vehicle_component_handle
{
public:
    c_scene_vehicle_component_connector* as_connector() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_connector; }

    // A slider track (connector_type 6): the first connector of its straight run, itself for
    // the head. On the head only: the travel either side of it along the run (metres), the
    // run's two ends (body metres from the centre of mass) and its length.
    c_scene_vehicle_component_connector* run_head = nullptr;
    float run_upper = 0.0f;
    float run_lower = 0.0f;
    mm_vec3 run_start{};
    mm_vec3 run_end{};
    float run_length = 0.0f;
    // The connector of another vehicle this one is coupled to, and the joint both hold.
    c_scene_vehicle_component_connector* partner = nullptr;
    mm_physics_constraint* joint = nullptr;
};
