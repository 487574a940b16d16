/*
 * Buffers the host's states of an object and plays them back on a peer as smooth kinematic motion.
 * push admits states in rising tick order, and each interpolation step advances playback, drops
 * the oldest state once it has been passed, and blends the two oldest that remain. Playback is
 * measured from the oldest state, so removing that state and subtracting its gap must stay
 * together.
 */
#include "game/data/motion_state_buffer.h"

#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_finite.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/templates/mm_quat_from_mat4_f64.h"

#include <algorithm>

namespace
{
// Ticks from a to b; a state that is not ahead of the one before it counts as one tick on.
float gap_between(const motion_state_snapshot& a, const motion_state_snapshot& b)
{
    // Unsigned subtraction survives a counter wrap: from 0xFFFFFFFE to 2 is 4 ticks. The fallback
    // of 1 keeps callers from dividing by zero.
    uint32_t ticks = b.tick - a.tick;
    return int32_t(ticks) > 0 ? float(ticks) : 1.0f;
}

mm_vec3_f64 position_of(const motion_state_snapshot& state, const motion_state_parent_lookup& lookup)
{
    mm_mat4_f64 parent;
    // Without a parent, a lookup function or a successful lookup, the world transform supplies the
    // position instead.
    if (state.parent_id != 0 && lookup && lookup(state.parent_id, state.parent_sub_id, parent))
    {
        mm_vec3_f64 local;
        math_vec3_f64_from_vec3(local, state.local_position);
        return math_mat4_f64_transform_point(parent, local);
    }
    return math_mat4_f64_translation(state.transform);
}
} // namespace

bool motion_state_buffer::push(const motion_state_snapshot& snapshot)
{
    if (snapshots.size() >= max_snapshots || !physics_all_finite(snapshot.transform, snapshot.local_position))
        return false;
    // Compared as a signed distance, so the tick counter may wrap.
    if (!snapshots.empty() && int32_t(snapshot.tick - snapshots.back()->tick) <= 0)
        return false;
    snapshots.push_back(snapshot);
    return true;
}

void interpolate_motion_state(mm_physics_scene& scene, motion_state_buffer& buffer, mm_physics_scene_object* object,
                              const motion_state_parent_lookup& lookup)
{
    // The host simulates these objects itself.
    if (network_is_server())
        return;

    uint32_t n = buffer.snapshots.size();
    if (n < 2)
    {
        // There is nothing to move towards, so playback starts from zero when a second state
        // arrives.
        buffer.playback = 0.0f;
    }
    else
    {
        const float gap = gap_between(buffer.snapshots.get(0), buffer.snapshots.get(1));
        // A longer queue plays slightly faster. With gap 4 and playback 0, four states give (1 +
        // 0) * 0.01 + 1 = 1.01 ticks, and fourteen give 1.11.
        float rate = ((gap - buffer.playback) / gap + float(int32_t(n) - 4)) * 0.01f + 1.0f;
        rate = std::min(std::max(rate, 0.75f), 4.0f);
        buffer.playback += rate;
        if (buffer.playback >= gap)
        {
            // The remainder carries over so motion does not stutter: 4.3 in a gap of 4 becomes 0.3
            // in the next.
            buffer.playback -= gap;
            buffer.snapshots.pop_front();
        }
    }

    // Read again, because the step above may have removed a state.
    n = buffer.snapshots.size();
    if (n == 0)
        return;
    if (n == 1)
    {
        scene.set_transform_kinematic(object, buffer.snapshots.get(0).transform);
        return;
    }

    const motion_state_snapshot& a = buffer.snapshots.get(0);
    const motion_state_snapshot& b = buffer.snapshots.get(1);
    const float t = buffer.playback / gap_between(a, b);
    mm_quat qa;
    mm_quat qb;
    math_quat_from_mat4_f64(qa, a.transform);
    math_quat_from_mat4_f64(qb, b.transform);
    mm_mat4_f64 blended;
    // Rotation and position are blended separately, since mixing whole matrices would distort the
    // rotation. A parent affects only the position; both rotations come from the world transforms.
    math_quat_to_mat4_f64_rotation(math_quat_slerp(qa, qb, t), blended);

    const mm_vec3_f64 pa = position_of(a, lookup);
    const mm_vec3_f64 pb = position_of(b, lookup);
    math_vec3_f64_lerp(math_mat4_f64_translation(blended), pa, pb, t);
    scene.set_transform_kinematic(object, blended);
}
