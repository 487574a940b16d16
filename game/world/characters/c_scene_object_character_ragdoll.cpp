/*
 * Swaps a character's upright capsules for a jointed set of capsule bodies, one for each bone
 * reached that has a capsule, and swaps back. Creation evaluates the current body pose once, makes
 * the root body from it, then walks the bone tree and ties each new body to its nearest ancestor's
 * body with a cone-twist joint. Parents are appended to ragdoll_bodies before their children, so
 * entry 0 is the root. Hit ghosts and ragdoll replace each other: building the ragdoll removes the
 * ghosts, and tearing an existing one down creates them again.
 */
#include "game/world/characters/c_scene_object_character.h"

#include "engine/physics/mm_physics_scene.h"
#include "game/world/characters/animation/c_ragdoll.h"

#include <algorithm>

namespace
{
// Deep enough for any rig a file can describe; a damaged tree stops here instead of the stack.
constexpr uint32_t character_ragdoll_max_depth = 64;

// Stops the capsules from turning but leaves the physics mode alone; both callers set that
// themselves. Either pointer may be null.
void character_ragdoll_kinematic_capsules(mm_physics_scene& physics, mm_physics_scene_object* a,
                                          mm_physics_scene_object* b)
{
    for (mm_physics_scene_object* body : {a, b})
    {
        if (body == nullptr)
            continue;
        physics.set_angular_factor(body, 0.0f);
        // The zero factor keeps torque from adding spin; the spin a capsule already has must be
        // cleared separately.
        physics.set_angular_velocity(body, {0.0f, 0.0f, 0.0f});
    }
}
} // namespace

mm_physics_scene_object_capsule* c_scene_object_character::create_ragdoll_body(mm_physics_scene& physics,
                                                                              const c_anim_rig::bone& bone,
                                                                              const mm_mat4_f64& at,
                                                                              const mm_vec3& start_velocity)
{
    // Created at the character's own position and moved to the bone's pose below. The radius has a
    // floor: a bone radius of 0.05 becomes 0.125, while 0.2 stays 0.2.
    mm_physics_scene_object_capsule* body =
        physics.create_capsule(math_mat4_f64_translation(transform), std::max(0.125f, bone.capsule_radius),
                               bone.capsule_height, 12.5f, ragdoll_group, ragdoll_mask, false, true, physics_axis_y);
    // A pointer, not a copy: a contact on a limb leads to the character's own record, which must
    // outlive the body.
    body->user_data = &physics_user;
    physics.set_transform(body, at);
    physics.set_damping(body, 0.05f, 0.85f);
    physics.set_deactivation_time(body, 0.8f);
    physics.set_sleeping_thresholds(body, 1.6f, 2.5f);
    physics.set_linear_velocity(body, start_velocity);
    physics.activate(body);
    return body;
}

void c_scene_object_character::create_ragdoll(mm_physics_scene& physics)
{
    destroy_ragdoll(physics);
    // Has to follow destroy_ragdoll, which creates hit ghosts when it removes an old ragdoll and
    // switches the mode to dynamic. Reversed, ghosts and kinematic mode would both come out wrong.
    destroy_hit_ghosts(physics);
    set_physics_mode(mode_kinematic);
    character_ragdoll_kinematic_capsules(physics, capsule, capsule_crouched);
    apply_physics_mode_flags(physics);

    mm_mat4 local[max_bones], model[max_bones];
    const uint32_t count = evaluate_body_pose(local, model);
    if (count == 0)
        return;
    const c_anim_rig& rig = rigs[rig_body];
    const c_anim_rig::bone& root = *rig.bones.at(0);
    // Without a root capsule there is no body to hang the others on, so nothing is built. Further
    // down the tree a bone without a capsule is merely passed over.
    if (!root.has_capsule)
        return;
    const mm_mat4_f64 world = get_world_transform(false, false);
    character_ragdoll_entry entry;
    entry.bone = 0;
    entry.body = create_ragdoll_body(
        physics, root, math_mat4_f64_mul(world, math_mat4_f64_mul(math_mat4_f64_from_mat4(model[0]), root.capsule_transform)),
        velocity);
    ragdoll_bodies.push_back(entry);
    build_ragdoll_children(physics, world, model, count, 0, entry.body, 0, 0);
}

