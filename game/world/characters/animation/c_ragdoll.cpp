/*
 * Builds a ragdoll from a rig's capsules: one physics body per usable bone, tied to its nearest
 * ancestor with a body by a cone-twist joint. build stores the shared settings, creates the root
 * body and then descends through the children lists with build_children. Each entry keeps its
 * body, joint, joint pose and inverse capsule transform, and refers to its parent by index in
 * entries. Bodies must be placed before their joints are made, since the joint frames are computed
 * from the body transforms.
 */
#include "game/world/characters/animation/c_ragdoll.h"

#include "engine/physics/mm_physics_scene.h"

#include <algorithm>

namespace
{
// Bones with an index of 32 or more get no body, and the walk does not descend through them
// either.
constexpr uint32_t ragdoll_max_bones = 32;
// Deep enough for any rig; a damaged tree stops here instead of the stack.
constexpr uint32_t ragdoll_max_depth = 64;

// The rotation part stays unscaled, so the size changes distances between bones without putting a
// scale into the body transforms.
mm_mat4_f64 ragdoll_scaled_translation(mm_mat4_f64 m, float scale)
{
    m.m[12] *= scale;
    m.m[13] *= scale;
    m.m[14] *= scale;
    return m;
}

} // namespace

float ragdoll_bone_weight(const c_anim_rig::bone& bone)
{
    // With the default radius and height of 0.5 this is about 1.1667 × 3.1416, or 3.67.
    return (bone.capsule_radius * 1.3333f + bone.capsule_height) * (bone.capsule_radius * 3.1415927f * 2.0f);
}

mm_mat4_f64 ragdoll_rotated(const mm_mat4_f64& m, const mm_mat3& r)
{
    mm_mat4_f64 out = m;
    // The given rotation is combined with the matrix's own one, and the translation is carried
    // over unchanged.
    math_mat4_f64_set_rotation(out, math_mat3_mul(math_mat3_from_mat4_f64(m), r));
    return out;
}

mm_physics_scene_object_capsule* c_ragdoll::create_body(mm_physics_scene& physics, const c_anim_rig::bone& bone,
                                                        const mm_vec3_f64& position, const mm_mat4_f64& at,
                                                        const mm_vec3& velocity)
{
    const float mass = total_mass * ragdoll_bone_weight(bone) * scale * scale * scale / weight_normaliser;
    // The radius never goes below 0.125, so thin bones or small sizes still give a capsule of some
    // thickness; the height has no such floor.
    mm_physics_scene_object_capsule* body =
        physics.create_capsule(position, std::max(0.125f, bone.capsule_radius * scale), bone.capsule_height * scale,
                               mass, group, mask, false, false, physics_axis_y);
    body->user_data = user;
    // The full transform replaces the plain starting position, and build_children reads it back
    // when it forms the joint.
    physics.set_transform(body, at);
    physics.set_damping(body, 0.1f, 0.95f);
    physics.set_deactivation_time(body, 0.8f);
    physics.set_sleeping_thresholds(body, 1.6f, 2.5f);
    physics.set_linear_velocity(body, velocity);
    return body;
}

void c_ragdoll::build(mm_physics_scene& physics, const mm_vec3& velocity, void* user_record, uint32_t body_group,
                      uint32_t body_mask, const c_anim_rig& rig, const mm_mat4* model, uint32_t bone_count,
                      const mm_mat4_f64& world, const mm_vec3_f64& position, float mass, float size)
{
    const uint32_t count = std::min({bone_count, rig.bones.count, ragdoll_max_bones});
    float weight_sum = 0.0f;
    for (uint32_t i = 0; i < rig.bones.count; ++i)
        if (rig.bones.at(i)->has_capsule)
            weight_sum += ragdoll_bone_weight(*rig.bones.at(i)) * size * size * size;
    // A rig without capsules, or a sum that is NaN, ends here before anything is changed, so an
    // earlier ragdoll stays in place.
    if (!(weight_sum > 0.0f))
        return;
    destroy_bodies(physics);
    // create_body reads these members, so they are set before the first body. active must follow
    // destroy_bodies, which resets it to 0.
    group = body_group;
    mask = body_mask;
    active = 1;
    scale = size;
    total_mass = mass;
    user = user_record;
    if (count == 0 || model == nullptr || !rig.bones.at(0)->has_capsule)
        return;
    const c_anim_rig::bone& root = *rig.bones.at(0);
    const mm_mat4_f64 pose = ragdoll_scaled_translation(math_mat4_f64_from_mat4(model[0]), scale);
    const mm_mat4_f64 at = math_mat4_f64_mul(
        world, ragdoll_scaled_translation(math_mat4_f64_mul(math_mat4_f64_from_mat4(model[0]), root.capsule_transform),
                                          scale));
    entry e;
    e.bone = 0;
    e.body = create_body(physics, root, position, at, velocity);
    e.pose = ragdoll_rotated(pose, math_mat3_mul(root.joint_rotation_a, root.joint_rotation_b));
    // Scaling the translation after inverting gives the same matrix as inverting the capsule
    // transform with its translation scaled.
    e.inverse_capsule = ragdoll_scaled_translation(math_mat4_f64_inverse(root.capsule_transform), scale);
    physics.activate(e.body);
    entries.push_back(e);
    // The walk starts at bone 0 with parent entry 0, which is the root entry just added.
    build_children(physics, velocity, rig, model, count, world, position, 0, 0, 0);
}

