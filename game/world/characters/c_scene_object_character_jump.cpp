/*
 * Decides when a character may jump, starts either a ground jump or a climb out of water, and
 * steps that climb. refresh_jump_allowed sets the permission that try_jump checks. A ground jump
 * throws the bodies upward and leaves a noise record; a climb instead starts climb_ticks, which
 * update_climb counts down while it moves the foot joint's pivot along a fixed path.
 */
#include "game/world/characters/c_scene_object_character.h"

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/world/environment/sources/world_noise_list.h"

#include <cmath>
#include <cstdlib>

namespace
{
constexpr uint32_t character_climb_ticks = 100;
constexpr uint32_t character_jump_wait_ticks = 30;

struct character_climb_point
{
    float x, y, z;
    // Of the segment to the next point.
    float weight;
};

// The foot pivot's path when climbing out of water: up, forward over the edge, down.
constexpr character_climb_point character_climb_path[5] = {
    {0.0f, 0.64f, 0.0f, 1.0f}, {0.0f, 1.24f, 0.0f, 0.5f}, {0.0f, 1.24f, 0.6f, 1.28f},
    {0.0f, -0.64f, 0.6f, 0.5f}, {0.0f, -0.64f, 0.0f, 0.0f},
};

// Maps progress 0 to 1 onto the path by weight, not by distance. The weights add up to 3.28, so p
// = 0.5 gives t = 1.64; the first two segments use 1.5, and f = 0.14 / 1.28 = 0.11 puts the point
// at y = 1.03, z = 0.6, just starting down.
mm_vec3 character_climb_point_at(float p)
{
    float total = 0.0f;
    for (uint32_t i = 0; i < 4; ++i)
        total += character_climb_path[i].weight;
    const float t = p * total;
    float start = 0.0f;
    for (uint32_t i = 0; i < 4; ++i)
    {
        const character_climb_point& a = character_climb_path[i];
        const character_climb_point& b = character_climb_path[i + 1];
        if (start + a.weight >= t)
        {
            const float f = (t - start) / a.weight;
            return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
        }
        start += a.weight;
    }
    // Reached when rounding leaves t a little above the summed weights; the path then simply ends
    // at its last point.
    const character_climb_point& last = character_climb_path[4];
    return {last.x, last.y, last.z};
}

float character_random_unit()
{
    return float(mm_rand()) / 32767.0f;
}
} // namespace

void c_scene_object_character::refresh_jump_allowed()
{
    // Water counts as footing only while the body is partly under: at a submersion of exactly 1
    // the character must be on the ground.
    jump_allowed = ticks_since_jump >= character_jump_wait_ticks &&
                   (is_on_ground || (submersion > 0.1f && submersion < 1.0f));
}

void c_scene_object_character::try_jump(mm_physics_scene& physics, world_noise_list& noises)
{
    if (!jump_allowed)
        return;
    move_vector.y += 1.0f;
    // Tested before the attachment and ground checks below, so a climb needs neither. While one is
    // running, a further call only sets the clip again and does not restart the count.
    if (submersion > 0.05f && submersion < 0.95f && !is_diving && is_local && seat == nullptr && ladder == nullptr)
    {
        if (climb_ticks == 0 && capsule != nullptr && sphere != nullptr)
        {
            climb_ticks = character_climb_ticks;
            // The sphere and its joint pivot move up by the same 0.64, which is also the path's
            // first point, so the joint has no gap to pull shut.
            mm_mat4_f64 raised = capsule->get_transform();
            raised.m[13] += 0.64;
            physics.set_transform(sphere, raised);
            if (feet_joint != nullptr)
                physics.set_constraint_ball_socket_pivot_a(feet_joint, {0.0f, 0.64f, 0.0f});
        }
        animator.set_override_clip(animator.slots[c_character_animator::slot_climb_onto_surface]);
        return;
    }
    const int32_t state = attachment_state;
    if (state != character_attachment_none && state != character_attachment_carrying_character &&
        state != character_attachment_carrying_object && state != character_attachment_following &&
        state != character_attachment_carrying_creature)
        return;
    if (!is_on_ground)
        return;
    ticks_since_jump = 0;
    if (sphere != nullptr)
    {
        // Both bodies get the sphere's velocity plus 5 upward, so the joint between them is not
        // strained. A sphere falling at 2 leaves at 3, and sideways speed is kept.
        const mm_vec3 last = sphere->linear_velocity;
        const mm_vec3 up = {last.x, last.y + 5.0f, last.z};
        physics.set_linear_velocity(sphere, up);
        if (capsule != nullptr)
            physics.set_linear_velocity(capsule, up);
    }
    jump_start_ground[0] = ground_vehicle_id;
    jump_start_ground[1] = ground_body_index;
    jump_start_ground[2] = ground_owner;
    // Cleared here so that a second call before the next refresh does nothing.
    jump_allowed = false;
    is_on_ground = false;
    is_jumping = true;
    if (!is_crouched)
        animator.set_override_clip(animator.slots[c_character_animator::slot_jump]);
    ground_memory_ticks = 30;

    const mm_vec3_f64 at = math_mat4_f64_translation(transform);
    if (ticks_since_jump_sound > 5)
    {
        uint32_t index = uint32_t(mm_rand() % 3);
        // Rolls again until the sound differs from the last one; with three to choose from there
        // is always another.
        while (index == last_jump)
            index = uint32_t(mm_rand() % 3);
        if (landing_player != nullptr)
        {
            const double position[3] = {at.x, at.y, at.z};
            landing_player->play_sound(jump_sounds[index], position, 10.0f, 30.0f, 0.8f,
                                       0.9f + character_random_unit() * 0.2f, 1.0f, false, true);
        }
        last_jump = index;
        ticks_since_jump_sound = 0;
    }
    // Added for each ground jump, even when the sound was held back.
    world_noise_record& noise = noises.append();
    noise.position = at;
    noise.radius = 10.0f;
    noise.strength = 100.0f;
}

void c_scene_object_character::update_climb(mm_physics_scene& physics)
{
    if (climb_ticks == 0)
        return;
    // Counting down first makes the first step p = 0.01 and the last exactly 1, which leaves the
    // pivot at -0.64, where create_physics put it.
    --climb_ticks;
    const float p = 1.0f - float(climb_ticks) / float(character_climb_ticks);
    const mm_vec3 point = character_climb_point_at(p);
    float yaw = 0.0f, pitch = 0.0f;
    get_look_angles(yaw, pitch);
    // The capsule does not turn, so the path is turned by the current yaw instead: at a quarter
    // turn, z = 0.6 becomes x = 0.6.
    const float c = std::cos(yaw), s = std::sin(yaw);
    if (feet_joint != nullptr)
        physics.set_constraint_ball_socket_pivot_a(feet_joint,
                                                   {point.x * c + point.z * s, point.y, -point.x * s + point.z * c});
}