void c_scene_object_character::build_ragdoll_children(mm_physics_scene& physics, const mm_mat4_f64& world,
                                                      const mm_mat4* model, uint32_t bone_count, uint32_t bone,
                                                      mm_physics_scene_object* parent_body, uint32_t parent_bone,
                                                      uint32_t depth)
{
    // The first call passes 0, so bones up to 64 levels below the root can get a body.
    if (depth >= character_ragdoll_max_depth)
        return;
    const c_anim_rig& rig = rigs[rig_body];
    const c_anim_rig::bone& b = *rig.bones.at(bone);
    for (uint32_t k = 0; k < b.children.count; ++k)
    {
        const uint32_t c = *b.children.at(k);
        // Only the first bone_count entries of model hold an evaluated pose, so an index beyond
        // them must not be read.
        if (c >= bone_count)
            continue;
        const c_anim_rig::bone& child = *rig.bones.at(c);
        if (!child.has_capsule)
        {
            // Its children hang on the nearest ancestor's body.
            build_ragdoll_children(physics, world, model, bone_count, c, parent_body, parent_bone, depth + 1);
            continue;
        }
        const mm_mat4_f64 pose = math_mat4_f64_from_mat4(model[c]);
        character_ragdoll_entry entry;
        entry.bone = c;
        entry.parent_body = parent_body;
        entry.body = create_ragdoll_body(physics, child,
                                         math_mat4_f64_mul(world, math_mat4_f64_mul(pose, child.capsule_transform)),
                                         previous_velocity);
        // Both joint frames start from the child bone's pose and differ only in rotation.
        // Multiplying by the inverse of a body's transform turns the world frame into that body's
        // local one, so both bodies must already stand in their starting pose.
        const mm_mat4_f64 joint_a = ragdoll_rotated(
            pose, math_mat3_mul(child.joint_rotation_a, child.joint_rotation_b));
        const mm_mat4_f64 joint_b = ragdoll_rotated(pose, child.joint_rotation_a);
        const mm_mat4_f64 frame_a =
            math_mat4_f64_mul(math_mat4_f64_inverse(parent_body->get_transform()), math_mat4_f64_mul(world, joint_a));
        const mm_mat4_f64 frame_b =
            math_mat4_f64_mul(math_mat4_f64_inverse(entry.body->get_transform()), math_mat4_f64_mul(world, joint_b));
        entry.joint = physics.create_constraint_cone_twist(parent_body, entry.body, frame_a, frame_b);
        // The one swing limit serves both swing axes, while the twist limit is doubled: 0.3
        // becomes 0.6.
        physics.set_constraint_cone_twist_limits(entry.joint, child.swing_limit, child.swing_limit,
                                                 2.0f * child.twist_limit, 0.6f, 0.2f);
        physics.set_constraint_cone_twist_damping(entry.joint, 1.0f);
        const mm_mat3 parent_capsule = math_mat3_from_mat4_f64(rig.bones.at(parent_bone)->capsule_transform);
        const mm_mat3 rest = math_mat3_from_mat4(child.bind_local);
        // Stored inverted: the inner product goes from the parent capsule's axes through the bind
        // rotation to the child capsule's axes.
        entry.relative_rotation = math_mat3_inverse(math_mat3_mul(
            math_mat3_mul(math_mat3_inverse(parent_capsule), rest), math_mat3_from_mat4_f64(child.capsule_transform)));
        ragdoll_bodies.push_back(entry);
        build_ragdoll_children(physics, world, model, bone_count, c, entry.body, c, depth + 1);
    }
}

void c_scene_object_character::destroy_ragdoll(mm_physics_scene& physics)
{
    // With no ragdoll the hit ghosts are left as they are, but the mode is still set to dynamic
    // below.
    if (ragdoll_bodies.size() != 0)
    {
        create_hit_ghosts(physics);
        ragdoll_destroy_entries(physics, ragdoll_bodies);
    }
    set_physics_mode(mode_dynamic);
    character_ragdoll_kinematic_capsules(physics, capsule, capsule_crouched);
    apply_physics_mode_flags(physics);
}