void c_ragdoll::build_children(mm_physics_scene& physics, const mm_vec3& velocity, const c_anim_rig& rig,
                               const mm_mat4* model, uint32_t bone_count, const mm_mat4_f64& world,
                               const mm_vec3_f64& position, uint32_t bone, uint32_t parent_entry, uint32_t depth)
{
    if (depth >= ragdoll_max_depth)
        return;
    const c_anim_rig::bone& b = *rig.bones.at(bone);
    for (uint32_t k = 0; k < b.children.count; ++k)
    {
        // Child indices come from the file, so one outside the usable bones is skipped with
        // everything below it.
        const uint32_t c = *b.children.at(k);
        if (c >= bone_count)
            continue;
        const c_anim_rig::bone& child = *rig.bones.at(c);
        // A bone without a capsule is passed through with the same parent entry. In a chain 0, 1,
        // 2 where bone 1 has none, bone 2 is jointed to the root's body.
        if (!child.has_capsule)
        {
            build_children(physics, velocity, rig, model, bone_count, world, position, c, parent_entry, depth + 1);
            continue;
        }
        mm_physics_scene_object_capsule* parent_body = entries.get(parent_entry).body;
        const mm_mat4_f64 pose = ragdoll_scaled_translation(math_mat4_f64_from_mat4(model[c]), scale);
        const mm_mat4_f64 at = math_mat4_f64_mul(
            world, ragdoll_scaled_translation(math_mat4_f64_mul(math_mat4_f64_from_mat4(model[c]), child.capsule_transform),
                                              scale));
        entry e;
        e.bone = c;
        e.parent = int32_t(parent_entry);
        e.body = create_body(physics, child, position, at, velocity);
        // Both joint frames share the bone's position and differ by joint_rotation_b, which only
        // the parent's side includes.
        const mm_mat4_f64 joint_a = ragdoll_rotated(pose, math_mat3_mul(child.joint_rotation_a, child.joint_rotation_b));
        const mm_mat4_f64 joint_b = ragdoll_rotated(pose, child.joint_rotation_a);
        // Each frame is built in world space and then brought into the local space of its own body
        // by that body's inverse transform.
        e.joint = physics.create_constraint_cone_twist(
            parent_body, e.body,
            math_mat4_f64_mul(math_mat4_f64_inverse(parent_body->get_transform()), math_mat4_f64_mul(world, joint_a)),
            math_mat4_f64_mul(math_mat4_f64_inverse(e.body->get_transform()), math_mat4_f64_mul(world, joint_b)));
        // The same swing limit serves both axes, while the twist limit is doubled: the default
        // 0.7853982 is passed as about 1.5708.
        physics.set_constraint_cone_twist_limits(e.joint, child.swing_limit, child.swing_limit,
                                                 2.0f * child.twist_limit, 0.6f, 0.2f);
        physics.set_constraint_cone_twist_damping(e.joint, 1.0f);
        // Neighbouring capsules can overlap around their joint, and contacts between them would
        // work against it.
        physics.set_ignore_collision_check(e.body, parent_body, true);
        physics.activate(e.body);
        e.pose = joint_a;
        e.inverse_capsule = ragdoll_scaled_translation(math_mat4_f64_inverse(child.capsule_transform), scale);
        // The entry has to be stored before the recursion, which passes its index on as the parent
        // of the bones below.
        entries.push_back(e);
        build_children(physics, velocity, rig, model, bone_count, world, position, c, entries.size() - 1, depth + 1);
    }
}

void c_ragdoll::destroy_bodies(mm_physics_scene& physics)
{
    ragdoll_destroy_entries(physics, entries);
    active = 0;
}
