/*
 * Builds, switches and destroys the bodies a character moves and is touched with, and works out
 * its eye points. A standing capsule carries the foot sphere on a ball joint and a crouched
 * capsule on a fixed joint; ghosts for the body, the feet and the bones follow the same owner
 * record. create_physics clears the old set, builds the new one and then applies the flags for the
 * current mode. A change of mode, crouch or submersion reaches the bodies only through
 * apply_physics_mode_flags. The view methods offer a head-bone point and a steadier body point,
 * with view_correction bringing the first towards the second.
 */
#include "game/world/characters/c_scene_object_character.h"

#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/definitions/component_definition.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float character_capsule_radius = 0.22f;
constexpr float character_capsule_height = 1.16f;
constexpr float character_crouched_height = 0.26f;
constexpr float character_sphere_radius = 0.19f;
// Puts the bottoms of both capsules level: half the height difference is (1.16 - 0.26) / 2 = 0.45,
// and the radii are equal.
constexpr double character_crouch_drop = 0.45;
constexpr double character_feet_drop = 0.64;
constexpr int32_t character_flag_kinematic = 2;
constexpr int32_t character_flag_no_response = 4;

mm_mat4_f64 character_physics_translation(double x, double y, double z)
{
    // The rotation is left as constructed, so this relies on a new matrix being the identity.
    mm_mat4_f64 m;
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

void character_ignore_bodies(mm_physics_scene& physics, mm_physics_ghost_object* ghost,
                             mm_physics_scene_object* const (&bodies)[3])
{
    for (mm_physics_scene_object* body : bodies)
        if (body != nullptr)
            physics.set_ghost_ignore_collisions(ghost, body, true);
}
} // namespace

// The low byte is the kinematic switch and the high byte the dynamic one, so 0x0100 means dynamic
// only. This just stores them; the bodies keep their old flags until apply_physics_mode_flags
// runs.
void c_scene_object_character::set_physics_mode(uint16_t mode)
{
    physics_kinematic = uint8_t(mode & 0xFF);
    physics_dynamic = uint8_t(mode >> 8);
}

void c_scene_object_character::create_physics(mm_physics_scene& physics, bool start_kinematic)
{
    // Makes a repeated call replace the old set instead of leaking it.
    destroy_physics(physics);
    const mm_vec3_f64 at = math_mat4_f64_translation(transform);
    // The bodies and ghosts keep a pointer to this member, and it points back to the character, so
    // the character must stay at the same address while they exist.
    physics_user.kind = physics_owner_character;
    physics_user.owner = owner_record;
    physics_user.extra = this;

    capsule = physics.create_capsule(at, character_capsule_radius, character_capsule_height, 12.5f, body_group,
                                     body_mask, false, true, physics_axis_y);
    capsule->user_data = &physics_user;
    // No contact can tip or spin the capsule, so it stays upright and its frame keeps its heading.
    physics.set_angular_factor(capsule, 0.0f);
    physics.set_friction(capsule, 0.0f);
    capsule_crouched = physics.create_capsule({at.x, at.y - character_crouch_drop, at.z}, character_capsule_radius,
                                              character_crouched_height, 12.5f, body_group, body_mask, false, true,
                                              physics_axis_y);
    capsule_crouched->user_data = &physics_user;
    physics.set_angular_factor(capsule_crouched, 0.0f);
    physics.set_friction(capsule_crouched, 0.0f);
    // Where its joint holds it: made level with the capsule, the joint tore the two apart and
    // threw the lighter capsule up.
    sphere = physics.create_sphere({at.x, at.y - character_feet_drop, at.z}, character_sphere_radius, 25.0f,
                                   body_group, body_mask, false);
    sphere->user_data = &physics_user;
    // The capsules have no friction, so grip on the ground comes from the sphere alone.
    physics.set_friction(sphere, 10.0f);
    // These two overlap by design: their centres are 0.64 - 0.45 = 0.19 apart while their radii
    // add up to 0.41. Without this they would push each other away.
    physics.set_ignore_collision_check(sphere, capsule_crouched, true);

    // The pivot repeats the sphere's starting offset, so the joint begins with no error to
    // correct.
    feet_joint = physics.create_constraint_ball_socket(capsule, sphere, {0.0, -character_feet_drop, 0.0},
                                                       {0.0, 0.0, 0.0}, true);
    // A point 0.45 above the crouched capsule's centre is the standing capsule's centre, which
    // matches where both were created.
    crouch_joint = physics.create_constraint_fixed(capsule_crouched, capsule,
                                                   character_physics_translation(0.0, character_crouch_drop, 0.0),
                                                   mm_mat4_f64{}, true);

    mm_physics_scene_object* const bodies[3] = {capsule, capsule_crouched, sphere};
    // Bullet's capsule height leaves out the round ends, so this shape is 0.94 + 2 * 0.22 = 1.38
    // tall. Raised by 0.22, it reaches from 0.47 below the capsule's centre to 0.91 above it,
    // which keeps it clear of the feet.
    body_ghost = physics.create_ghost(new btCapsuleShape(character_capsule_radius, 0.94), ghost_group, ghost_mask);
    character_ignore_bodies(physics, body_ghost, bodies);
    body_ghost->user_data = &physics_user;
    physics.set_transform_ghost(body_ghost,
                                math_mat4_f64_mul(capsule->get_transform(), character_physics_translation(0, 0.22, 0)));

    feet_ghost = physics.create_ghost(new btCapsuleShape(0.126, 0.19), ghost_group, ghost_mask);
    character_ignore_bodies(physics, feet_ghost, bodies);
    feet_ghost->user_data = &physics_user;
    physics.set_transform_ghost(feet_ghost, sphere->get_transform());
    physics.set_ghost_ignore_collisions_ghost(body_ghost, feet_ghost, true);
    physics.set_ghost_ignore_collisions_ghost(feet_ghost, body_ghost, true);

    // Comes after the three bodies and two ghosts, because each bone ghost is told to ignore them
    // as it is made.
    create_hit_ghosts(physics);

    // Without this flag the mode stored earlier stays in force, so a rebuild keeps it.
    if (start_kinematic)
    {
        set_physics_mode(mode_kinematic);
        for (mm_physics_scene_object* body : {static_cast<mm_physics_scene_object*>(capsule),
                                              static_cast<mm_physics_scene_object*>(capsule_crouched)})
        {
            physics.set_angular_factor(body, 0.0f);
            physics.set_angular_velocity(body, {0.0f, 0.0f, 0.0f});
        }
    }
    // A dynamic character made standing takes the standing flags too: with all three bodies
    // answering contacts, the crouched capsule (0.45 m below the standing one, under the
    // ground at a spawn point) stuck beneath the ground and its fight with the joint drove
    // the walk at two and a half times its pace.
    apply_physics_mode_flags(physics);
}

