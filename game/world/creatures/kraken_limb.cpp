/*
 * Turns a rig's physics bones into a tree of jointed capsules, then drives them with impulses for
 * leg steering and water. Building starts at bone 0 and goes down depth first, and the segments
 * land in one queue whose positions serve as links: a leg's first segment and a segment's child
 * are both stored as queue indices. Steering refreshes the saved body transform before it picks a
 * leg movement, because all three movements can read it. The water pass goes over the same queue
 * by itself and hands its surface points to the foam effects.
 */
#include "game/world/creatures/kraken_limb.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/physics/physics_user_record.h"
#include "game/world/characters/animation/c_ragdoll.h"
#include "game/world/effects/c_foam_particles.h"
#include "game/world/effects/c_foam_trail.h"
#include "game/world/environment/ocean/c_scene_ocean.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

constexpr uint32_t kraken_max_bones = 256;
// Deeper than any rig; a damaged tree stops here instead of the stack.
constexpr uint32_t kraken_max_depth = 64;
constexpr float kraken_two_pi = 6.2831853f;
constexpr const char* kraken_leg_names[kraken_limb_set::leg_count] = {"leg_a", "leg_b", "leg_c", "leg_d",
                                                                      "leg_e", "leg_f", "leg_g", "leg_h"};

// The rotation columns made unit length: the mesh transform's size scale moves the segments
// apart but never into a body's rotation.
mm_mat4_f64 kraken_without_scale(mm_mat4_f64 m)
{
    for (int c = 0; c < 3; ++c)
    {
        const double length = std::sqrt(m.m[4 * c] * m.m[4 * c] + m.m[4 * c + 1] * m.m[4 * c + 1] +
                                         m.m[4 * c + 2] * m.m[4 * c + 2]);
        if (length > 0.0)
            for (int r = 0; r < 3; ++r)
                m.m[4 * c + r] /= length;
    }
    return m;
}

mm_vec3 kraken_to_f32(const mm_vec3_f64& v)
{
    return {float(v.x), float(v.y), float(v.z)};
}

mm_vec3 kraken_unit(const mm_vec3_f64& v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Written as a negated test so that a NaN length also ends here; a zero direction then gives a
    // push of zero force.
    if (!(length > 0.0))
        return {0.0f, 0.0f, 0.0f};
    return {float(v.x / length), float(v.y / length), float(v.z / length)};
}

