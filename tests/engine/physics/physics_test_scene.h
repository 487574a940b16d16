/*
 * Gives physics tests a scene that is ready to step, with helpers that read an object's pose and
 * compare vectors. The constructor creates the world and then applies the queued events, and
 * add_box applies them again after its box, so a test can step straight away.
 */
#pragma once

#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_body_events.h"
#include "engine/physics/mm_physics_scene_constraint_events.h"
#include "engine/physics/mm_physics_scene_events.h"
#include "engine/physics/mm_physics_scene_rope_events.h"
#include "engine/physics/mm_physics_world.h"

#include <gtest/gtest.h>

// A scene whose world exists and whose anchor box is already in it.
struct physics_test_scene : mm_physics_scene
{
    physics_test_scene()
    {
        create_world(nullptr, nullptr);
        apply_queued_events();
    }

    void run_seconds(double seconds)
    {
        // Sixty steps make a second. Adding 0.5 before the cut to int rounds to the nearest step,
        // so a product that lands just under a whole number loses none: 0.5 s gives int(30.5) =
        // 30.
        for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i)
            step();
    }

    // Made and in the world at once.
    mm_physics_scene_object_box* add_box(const mm_vec3_f64& position, const mm_vec3& half_extents, float mass,
                                         bool target_driven = false)
    {
        mm_physics_scene_object_box* box = create_box(position, half_extents, mass, 0, 0, target_driven, false);
        apply_queued_events();
        return box;
    }
};

inline mm_vec3_f64 position_of(const mm_physics_scene_object& object)
{
    return math_mat4_f64_translation(object.transform);
}

// Column c of the object's rotation.
inline mm_vec3_f64 axis_of(const mm_physics_scene_object& object, int c)
{
    return {object.transform.m[4 * c], object.transform.m[4 * c + 1], object.transform.m[4 * c + 2]};
}

// Evaluates actual once, into v_, but pastes tolerance three times. The do-while makes it one
// statement, so it also fits under an if without braces.
#define EXPECT_VEC3_NEAR(actual, ex, ey, ez, tolerance)                                                           \
    do                                                                                                             \
    {                                                                                                              \
        auto v_ = (actual);                                                                                        \
        EXPECT_NEAR(v_.x, (ex), (tolerance));                                                                      \
        EXPECT_NEAR(v_.y, (ey), (tolerance));                                                                      \
        EXPECT_NEAR(v_.z, (ez), (tolerance));                                                                      \
    } while (false)
