/*
 * Moves a body shown on a peer towards the last transform received: incoming targets set the goal
 * and its tick, and each smoothing step advances the previous transform and queues it in the
 * physics scene. The previous transform carries over from step to step, so each call continues
 * where the last one ended. The host's send records are also trimmed here, peer by peer.
 */
#include "game/vehicle/body/network/c_body_network_state.h"

#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_finite.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/templates/mm_quat_from_mat4_f64.h"

void c_body_network_state::set_network_target(uint32_t tick, const mm_mat4_f64& transform)
{
    if (!physics_finite(transform))
        return;
    target_transform = transform;
    network_tick = tick;
    if (initialised == 0)
    {
        previous_transform = transform;
        initialised = 1;
    }
}

void c_body_network_state::remove_peer_state(uint16_t peer_id)
{
    for (uint32_t i = 0; i < peer_states.size(); ++i)
    {
        if (peer_states.get(i).peer_id == peer_id)
        {
            peer_states.erase(i);
            // Erasing changes the queue being walked, so the search ends with the first match.
            return;
        }
    }
}

void c_body_network_state::smooth_to_network_transform(mm_physics_scene& scene, mm_physics_scene_object* object,
                                                       uint32_t step)
{
    // The host simulates the body itself.
    if (network_is_server() || !physics_finite(target_transform))
        return;

    const uint32_t n = network_tick;
    // Past this test n - step is at least 1, so the unsigned subtraction cannot wrap or give a
    // zero divisor.
    if (n == 0 || step >= n)
    {
        previous_transform = target_transform;
    }
    else
    {
        // With a target tick of 10, steps 7, 8 and 9 cover 1/3, 1/2 and then all of the distance
        // left.
        const float t = 1.0f / float(n - step);
        mm_quat from;
        mm_quat to;
        math_quat_from_mat4_f64(from, previous_transform);
        math_quat_from_mat4_f64(to, target_transform);
        math_quat_to_mat4_f64_rotation(math_quat_slerp(from, to, t), previous_transform);
        for (int i = 12; i < 15; ++i)
            previous_transform.m[i] += (target_transform.m[i] - previous_transform.m[i]) * double(t);
    }
    scene.set_transform_kinematic(object, previous_transform);
}