// Each pointer is tested and then cleared, so this can run on a half-built character or twice in a
// row. Joints go before the bodies they hold, since a constraint must not outlive its bodies in
// the physics world.
void c_scene_object_character::destroy_physics(mm_physics_scene& physics)
{
    destroy_ragdoll(physics);
    if (carry_joint != nullptr)
    {
        physics.destroy_constraint_fixed(carry_joint);
        carry_joint = nullptr;
    }
    if (feet_joint != nullptr)
    {
        physics.destroy_constraint_ball_socket(feet_joint);
        feet_joint = nullptr;
    }
    if (crouch_joint != nullptr)
    {
        physics.destroy_constraint_fixed(crouch_joint);
        crouch_joint = nullptr;
    }
    if (capsule != nullptr)
    {
        physics.destroy_capsule(capsule);
        capsule = nullptr;
    }
    if (capsule_crouched != nullptr)
    {
        physics.destroy_capsule(capsule_crouched);
        capsule_crouched = nullptr;
    }
    if (sphere != nullptr)
    {
        physics.destroy_sphere(sphere);
        sphere = nullptr;
    }
    if (body_ghost != nullptr)
    {
        physics.destroy_ghost(body_ghost);
        body_ghost = nullptr;
    }
    if (feet_ghost != nullptr)
    {
        physics.destroy_ghost(feet_ghost);
        feet_ghost = nullptr;
    }
    destroy_hit_ghosts(physics);
}

// Fills local and model with the animator's current blend and returns how many bones are valid, or
// 0 when the rig has none. Both arrays need room for max_bones. The skinning matrices are computed
// only because the model matrices come out of the same call.
uint32_t c_scene_object_character::evaluate_body_pose(mm_mat4* local, mm_mat4* model) const
{
    const c_anim_rig& rig = rigs[rig_body];
    if (rig.bones.count == 0)
        return 0;
    const int32_t clip_a = animator.get_playing_clip();
    const int32_t clip_b = animator.get_target_clip();
    // A missing slot counts as frame 0.
    uint16_t frame_a = animator.playing != nullptr ? animator.playing->frame : 0;
    uint16_t frame_b = animator.target != nullptr ? animator.target->frame : 0;
    rig.evaluate_blend(animator.get_blend_weight(), clip_a, clip_b, frame_a, frame_b, local, max_bones);
    mm_mat4 skin[max_bones];
    uint32_t count = 0;
    rig.compute_skinning_matrices(local, skin, model, count, max_bones);
    return std::min(count, rig.bones.count);
}

