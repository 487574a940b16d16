/*
 * Queues every built rope with an identity transform for this frame and, for the previous one, a
 * transform carrying its anchor's motion. The anchor is the holding character's hand if there is a
 * holder, and otherwise a vehicle at one of the ends. The whole rope takes that one shift, so its
 * own bending adds no motion.
 */
#include "engine/foundation/math/mm_mat4.h"
#include "engine/render/c_resource_object.h"
#include "game/render/submission/scene_submission.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

namespace
{

// Packed red-lowest: (32, 32, 32), opaque.
constexpr uint32_t rope_color = 0xff202020u;
constexpr double rope_box = 16.0;
constexpr uint32_t hand_now = 3;
constexpr uint32_t hand_before = 4;

// How far the rope's anchor moved since the tick before, backwards: its vertices are in world
// space, so only their motion needs a transform.
mm_vec3_f64 anchor_motion(const c_scene& world, const c_rope& rope)
{
    if (rope.holder != nullptr)
    {
        // The result is before minus now: a hand that went from 5 to 7 on x gives -2.
        const mm_vec3& now = math_mat4_translation(rope.holder->attachment_matrices[hand_now]);
        const mm_vec3& before = math_mat4_translation(rope.holder->attachment_matrices[hand_before]);
        return {double(before.x - now.x), double(before.y - now.y), double(before.z - now.z)};
    }
    // An id of 0 means no vehicle at that end, and the second anchor is then used.
    const uint32_t vehicle = rope.anchor_a.vehicle_id != 0 ? rope.anchor_a.vehicle_id : rope.anchor_b.vehicle_id;
    const c_scene_vehicle_group* group = world.vehicles.get_vehicle(vehicle);
    // A missing group, or one not drawn before, has no earlier place to compare with, so the rope
    // counts as still.
    if (group == nullptr || group->drawn_before == 0)
        return {};
    const mm_vec3_f64& now = math_mat4_f64_translation(group->transform);
    const mm_vec3_f64& before = math_mat4_f64_translation(group->drawn_transform);
    return {before.x - now.x, before.y - now.y, before.z - now.z};
}

} // namespace

void submit_ropes(scene_submission& s)
{
    const mm_mat4_f64 identity;
    for (const c_rope* rope : s.world.ropes.active_ropes)
    {
        if (!rope->is_mesh_built || rope->geometry.empty())
            continue;
        mm_mat4_f64 previous;
        math_mat4_f64_translation(previous) = anchor_motion(s.world, *rope);
        c_render_mesh_instance& r = s.lists.add_animated_vertices_mesh(
            static_cast<const c_resource_object_geometry*>(rope->geometry.object), 0, 0, identity, previous, 1.0f,
            rope_color, 0);
        r.bounds = s.lists.to_render(scene_box_around(math_mat4_f64_translation(previous), rope_box));
    }
}
