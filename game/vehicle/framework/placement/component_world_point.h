#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

class c_scene_vehicle_component_base;
class mm_physics_scene_object;

// Where a block is in the world this tick: its voxel centre through the body's rigid body,
// the same point relative to the body's centre of mass in world axes, and the body's
// velocity there.
struct component_world_point
{
    mm_vec3_f64 position;
    // Rotated by the body but not moved: the lever arm of forces applied at the block.
    mm_vec3 offset{};
    // Linear velocity plus angular velocity × offset.
    mm_vec3 velocity{};
    // The body's rotation, column-major (column i is the body's axis i in world axes).
    double rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    int32_t component_rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    // A vector of the block's own axes in world axes (the block's rotation, then the body's).
    mm_vec3 to_world(const mm_vec3& local) const;
    // A vector of the body's axes in world axes.
    mm_vec3 body_to_world(const mm_vec3& body) const;
};

// Without a physics object the body stands at the origin, unrotated and still.
component_world_point component_world_point_get(const c_scene_vehicle_component_base& component,
                                                const mm_physics_scene_object* body_object,
                                                const mm_vec3& center_of_mass);
