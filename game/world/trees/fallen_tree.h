#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/vehicle/body/physics/physics_user_record.h"
#include "game/world/effects/c_particle_effect_forest_fire_object.h"

#include <cstdint>

class mm_physics_scene_object_capsule;
class mm_physics_scene_object_compound_shape;

// What the physics contact handling finds on a standing tree's capsule and on a fallen
// tree's body.
enum : int32_t
{
    physics_owner_kind_standing_tree = 7,
    physics_owner_kind_fallen_tree = 11,
};

// The static capsule of a standing tree near a vehicle: kind 7, the tree's index, its cell
// in `extra`.
struct tree_capsule
{
    mm_physics_scene_object_capsule* object = nullptr;
    physics_user_record physics_user;
};

// A tree knocked over, simulated as a body until newer ones push it out.
struct fallen_tree
{
    uint32_t id = 0;
    float scale = 1.0f;
    // Rotation times scale; translation at the trunk base.
    mm_mat4_f64 transform;
    // Fire and flags as a standing tree's state.
    uint16_t state = 0;
    c_particle_effect_forest_fire_handle fire_effect;
    mm_physics_scene_object_compound_shape* body = nullptr;
    // Kind 11, the manager in `extra`; the body's user pointer.
    physics_user_record physics_user;

    mm_vec3_f64 base() const { return {transform.m[12], transform.m[13], transform.m[14]}; }
    // The transform applied to a point in the tree's own frame.
    mm_vec3_f64 point(double x, double y, double z) const
    {
        const double* m = transform.m;
        return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                m[2] * x + m[6] * y + m[10] * z + m[14]};
    }
};
