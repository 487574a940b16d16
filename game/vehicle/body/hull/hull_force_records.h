#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// A force of the hull's water and air model: the point relative to the physics object's
// position and the force, both in world orientation.
struct c_hull_force_record
{
    mm_vec3_f64 point;
    mm_vec3_f64 force;
};

// Where the water meets a moving surface, for the body's foam and spray: the world point
// (y at the water height), the surface's velocity, a direction and a magnitude (relative
// speed, or the planing factor of spray).
struct hull_water_effect
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    mm_vec3 velocity;
    mm_vec3 direction;
    float magnitude = 0.0f;
};

// What one force evaluation of a hull reads and where it writes; built by compute_forces
// and handed to the per-node and per-surface forces.
struct hull_force_parameters
{
    float mass = 0.0f;
    // (mass - 2000) / 23000 clamped to 0..1: heavier hulls get more skin friction.
    float heaviness = 0.0f;
    // Characteristic length of the hull, metres.
    float length = 0.0f;
    float outer_area = 0.0f;
    mm_vec3 linear_velocity;
    mm_vec3 angular_velocity;
    mm_vec3 wind;
    mm_vec3 centre_of_mass;
    // World position of the physics object.
    mm_vec3_f64 position;
    // Air forces are skipped when the hull moves slower than the air threshold.
    bool air = false;

    mm_queue<c_hull_force_record>* forces = nullptr;
    mm_queue<hull_water_effect>* splashes = nullptr;
    mm_queue<hull_water_effect>* wakes = nullptr;
    mm_queue<hull_water_effect>* sprays = nullptr;
};
