/*
 * Turns the head towards head_look_target by easing a yaw and a pitch, and back to straight when
 * the look ends. A look runs on head_look_ticks, started by a target that moved or by a rare draw,
 * and cut short when the target leaves the view or the creature is carried. Angles are measured
 * from head_matrix, which compute_skinning stores, and apply_pose_turns puts the resulting yaw and
 * pitch into the next pose. head_look_active stays set until the head is back.
 */
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/creatures/creature_unit.h"

#include "engine/foundation/math/mm_random.h"

#include <algorithm>
#include <cmath>

namespace
{

// 72 degrees to either side, in radians.
constexpr float creature_head_look_max_yaw = 1.2566371f;
// 45 degrees up or down, in radians.
constexpr float creature_head_look_max_pitch = 0.7853982f;

float creature_head_look_dot(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return float(a.x * b.x + a.y * b.y + a.z * b.z);
}

} // namespace

void c_scene_object_creature::update_head_look()
{
    const mm_mat4_f64 body_frame = get_world_transform();
    const mm_mat4_f64 head_frame = math_mat4_f64_mul(body_frame, math_mat4_f64_from_mat4(head_matrix));
    const mm_vec3_f64& head = math_mat4_f64_translation(head_frame);
    const mm_vec3_f64 d = {head_look_target.x - head.x, head_look_target.y - head.y, head_look_target.z - head.z};

    if (carrier != nullptr)
    {
        // Ends the look at once, so the code below starts turning the head back in this tick.
        head_look_ticks = 0;
    }
    else
    {
        const mm_vec3_f64 front = math_mat4_f64_rotate_vec3(body_frame, {0.0, 0.0, -1.0});
        const double distance2 = d.x * d.x + d.y * d.y + d.z * d.z;
        // The target must lie in the front half of the body and within 20 units. The body's front
        // is used, not the head's, so a turned head does not widen the view.
        if (creature_head_look_dot(front, d) > 0.0f && distance2 < 400.0)
        {
            const double mx = head_look_target.x - head_look_last_target.x;
            const double my = head_look_target.y - head_look_last_target.y;
            const double mz = head_look_target.z - head_look_last_target.z;
            // More than half a unit from the place of the last start. That place is updated only
            // on a restart, so slow drift adds up until it counts.
            bool restart = mx * mx + my * my + mz * mz > 0.25;
            if (!restart)
            {
                // An idle glance now and then at a target that keeps still.
                mm_random generator{random_state};
                restart = generator.next() % 501 == 0;
                // The behaviour code draws from the same random_state, so adding or removing a
                // draw here shifts its later draws too.
                random_state = generator.state;
            }
            if (restart)
            {
                head_look_last_target = head_look_target;
                head_look_active = true;
                head_look_ticks = 180;
            }
            const double length = std::sqrt(distance2);
            head_look_direction = length > 0.0 ? mm_vec3{float(d.x / length), float(d.y / length), float(d.z / length)}
                                                : mm_vec3{1.0f, 0.0f, 0.0f};
        }
        else
        {
            // A look already running fades out within 60 ticks instead of stopping dead.
            head_look_ticks = std::min(head_look_ticks, 60u);
        }
    }

    if (head_look_ticks > 0)
    {
        const mm_vec3_f64 X = math_mat4_f64_rotate_vec3(head_frame, {1.0, 0.0, 0.0});
        const mm_vec3_f64 Y = math_mat4_f64_rotate_vec3(head_frame, {0.0, 1.0, 0.0});
        const mm_vec3_f64 Z = math_mat4_f64_rotate_vec3(head_frame, {0.0, 0.0, 1.0});
        // The head frame already holds the current turn, so this is the angle still missing, not
        // the whole one. It is measured in the head's own x and z plane.
        const float yaw_step = -math_vec2_signed_angle(
            creature_unit(creature_head_look_dot(d, X), -creature_head_look_dot(d, Z)), {0.0f, 1.0f});
        const double s = std::sin(double(yaw_step));
        const double c = std::cos(double(yaw_step));
        // The head's front turned by the missing yaw, so that pitch is measured in the upright
        // plane through the target. With yaw_step 0 it is simply -z.
        const mm_vec3_f64 v = {-s * X.x - c * Z.x, -s * X.y - c * Z.y, -s * X.z - c * Z.z};
        const float pitch_step = math_vec2_signed_angle(
            creature_unit(creature_head_look_dot(d, v), creature_head_look_dot(d, Y)), {1.0f, 0.0f});
        // The limit applies to the wanted angle, then 6 percent of the gap is closed: from 0 with
        // a step of 2.0 the goal is 1.2566 and the yaw becomes about 0.075.
        head_look_yaw += (std::clamp(head_look_yaw + yaw_step, -creature_head_look_max_yaw, creature_head_look_max_yaw) -
                          head_look_yaw) *
                         0.06f;
        head_look_pitch += (std::clamp(head_look_pitch - pitch_step, -creature_head_look_max_pitch,
                                       creature_head_look_max_pitch) -
                            head_look_pitch) *
                           0.06f;
        --head_look_ticks;
        // The tick on which the count reaches 0 falls through and already starts the way back.
        if (head_look_ticks > 0)
            return;
    }

    // Nothing to look at: the head turns back.
    head_look_yaw *= 0.94f;
    head_look_pitch *= 0.94f;
    // Under 0.01 radians the angles snap to 0, since the factor alone would take very long to get
    // there. From the full 72 degrees this takes 79 ticks. Clearing the flag also stops the pose
    // turns.
    if (head_look_yaw * head_look_yaw + head_look_pitch * head_look_pitch < 0.0001f)
    {
        head_look_yaw = 0.0f;
        head_look_pitch = 0.0f;
        head_look_active = false;
    }
    look_request_id = -1;
    look_request_weight = 0.0f;
}
