#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/physics/mm_physics_record_life.h"

#include <cstdint>

class btTypedConstraint;
struct btJointFeedback;
class mm_physics_scene_object;
class mm_physics_world;

// The scene's record of one joint between two scene objects. One record type serves the
// five kinds (fixed, ball socket, cone twist, slider, hinge); the scene's list that holds
// it names the kind. Frames are in the local space of their own body; ball sockets use the
// pivots instead.
struct mm_physics_constraint
{
    mm_physics_constraint() = default;
    // Also deletes a library constraint that the record still holds (taken out of the world
    // by whoever removes the record), and the ball socket's force record.
    ~mm_physics_constraint();
    mm_physics_constraint(const mm_physics_constraint&) = delete;
    mm_physics_constraint& operator=(const mm_physics_constraint&) = delete;

    // Appends the record to A's constraints list and then to B's, when both are set.
    void attach();
    // Removes every occurrence of the record from A's and B's lists, keeping their order.
    void detach();

    // Each build: nothing when either object (or its body) is missing; otherwise attach,
    // make the kind's library constraint between the two bodies, replace (take out of the
    // world and delete) the one the record held, and add the new one to the world with
    // the record's disable-collisions flag.
    void build_fixed(mm_physics_world& world);
    void build_cone_twist(mm_physics_world& world);
    // Its linear reference frame is A's.
    void build_slider(mm_physics_world& world);
    // Its reference frame is B's; no limits, motor off.
    void build_hinge(mm_physics_world& world);
    // The library sums the joint's force on each body into `feedback` during every solve.
    void build_ball_socket(mm_physics_world& world);

    // Slider position, hinge angle, or the length of the force (newtons) a ball socket with
    // feedback switched on applied to body A in the last solve; refreshed after each step.
    float get_value() const { return value; }

    mm_physics_scene_object* object_a = nullptr;
    mm_physics_scene_object* object_b = nullptr;
    uint8_t disable_collisions = 0;
    btTypedConstraint* constraint = nullptr;
    mm_mat4_f64 frame_a;
    mm_mat4_f64 frame_b;
    mm_vec3_f64 pivot_a;
    mm_vec3_f64 pivot_b;
    float value = 0.0f;
    // Ball sockets only: the forces and torques of the joint's last solve, all rows together
    // (the library's own applied impulse is its last row's, which for a weight hanging
    // straight down is near 0).
    btJointFeedback* feedback = nullptr;
    mm_physics_record_life life;

private:
    bool has_both_bodies() const;
    void replace_constraint(mm_physics_world& world, btTypedConstraint* made);
};
