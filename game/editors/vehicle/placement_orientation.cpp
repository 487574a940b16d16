/*
 * Eases the preview between two poses: start() fixes the two orientations as quaternions and
 * step() blends them, while the position ends are set by the caller.
 */
#include "game/editors/vehicle/placement_orientation.h"

namespace
{
mm_quat orientation_quat(const mm_mat3_s32& m)
{
    mm_quat q{};
    math_quat_from_mat3(q, math_mat3_from_mat3_s32(m));
    return q;
}
}

mm_mat3_s32 placement_orientation::placed_rotation() const
{
    // In the row form, math_mat3_s32_mul (b, a) is a · b.
    return math_mat3_s32_mul(base, rotation);
}

void placement_orientation::start()
{
    step_count = 0;
    from_quat = orientation_quat(target);
    to_quat = orientation_quat(placed_rotation());
}

void placement_orientation::step()
{
    // The count rises after use, so the first frame has t = 0; step 6 gives 0.125 and step 12
    // exactly 1, where it stays.
    const float share = float(step_count) / float(steps);
    const float t = share * share * share;
    math_quat_rotation_elements(math_quat_slerp(from_quat, to_quat, t), matrix.m);
    position = {from_position.x + (to_position.x - from_position.x) * t,
                from_position.y + (to_position.y - from_position.y) * t,
                from_position.z + (to_position.z - from_position.z) * t};
    // A later start() turns from here, so it must run before the next step() once base or rotation
    // changes.
    target = placed_rotation();
    if (step_count < steps)
        ++step_count;
}