void c_scene_object_character::create_hit_ghosts(mm_physics_scene& physics)
{
    destroy_hit_ghosts(physics);
    mm_mat4 local[max_bones], model[max_bones];
    const uint32_t count = evaluate_body_pose(local, model);
    if (count == 0)
        return;
    const mm_mat4_f64 world = get_world_transform(false, false);
    // Ghosts are stored under their bone's index, so bones without a capsule leave null entries
    // and readers must expect gaps.
    for (uint32_t i = 0; i < count; ++i)
    {
        const c_anim_rig::bone& bone = *rigs[rig_body].bones.at(i);
        if (!bone.has_capsule)
            continue;
        // Thin bones are widened to a radius of 0.125, so a radius of 0.05 becomes 0.125 while 0.2
        // is kept.
        mm_physics_ghost_object* ghost = physics.create_ghost(
            new btCapsuleShape(std::max(0.125f, bone.capsule_radius), bone.capsule_height), hit_ghost_group,
            hit_ghost_mask);
        bone_hit_ghosts[i] = ghost;
        ghost->user_data = &physics_user;
        // Read from right to left: capsule in its bone, bone in the character, character in the
        // world.
        physics.set_transform_ghost(
            ghost, math_mat4_f64_mul(world, math_mat4_f64_mul(math_mat4_f64_from_mat4(model[i]), bone.capsule_transform)));
        mm_physics_scene_object* const bodies[3] = {capsule, capsule_crouched, sphere};
        character_ignore_bodies(physics, ghost, bodies);
        if (feet_ghost != nullptr)
            physics.set_ghost_ignore_collisions_ghost(ghost, feet_ghost, true);
        if (body_ghost != nullptr)
            physics.set_ghost_ignore_collisions_ghost(ghost, body_ghost, true);
    }
}

void c_scene_object_character::destroy_hit_ghosts(mm_physics_scene& physics)
{
    // Taken by reference to the pointer so that clearing it changes the array itself.
    for (mm_physics_ghost_object*& ghost : bone_hit_ghosts)
    {
        if (ghost == nullptr)
            continue;
        physics.destroy_ghost(ghost);
        ghost = nullptr;
    }
}

// Chooses which bodies push back on contact. Kinematic wins over dynamic, and with neither set
// nothing responds. In dynamic mode the sphere and exactly one capsule respond: the crouched one
// when crouching or at any submersion above zero, otherwise the standing one.
void c_scene_object_character::apply_physics_mode_flags(mm_physics_scene& physics)
{
    auto set = [&physics](mm_physics_scene_object* body, int32_t flags) {
        if (body != nullptr)
            physics.set_collision_flags(body, flags);
    };
    if (physics_kinematic != 0)
    {
        const int32_t flags = character_flag_kinematic | character_flag_no_response;
        set(capsule, flags);
        set(capsule_crouched, flags);
        set(sphere, flags);
    }
    else if (physics_dynamic == 0)
    {
        set(capsule, character_flag_no_response);
        set(capsule_crouched, character_flag_no_response);
        set(sphere, character_flag_no_response);
    }
    else if (is_crouched || submersion > 0.0f)
    {
        set(capsule, character_flag_no_response);
        set(capsule_crouched, 0);
        set(sphere, 0);
    }
    else
    {
        set(capsule_crouched, character_flag_no_response);
        set(capsule, 0);
        set(sphere, 0);
    }
}

void c_scene_object_character::stop_physics_motion(mm_physics_scene& physics)
{
    for (mm_physics_scene_object* body : {static_cast<mm_physics_scene_object*>(capsule),
                                          static_cast<mm_physics_scene_object*>(sphere),
                                          static_cast<mm_physics_scene_object*>(capsule_crouched)})
    {
        if (body == nullptr)
            continue;
        physics.set_linear_velocity(body, {0.0f, 0.0f, 0.0f});
        physics.set_angular_velocity(body, {0.0f, 0.0f, 0.0f});
    }
    // Reset with the bodies, so that the stored velocity matches their state of rest.
    previous_velocity = {0.0f, 0.0f, 0.0f};
}

// Starts the release of whatever is carried, with half the given offset. A carried character gets
// contact response back on its standing capsule and a cooldown of 6 + 10 = 16, which outlasts the
// countdown. The joint stays and only its frame moves.
void c_scene_object_character::set_carry_offset(mm_physics_scene& physics, const mm_vec3& offset)
{
    drop_pending = true;
    drop_countdown = 6;
    drop_offset = {offset.x * 0.5f, offset.y * 0.5f, offset.z * 0.5f};
    c_scene_object_character* held = carried != nullptr ? carried->as_character() : nullptr;
    if (held != nullptr)
    {
        if (held->capsule != nullptr)
            physics.set_collision_flags(held->capsule, 0);
        held->interaction_cooldown = uint32_t(drop_countdown + 10);
    }
    if (carry_joint != nullptr)
        physics.set_constraint_fixed_frames(
            carry_joint, character_physics_translation(drop_offset.x, drop_offset.y, drop_offset.z), mm_mat4_f64{});
}

