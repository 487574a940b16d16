/*
 * Advances a creature by one tick and computes its skeleton pose. update first settles whether the
 * creature is limp, then refreshes water, velocity and ground state, and runs behaviour and
 * animation last, so these see the values of the current tick. evaluate_pose blends the two active
 * animation states into bone matrices, which update uses to start a ragdoll in the pose the
 * creature had when it died.
 */
#include "game/world/creatures/c_scene_object_creature.h"

#include "engine/physics/mm_physics_ghost_object.h"
#include "engine/physics/mm_physics_scene.h"

#include <algorithm>

namespace
{

// Sizes the stack arrays below. evaluate_pose lowers its capacity to this, so a larger rig is cut
// off rather than written past the end.
constexpr uint32_t creature_pose_capacity = 64;

} // namespace

// Returns the number of matrices written to model, 0 without a type or room. The skinning matrices
// are a by-product and are dropped.
uint32_t c_scene_object_creature::evaluate_pose(mm_mat4* model, uint32_t capacity) const
{
    if (type_info == nullptr || capacity == 0)
        return 0;
    // A type can borrow another type's rig; if that type is not found, its own is used.
    const creature_type_info* source = creature_types_get(type_info->anim_source_type);
    const c_anim_rig& rig = source != nullptr ? source->rig : type_info->rig;
    capacity = std::min(capacity, creature_pose_capacity);
    mm_mat4 local[creature_pose_capacity];
    mm_mat4 skin[creature_pose_capacity];
    const creature_anim_state& before = anim.states[anim.previous];
    const creature_anim_state& now = anim.states[anim.current];
    rig.evaluate_blend(anim.blend, before.clip, now.clip, before.time, now.time, local, capacity);
    // Has to happen on the local matrices, before they are chained into model space, so that a
    // turned bone carries its children along.
    apply_pose_turns(local, capacity);
    uint32_t count = 0;
    rig.compute_skinning_matrices(local, skin, model, count, capacity);
    return count;
}

void c_scene_object_creature::update(mm_physics_scene& physics, const creature_water_context& water)
{
    // Death makes a ragdoll unless someone holds the creature; life takes it away again.
    if (body != nullptr && wheel_front != nullptr && wheel_rear != nullptr && type_info != nullptr)
    {
        if (is_alive && ragdoll_active())
        {
            // The ragdoll goes first because set_physics_mode reads ragdoll_active to pick the
            // flags.
            ragdoll.destroy_bodies(physics);
            if (!ragdoll_active())
                set_physics_mode(physics, 0);
        }
        else if (!is_alive && !ragdoll_active() && carrier == nullptr && seat == nullptr)
        {
            mm_mat4 model[creature_pose_capacity];
            const uint32_t count = evaluate_pose(model, creature_pose_capacity);
            const creature_type_info* source = creature_types_get(type_info->anim_source_type);
            const mm_mat4_f64 world = get_world_transform();
            // The rig must be the one evaluate_pose used, or the matrices would not match its
            // bones. velocity is still the value of the previous tick here, so the limp body
            // carries on with the motion it had.
            ragdoll.build(physics, velocity, &physics_user_data, c_ragdoll::creature_group, c_ragdoll::creature_mask,
                          source != nullptr ? source->rig : type_info->rig, model, count, world,
                          math_mat4_f64_translation(world), body->mass, size);
            // Stops the wheels from rolling on under a dead creature.
            physics.set_angular_velocity(wheel_front, {0.0f, 0.0f, 0.0f});
            physics.set_angular_velocity(wheel_rear, {0.0f, 0.0f, 0.0f});
            // If no ragdoll came out of the build, the mode stays as it was and the next tick
            // tries again.
            if (ragdoll_active())
                set_physics_mode(physics, 4);
        }
    }

    // A limp creature follows its first bone, its height kept within the bone's reach.
    if (ragdoll_active() && type_info != nullptr && ragdoll.entries.size() != 0 &&
        ragdoll.entries.get(0).body != nullptr)
    {
        const mm_vec3_f64& bone = math_mat4_f64_translation(ragdoll.entries.get(0).body->get_transform());
        const double own_y = math_mat4_f64_translation(transform).y;
        const double highest = bone.y + double((type_info->leg_height + type_info->body_radius) * size);
        const double lowest = bone.y - double(type_info->body_radius * size);
        // With the bone at 1.0, a radius of 0.2 and legs of 0.3, the height is held between 0.8
        // and 1.5: an own height of 2.0 becomes 1.5, while 1.2 is kept.
        place_at(physics, {bone.x, std::max(std::min(own_y, highest), lowest), bone.z});
    }

    // Water.
    update_water(physics, water);

    // Velocities.
    velocity_previous = velocity;
    if (body != nullptr)
        velocity = body->linear_velocity;

    // Ground and what the creature stands on.
    on_ground = ground_sensor != nullptr && ground_sensor->contacts.size() != 0;
    // Reset each tick, so stepping off something leaves zeros and not the last object.
    standing_on_ids[0] = standing_on_ids[1] = standing_on_ids[2] = 0;
    standing_on_local_position = {0.0f, 0.0f, 0.0f};
    mm_physics_scene_object* under = nullptr;
    if (ground_sensor != nullptr && ground_sensor->get_first_overlap(under) && under->get_user_data() != nullptr)
    {
        // The cast relies on user_data pointing at a physics_user_record, as create_physics sets
        // it.
        const physics_user_record& user = *static_cast<const physics_user_record*>(under->get_user_data());
        standing_on_ids[0] = user.id;
        standing_on_ids[1] = user.index;
        // Kept in the frame of the object underfoot, so the spot stays valid while that object
        // moves or turns.
        const mm_vec3_f64 local =
            math_mat4_f64_inverse_transform_point(under->get_transform(), math_mat4_f64_translation(transform));
        standing_on_local_position = {float(local.x), float(local.y), float(local.z)};
    }

    // Calls: a call in progress follows the creature and is let go once played to its end.
    if (c_audio_positional_sound* call = call_sound.get(); call != nullptr)
    {
        const mm_vec3_f64& at = math_mat4_f64_translation(transform);
        call->position[0] = at.x;
        call->position[1] = at.y;
        call->position[2] = at.z;
        if (call->played_to_end())
        {
            call_sound.remove_and_release();
            call_sound_source = nullptr;
        }
    }
    // Counted in ticks, and for dead creatures as well.
    if (call_cooldown > 0)
        --call_cooldown;

    // Behaviour, head look and animation.
    if (is_alive)
    {
        update_behaviour(physics);
        update_head_look();
    }
    // Runs for dead creatures too, unlike behaviour and head look.
    update_animation();
}
