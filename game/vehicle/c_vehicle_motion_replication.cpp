/*
 * Moves a replicated body one step nearer its target by blending rotation as quaternions and
 * translation per axis, then hands the result to the physics scene.
 */
#include "game/vehicle/c_vehicle_motion_replication.h"

#include "engine/foundation/mm_network_session_flags.h"
#include "engine/foundation/mm_quat.h"
#include "engine/physics/mm_physics_finite.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/templates/mm_quat_from_mat4_f64.h"

void c_vehicle_motion_replication::smooth_to_network_transform(mm_physics_scene& scene,
                                                               mm_physics_scene_object* object, uint32_t step)
{
    // The host simulates the body itself.
    if (network_is_server() || !physics_finite(target_transform))
        return;

    // Testing step against n first keeps the unsigned n - step from wrapping or being zero.
    const uint32_t n = target_step;
    if (n == 0 || step >= n)
    {
        current_transform = target_transform;
    }
    else
    {
        // With target step 10, steps 7, 8 and 9 give 1/3, 1/2 and 1, which makes equal strides.
        const float t = 1.0f / float(n - step);
        mm_quat from;
        mm_quat to;
        math_quat_from_mat4_f64(from, current_transform);
        math_quat_from_mat4_f64(to, target_transform);
        math_quat_to_mat4_f64_rotation(math_quat_slerp(from, to, t), current_transform);
        // Elements 12 to 14 hold the translation.
        for (int i = 12; i < 15; ++i)
            current_transform.m[i] += (target_transform.m[i] - current_transform.m[i]) * double(t);
    }
    scene.set_transform_kinematic(object, current_transform);
}