// The head-bone point moves with the animation; the other is measured from the body and ignores
// follow_carrier. On the head path view_correction is left out when seated.
mm_vec3_f64 c_scene_object_character::get_view_position(bool use_head_bone, bool follow_carrier) const
{
    if (use_head_bone)
    {
        const mm_mat4_f64 world = follow_carrier ? get_world_transform(true, true) : transform;
        const mm_mat4_f64 m = math_mat4_f64_mul(math_mat4_f64_mul(world, math_mat4_f64_from_mat4(head_look_matrix)),
                                                character_physics_translation(0.0, 0.06, -0.14));
        mm_vec3_f64 out = math_mat4_f64_translation(m);
        if (seat == nullptr)
            out = {out.x + view_correction.x, out.y + view_correction.y, out.z + view_correction.z};
        return out;
    }
    const float radius = capsule != nullptr ? capsule->radius : character_capsule_radius;
    const float height = capsule != nullptr ? capsule->height : character_capsule_height;
    // For the standing sizes this is (0.22 * 1.2 + 1.16) / 2 = 0.712 above the centre, before the
    // eye drop is added.
    mm_vec3 o = {0.0f, (radius * 1.2f + height) * 0.5f + eye_drop_blend.get(), 0.0f};
    if (seat != nullptr && seat->definition != nullptr)
    {
        // Added before the body transform is applied, so the seat's offset is in the body's frame,
        // not the world's.
        const mm_vec3& camera = seat->definition->seat_camera;
        o = {o.x + camera.x, o.y + camera.y, o.z + camera.z};
    }
    const mm_mat4_f64& body = capsule != nullptr ? capsule->get_transform() : transform;
    return math_mat4_f64_transform_point(body, {o.x, o.y, o.z});
}

void c_scene_object_character::update_view_correction()
{
    if (!is_local)
        return;
    // The head point follows the head bone, slowly while close (against bobbing), at once
    // when far.
    const mm_vec3 target = {attachment_matrices[1].m[12], attachment_matrices[1].m[13], attachment_matrices[1].m[14]};
    const mm_vec3 point = {head_look_matrix.m[12], head_look_matrix.m[13], head_look_matrix.m[14]};
    const mm_vec3 gap = {target.x - point.x, target.y - point.y, target.z - point.z};
    // The gap is measured in units of 0.1. At 0.05 the floor of 1 gives a step of 0.15; at 0.2, d
    // is 2 and the step 0.6; from about 0.26 on it is clamped to 1 and the point lands on the
    // target.
    const float d = std::sqrt(gap.x * gap.x + gap.y * gap.y + gap.z * gap.z) / 0.1f;
    const float f = std::clamp(std::max(d * d, 1.0f) * 0.15f, 0.0f, 1.0f);
    head_look_matrix.m[12] = point.x + gap.x * f;
    head_look_matrix.m[13] = point.y + gap.y * f;
    head_look_matrix.m[14] = point.z + gap.z * f;

    // The head-bone view point without the correction, and the capsule's eye point.
    const mm_mat4_f64 world = get_world_transform(true, true);
    // Worked out here instead of through get_view_position, which would add the previous
    // correction and feed it back into the new one.
    const mm_vec3_f64 unc = math_mat4_f64_translation(
        math_mat4_f64_mul(math_mat4_f64_mul(world, math_mat4_f64_from_mat4(head_look_matrix)),
                          character_physics_translation(0.0, 0.06, -0.14)));
    const mm_vec3_f64 eye = get_view_position(false, true);
    // The body's third axis, flattened to the ground and brought to unit length so that the dot
    // product below is a true distance.
    double lx = world.m[8], lz = world.m[10];
    const double length = std::sqrt(lx * lx + lz * lz);
    if (length > 0.0)
    {
        lx /= length;
        lz /= length;
    }
    else
    {
        // An axis pointing straight up or down has no heading, and any unit vector here avoids
        // dividing by zero.
        lx = 1.0;
        lz = 0.0;
    }
    // Only the part of the gap along the heading is corrected. Facing +Z with a gap of (0.1, 0.2,
    // 0.3) gives (0, 0, 0.3), so sideways and vertical head motion stay in the view.
    const double along = lx * (eye.x - unc.x) + lz * (eye.z - unc.z);
    view_correction = {float(lx * along), 0.0f, float(lz * along)};
}