mm_vec3_f64 kraken_sub(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double kraken_dot(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

mm_physics_scene_object* kraken_limb_set::create(mm_physics_scene& physics, c_anim_rig& rig,
                                                 physics_user_record* user, const mm_mat4_f64& mesh_transform)
{
    // The leg bones must be known before the bodies are built, because the build compares each new
    // segment's bone with them to fill leg_first_limb.
    for (uint32_t leg = 0; leg < leg_count; ++leg)
        leg_bones[leg] = rig.get_bone_ref(kraken_leg_names[leg]);
    create_root_body(physics, rig, user, mesh_transform);
    head_bone = rig.get_bone_ref("head");
    body_bone = rig.get_bone_ref("body");
    const int32_t body_limb = limb_of_bone(body_bone->index);
    const int32_t head_limb = limb_of_bone(head_bone->index);
    // Both stay null when the bone has no segment, as with an empty queue; the saved transforms
    // then keep their earlier values.
    body_body = body_limb >= 0 ? limbs.at(uint32_t(body_limb))->body : nullptr;
    head_body = head_limb >= 0 ? limbs.at(uint32_t(head_limb))->body : nullptr;
    if (body_body != nullptr)
        body_transform = body_body->transform;
    if (head_body != nullptr)
        head_transform = head_body->transform;
    return body_body;
}

int32_t kraken_limb_set::limb_of_bone(int32_t bone) const
{
    for (uint32_t i = 0; i < limbs.size(); ++i)
        if (limbs.at(i)->bone_index == bone)
            return int32_t(i);
    return -1;
}

mm_physics_scene_object_capsule* kraken_limb_set::create_segment(mm_physics_scene& physics,
                                                                 const c_anim_rig::bone& bone, const mm_mat4_f64& at,
                                                                 bool client_root, physics_user_record* user)
{
    const float mass = ragdoll_bone_weight(bone);
    // The radius has a floor of 0.125, since update_water divides by the capsule's radius. The
    // capsule is created from a position alone, so its rotation arrives with the set_transform
    // that follows.
    mm_physics_scene_object_capsule* capsule = physics.create_capsule(
        math_mat4_f64_translation(at), std::max(0.125f, bone.capsule_radius), bone.capsule_height, mass,
        client_root ? 128u : 0u, client_root ? 32u : 0u, client_root, false, physics_axis_y);
    capsule->user_data = user;
    physics.set_transform(capsule, at);
    if (client_root)
        physics.set_transform_kinematic(capsule, at);
    physics.set_damping(capsule, 0.1f, 0.95f);
    physics.set_deactivation_time(capsule, 0.8f);
    physics.set_sleeping_thresholds(capsule, 1.6f, 2.5f);
    return capsule;
}

void kraken_limb_set::create_root_body(mm_physics_scene& physics, c_anim_rig& rig, physics_user_record* user,
                                       const mm_mat4_f64& mesh_transform)
{
    destroy_bodies(physics);
    const uint32_t bone_count = std::min(rig.bones.count, kraken_max_bones);
    if (bone_count == 0 || !rig.bones.at(0)->has_capsule)
        return;
    std::unique_ptr<mm_mat4[]> local(new mm_mat4[bone_count]);
    std::unique_ptr<mm_mat4[]> skin(new mm_mat4[bone_count]);
    std::unique_ptr<mm_mat4[]> model(new mm_mat4[bone_count]);
    rig.evaluate_blend(0.0f, 0, 0, 0, 0, local.get(), bone_count);
    uint32_t posed = 0;
    rig.compute_skinning_matrices(local.get(), skin.get(), model.get(), posed, bone_count);

    kraken_limb root;
    root.bone_index = 0;
    const mm_mat4_f64 at =
        kraken_without_scale(math_mat4_f64_mul(mesh_transform, math_mat4_f64_from_mat4(model[0])));
    root.body = create_segment(physics, *rig.bones.at(0), at, !network_is_server(), user);
    limbs.push_back(root);
    create_child_bodies(physics, rig, user, mesh_transform, model.get(), std::min(posed, bone_count), 0, 0, 0);
}

void kraken_limb_set::create_child_bodies(mm_physics_scene& physics, const c_anim_rig& rig,
                                          physics_user_record* user, const mm_mat4_f64& mesh_transform,
                                          const mm_mat4* model, uint32_t bone_count, uint32_t bone,
                                          int32_t parent_limb, uint32_t depth)
{
    if (depth >= kraken_max_depth)
        return;
    const c_anim_rig::bone& b = *rig.bones.at(bone);
    for (uint32_t k = 0; k < b.children.count; ++k)
    {
        const uint32_t c = *b.children.at(k);
        // A skipped bone takes its whole subtree with it, since the recursion runs just for bones
        // that got a segment. The bound also keeps model[c] inside the matrices that were
        // computed.
        if (c >= bone_count || !rig.bones.at(c)->has_capsule)
            continue;
        const c_anim_rig::bone& child = *rig.bones.at(c);
        mm_physics_scene_object* parent_body = limbs.at(uint32_t(parent_limb))->body;
        const mm_mat4_f64 at =
            kraken_without_scale(math_mat4_f64_mul(mesh_transform, math_mat4_f64_from_mat4(model[c])));

        kraken_limb limb;
        limb.bone_index = int32_t(c);
        limb.parent_body = parent_body;
        limb.body = create_segment(physics, child, at, false, user);
        // The child's pose as seen from the parent, with an identity frame on the child's side:
        // both frames meet at the child's origin, so the joint starts without strain.
        const mm_mat4_f64 frame_a = math_mat4_f64_mul(math_mat4_f64_inverse(parent_body->transform), at);
        limb.joint = physics.create_constraint_cone_twist(parent_body, limb.body, frame_a, mm_mat4_f64{});
        physics.set_constraint_cone_twist_limits(limb.joint, child.swing_limit, child.swing_limit,
                                                 2.0f * child.twist_limit, 0.6f, 0.2f);
        physics.set_constraint_cone_twist_damping(limb.joint, 1.0f);
        // Joined capsules can overlap around the joint, and contacts between them would work
        // against it.
        physics.set_ignore_collision_check(limb.body, parent_body, true);
        limb.rest_rotation = math_mat3_from_mat4_f64(frame_a);

        // Read before push_back, so it is the position the new segment will get; the leg table,
        // the parent's link and the recursion all rely on it.
        const int32_t index = int32_t(limbs.size());
        for (uint32_t leg = 0; leg < leg_count; ++leg)
            if (leg_bones[leg] != nullptr && leg_bones[leg]->index == int32_t(c))
                leg_first_limb[leg] = index;
        kraken_limb& parent = *limbs.at(uint32_t(parent_limb));
        // The first child wins: at a fork the later children get bodies and joints, but a walk
        // along child_limb passes them by.
        if (parent.child_limb < 0)
            parent.child_limb = index;
        limbs.push_back(limb);
        create_child_bodies(physics, rig, user, mesh_transform, model, bone_count, c, index, depth + 1);
    }
}

void kraken_limb_set::destroy_bodies(mm_physics_scene& physics)
{
    ragdoll_destroy_entries(physics, limbs);
    // These point at bodies that are now gone, and steer_legs would read through them; a first
    // index of -1 makes it skip the leg.
    head_body = nullptr;
    body_body = nullptr;
    for (int32_t& first : leg_first_limb)
        first = -1;
}

void kraken_limb_set::clear()
{
    limbs.clear();
    debug_lines.clear();
}

void kraken_limb_set::push_leg(mm_physics_scene& physics, const kraken_limb& limb, const mm_vec3& force)
{
    // The push lands 5 units down the segment's own Y axis, turned into world space, so it can
    // swing the segment as well as move it.
    const mm_vec3_f64 at = math_mat4_f64_rotate_vec3(limb.body->transform, {0.0, -5.0, 0.0});
    physics.apply_impulse(limb.body, force, kraken_to_f32(at), true);
    force_sum = {force_sum.x + force.x, force_sum.y + force.y, force_sum.z + force.z};
    const mm_vec3_f64& p = math_mat4_f64_translation(limb.body->transform);
    debug_lines.push_back(
        {p, {p.x + double(force.x) * 0.001, p.y + double(force.y) * 0.001, p.z + double(force.z) * 0.001}});
}

void kraken_limb_set::steer_legs(mm_physics_scene& physics, uint32_t tick, const mm_vec3_f64& target)
{
    force_sum = {0.0f, 0.0f, 0.0f};
    debug_lines.clear();
    if (head_body != nullptr)
        head_transform = head_body->transform;
    if (body_body != nullptr)
        body_transform = body_body->transform;
    // One turn takes 600 ticks and then starts again at 0: tick 150 and tick 750 both give a
    // quarter turn, about 1.57.
    const float theta = float(tick % 600) / 600.0f * kraken_two_pi;
    sway = std::sin(theta + 0.4f * std::sin(theta));
    for (uint32_t leg = 0; leg < leg_count; ++leg)
    {
        const int32_t first = leg_first_limb[leg];
        if (first < 0 || uint32_t(first) >= limbs.size())
            continue;
        // In mode 0 the legs get no push for the first part of the turn: theta passes 4.0 at tick
        // 382 of 600, so the push runs from there to tick 599.
        if (mode == 0 && theta > 4.0f && theta < kraken_two_pi)
            wave_leg(physics, uint32_t(first), theta);
        else if (mode == 1)
            curl_leg(physics, uint32_t(first));
        else if (mode == 2)
            reach_leg(physics, uint32_t(first), target);
    }
}

void kraken_limb_set::wave_leg(mm_physics_scene& physics, uint32_t limb, float theta)
{
    const kraken_limb& segment = *limbs.at(limb);
    // The push runs from this point on the body's Y axis out to the segment. Past theta 5.5, at
    // tick 526 of the turn, the point jumps from 2.5 to 7.5 up the axis, which tilts the push
    // further down.
    const mm_vec3_f64 goal = math_mat4_f64_transform_point(body_transform, {0.0, theta > 5.5f ? 7.5 : 2.5, 0.0});
    const mm_vec3 dir = kraken_unit(kraken_sub(math_mat4_f64_translation(segment.body->transform), goal));
    push_leg(physics, segment, {dir.x * leg_force, dir.y * leg_force, dir.z * leg_force});
}

void kraken_limb_set::curl_leg(mm_physics_scene& physics, uint32_t limb)
{
    const mm_vec3_f64 axis = math_mat4_f64_rotate_vec3(body_transform, {0.0, -1.0, 0.0});
    const mm_vec3_f64 origin = math_mat4_f64_transform_point(body_transform, {0.0, -5.0, 0.0});
    int32_t at = int32_t(limb);
    for (int k = 0; k < 3 && at >= 0 && uint32_t(at) < limbs.size(); ++k)
    {
        const kraken_limb& segment = *limbs.at(uint32_t(at));
        // Acts as a spring towards the plane through origin across the body's Y axis. A segment 2
        // units past it along axis gets -2 * 0.1 * 15000 = -3000, which is back towards the plane.
        const double pull =
            -kraken_dot(kraken_sub(math_mat4_f64_translation(segment.body->transform), origin), axis) * 0.1 *
            double(leg_force);
        push_leg(physics, segment, kraken_to_f32({axis.x * pull, axis.y * pull, axis.z * pull}));
        at = segment.child_limb;
    }
}

void kraken_limb_set::reach_leg(mm_physics_scene& physics, uint32_t limb, const mm_vec3_f64& target)
{
    const mm_vec3_f64 deep = math_mat4_f64_transform_point(body_transform, {0.0, -200.0, 0.0});
    const mm_vec3_f64 top = math_mat4_f64_transform_point(body_transform, {0.0, 5.0, 0.0});
    const mm_vec3_f64 up = math_mat4_f64_rotate_vec3(body_transform, {0.0, 1.0, 0.0});
    int32_t at = int32_t(limb);
    // The chain is followed at most once per segment, so a damaged link cannot loop.
    for (uint32_t k = 0; at >= 0 && uint32_t(at) < limbs.size() && k < limbs.size(); ++k)
    {
        const kraken_limb& segment = *limbs.at(uint32_t(at));
        const mm_vec3_f64& p = math_mat4_f64_translation(segment.body->transform);
        mm_vec3 force;
        // Segments below a plane 5 units up the body's Y axis are sent towards a point 200 units
        // down that axis; the others go for the target.
        if (kraken_dot(kraken_sub(p, top), up) < 0.0)
        {
            const mm_vec3 dir = kraken_unit(kraken_sub(deep, p));
            // The force fades along the leg: 4500 at the first segment, 2250 at k = 6 and nothing
            // from k = 12.
            const float scale = leg_force * (1.0f - std::clamp(float(k) / 12.0f, 0.0f, 1.0f)) * 0.3f;
            force = {dir.x * scale, dir.y * scale, dir.z * scale};
        }
        else
        {
            const mm_vec3_f64 w = kraken_sub(target, p);
            const mm_vec3_f64 x = math_mat4_f64_rotate_vec3(segment.body->transform, {0.0, 1.0, 0.0});
            const double along = kraken_dot(w, x);
            // This is the part of the way to the target that lies across the segment's Y axis, so
            // near the target the segment is swung round instead of pushed along its length.
            mm_vec3_f64 aim = kraken_sub({target.x - x.x * along, target.y - x.y * along, target.z - x.z * along}, p);
            // Blends from that sideways aim to the straight line: within 10 units it is all
            // sideways, at 30 half and half, from 50 on straight.
            const double reach =
                std::clamp((std::sqrt(kraken_dot(w, w)) - 10.0) / 40.0, 0.0, 1.0);
            aim = {aim.x + (w.x - aim.x) * reach, aim.y + (w.y - aim.y) * reach, aim.z + (w.z - aim.z) * reach};
            const mm_vec3 dir = kraken_unit(aim);
            // Fades faster than in the other branch: 2250 at k = 4 and zero from k = 8.
            const float scale = leg_force * (1.0f - std::clamp(float(k) * 0.125f, 0.0f, 1.0f)) * 0.3f;
            force = {dir.x * scale, dir.y * scale, dir.z * scale};
        }
        push_leg(physics, segment, force);
        at = segment.child_limb;
    }
}

void kraken_limb_set::update_water(mm_physics_scene& physics, const c_scene_ocean* ocean, c_foam_trail& foam_trail,
                                   c_foam_particles& foam_particles, bool alive)
{
    std::vector<mm_vec3_f64> trail_points;
    std::vector<mm_vec3_f64> droplet_points;
    float head_vertical = 0.0f;
    const float lift = alive ? 0.15f : 0.05f;
    for (kraken_limb& limb : limbs)
    {
        mm_physics_scene_object_capsule* capsule = limb.body;
        if (capsule == nullptr)
            continue;
        const float r = capsule->radius;
        const float length = capsule->height;
        const mm_vec3 v = capsule->linear_velocity;
        const mm_vec3_f64& centre = math_mat4_f64_translation(capsule->transform);
        if (head_body == capsule)
            head_vertical = v.y;
        const mm_vec3_f64 p{centre.x, centre.y + 0.25, centre.z};
        mm_vec3 w{0.0f, 0.0f, 0.0f};
        // Without an ocean the surface is put far below, so all the fractions that follow come out
        // as 0: no water force and the lowest damping.
        const double height = ocean != nullptr ? double(ocean->get_surface_height_and_velocity(p, w)) : -1.0e9;
        const float d = float(p.y - height);
        // d is the height above the surface, and the three ramps rise from 0 to 1 as it falls.
        // With r = 1, b runs from d = 1 to -1, l from 0.5 to -0.5 and a from 1.8 to 0.2, so
        // damping sets in before the water force.
        const float b = std::clamp((d - r) / (-2.0f * r), 0.0f, 1.0f);
        const float a = std::clamp((d - 1.0f - 0.8f * r) / (-1.6f * r), 0.0f, 1.0f);
        const float l = std::clamp((d - 0.5f * r) / (-r), 0.0f, 1.0f);
        limb.submersion = l;
        // The water's own motion weakens with depth: full at the surface, half at 5 units under
        // and none from 10, where the drag works towards rest.
        const float fade = std::clamp(1.0f - float(height - p.y) / 10.0f, 0.0f, 1.0f) * l;
        w = {w.x * fade, w.y * fade, w.z * fade};
        // Drives the segment's velocity towards the water's and adds a lift in proportion to its
        // mass, three times as strong while alive.
        physics.apply_impulse(capsule,
                              {l * (w.x - v.x) * 60.0f, (l * (w.y - v.y) + l * capsule->mass * lift) * 60.0f,
                               l * (w.z - v.z) * 60.0f},
                              {0.0f, 0.0f, 0.0f}, true);
        physics.set_damping(capsule, 0.7f * a + 0.05f, 0.93f * a + 0.05f);
        if (!(b > 0.0f && b < 1.0f) || ocean == nullptr)
            continue;
        // Peaks at 1 when half under and falls to 0 at either end: b = 0.25 gives 0.5 and so 8 of
        // the at most 16 points.
        const float big = 1.0f - 2.0f * std::fabs(b - 0.5f);
        const uint32_t n = uint32_t(16.0f * big);
        const float stretch = (0.5f * length + r) / r;
        for (uint32_t i = 0; i < n; ++i)
        {
            const float angle = float(mm_rand() & 0x7FFF) / 32767.0f * kraken_two_pi;
            const mm_vec3_f64 local{0.0, double(r * big * std::cos(angle) * stretch), double(r * big * std::sin(angle))};
            const mm_vec3_f64 point = math_mat4_f64_transform_point(capsule->transform, local);
            trail_points.push_back({point.x, ocean->get_surface_height(point), point.z});
            const mm_vec3 offset = kraken_to_f32(kraken_sub(point, centre));
            // Droplets start just where that point of the capsule moves down faster than 1.
            if (capsule->get_velocity_at_point(offset).y < -1.0f)
                droplet_points.push_back(point);
        }
    }
    foam_trail.update(trail_points);
    foam_particles.update_from_points(-10.0f * head_vertical, droplet_points);
}
