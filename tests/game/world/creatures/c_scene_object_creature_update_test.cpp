/*
 * Runs a creature with bodies, a loaded rig and a physics scene through updates, to check what
 * needs all three: turning into a ragdoll and back, moving that ragdoll, placing the call it makes
 * and holding a dragged body at the jaw. creature_update_rig sets these up and takes them down,
 * and the tests change the zombie's fields between ticks. Scene changes are queued, so
 * apply_queued_events follows creation, update and removal. The tests declare host_flag before the
 * rig, so it still holds while the rig is destroyed.
 */
#include "game/world/creatures/c_scene_object_creature.h"

#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"

#include "support/host_flag.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "support/world_scene.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <gtest/gtest.h>

namespace
{

// A zombie on its own generated rig: the survivor skeleton with a jaw.
struct creature_update_rig
{
    // Members are destroyed in reverse order, so the zombie goes before the scene that held its
    // bodies. Keep the scene declared ahead of it.
    world_scene physics;
    c_resource_manager_deferred queue;
    mm_file_system files;
    c_scene_object_creature zombie;

    creature_update_rig()
    {
        // The rig belongs to the shared table row of kind 64, not to the zombie. Loading it
        // changes state that would outlast this fixture if the destructor did not release it.
        creature_types_get(64)->rig.load_file(queue, files, creature_types_get(64)->mesh);
        mm_mat4_f64 at = math_mat4_f64_make_identity();
        math_mat4_f64_translation(at) = {0.0, 2.0, 0.0};
        zombie.construct(nullptr, at, 64, 1.0f, 21);
        zombie.create_physics(physics);
        zombie.init_runtime();
        physics.apply_queued_events();
    }
    // The bodies leave the scene and the queue is flushed before the shared geometry is released,
    // so that no queued work is left when the geometry goes.
    ~creature_update_rig()
    {
        zombie.destroy_physics(physics);
        physics.apply_queued_events();
        creature_types_get(64)->rig.release_geometry();
    }

    // Updates and flushes but does not step the scene. Bodies therefore do not fall between ticks,
    // and a moved bone is the work of the creature's own code.
    void creature_update_tick()
    {
        zombie.update(physics);
        physics.apply_queued_events();
    }

    // The index counts ragdoll entries, so it is valid only while the ragdoll is active; after a
    // revival there are none.
    mm_vec3_f64 creature_update_bone(uint32_t i) const
    {
        return math_mat4_f64_translation(zombie.ragdoll.entries.get(i).body->get_transform());
    }
};

} // namespace

TEST(c_scene_object_creature_update, a_creature_killed_while_carried_goes_limp_once_dropped_and_revives)
{
    const host_flag host(true);
    creature_update_rig rig;
    ASSERT_TRUE(creature_types_get(64)->rig.is_loaded);
    c_scene_object_creature& zombie = rig.zombie;
    c_scene_object_creature holder;
    // A carrier holds the ragdoll back although the zombie is already dead, and it plays the
    // carried pose meanwhile.
    zombie.carrier = reinterpret_cast<c_scene_object_character*>(&holder);
    zombie.is_alive = false;
    // Three ticks, so that a ragdoll starting a tick or two late would also show.
    for (int i = 0; i < 3; ++i)
        rig.creature_update_tick();
    EXPECT_FALSE(zombie.ragdoll_active());
    EXPECT_EQ(zombie.anim.current, creature_anim_picked_up);

    zombie.carrier = nullptr;
    rig.creature_update_tick();
    ASSERT_TRUE(zombie.ragdoll_active());
    EXPECT_GT(zombie.ragdoll.entries.size(), 1u);
    EXPECT_EQ(zombie.physics_mode, 4u);
    // The first bone carries the creature's own user record, so whatever meets the ragdoll can
    // still find which creature it is.
    EXPECT_EQ(zombie.ragdoll.entries.get(0).body->get_user_data(), &zombie.physics_user_data);
    EXPECT_FLOAT_EQ(zombie.body->mass, 1.0f);

    zombie.is_alive = true;
    rig.creature_update_tick();
    EXPECT_FALSE(zombie.ragdoll_active());
    EXPECT_EQ(zombie.ragdoll.entries.size(), 0u);
    // The mode is 4 while the ragdoll runs and has to return to 0 with the revival, together with
    // the mass, which drops to 1 for the ragdoll.
    EXPECT_EQ(zombie.physics_mode, 0u);
    EXPECT_FLOAT_EQ(zombie.body->mass, 20.0f * zombie.size);
}

// set_position measures the requested point against the ragdoll's first bone. A height up to the
// body radius below it, or radius plus leg height above it, and a sideways shift under a
// centimetre leave the bones alone; a larger shift moves them together. The slack lets small
// corrections pass without disturbing a body that lies still.
TEST(c_scene_object_creature_update, moving_a_ragdoll_moves_its_bones_only_beyond_the_slack)
{
    const host_flag host(true);
    creature_update_rig rig;
    c_scene_object_creature& zombie = rig.zombie;
    zombie.is_alive = false;
    rig.creature_update_tick();
    ASSERT_TRUE(zombie.ragdoll_active());
    const mm_vec3_f64 first = rig.creature_update_bone(0);
    // The last bone is the one measured, to show that the whole ragdoll moves and not just the
    // bone used for the comparison.
    const mm_vec3_f64 last = rig.creature_update_bone(zombie.ragdoll.entries.size() - 1);
    const double r = double(zombie.type_info->body_radius * zombie.size);
    const double leg = double(zombie.type_info->leg_height * zombie.size);

    struct case_row
    {
        const char* what;
        mm_vec3_f64 to;
        mm_vec3_f64 moved;
    };
    // The rows run in order on one ragdoll. The first three must leave it in place, which keeps
    // `first` valid for the fourth; a row added after that one would have to start from the
    // shifted position.
    const case_row cases[] = {
        {"inside the band below", {first.x, first.y - 0.9 * r, first.z}, {0.0, 0.0, 0.0}},
        {"inside the band above", {first.x, first.y + 0.9 * (r + leg), first.z}, {0.0, 0.0, 0.0}},
        {"under a centimetre", {first.x + 0.009, first.y, first.z}, {0.0, 0.0, 0.0}},
        {"half a metre aside", {first.x + 0.5, first.y, first.z}, {0.5, 0.0, 0.0}},
    };
    for (const case_row& c : cases)
    {
        const mm_vec3_f64 before = rig.creature_update_bone(zombie.ragdoll.entries.size() - 1);
        zombie.set_position(&rig.physics, c.to.x, c.to.y, c.to.z);
        const mm_vec3_f64 after = rig.creature_update_bone(zombie.ragdoll.entries.size() - 1);
        EXPECT_NEAR(after.x - before.x, c.moved.x, 1e-9) << c.what;
        EXPECT_NEAR(after.y - before.y, c.moved.y, 1e-9) << c.what;
        EXPECT_NEAR(after.z - before.z, c.moved.z, 1e-9) << c.what;
    }
    // Over all four rows the bone has gone 0.5 m and no further, so the ignored shifts were not
    // saved up and added later.
    EXPECT_NEAR(rig.creature_update_bone(zombie.ragdoll.entries.size() - 1).x, last.x + 0.5, 1e-9);
    // Being placed elsewhere is not motion, so the half metre must not turn into a velocity.
    EXPECT_EQ(zombie.velocity.x, 0.0f);
}

TEST(c_scene_object_creature_update, a_call_follows_the_creature_and_is_let_go_once_played)
{
    const host_flag host(true);
    creature_update_rig rig;
    c_scene_object_creature& zombie = rig.zombie;
    auto* call = new c_audio_positional_sound;
    call->length = 100;
    zombie.call_sound.sound.reset(call);
    rig.creature_update_tick();
    const mm_vec3_f64& at = math_mat4_f64_translation(zombie.transform);
    EXPECT_EQ(call->position[0], at.x);
    EXPECT_EQ(call->position[1], at.y);
    EXPECT_EQ(call->position[2], at.z);
    ASSERT_TRUE(zombie.call_sound.holds_sound());
    // A position equal to the length already counts as played to the end, so the next tick lets go
    // of the sound.
    call->play_position = 100;
    rig.creature_update_tick();
    EXPECT_FALSE(zombie.call_sound.holds_sound());
}

// What the creature drags hangs at its jaw: the jaw frame moved by the mesh offset and a
// little down and forward along the jaw.
TEST(c_scene_object_creature_update, a_dragged_body_is_held_at_the_jaw)
{
    const host_flag host(true);
    creature_update_rig rig;
    c_scene_object_creature& zombie = rig.zombie;
    mm_physics_scene_object_box* prey =
        rig.physics.create_box({1.0, 2.0, 0.0}, {0.2f, 0.2f, 0.2f}, 10.0f, 0, 0, false, true);
    rig.physics.apply_queued_events();
    // The joint starts with default frames, so the offsets checked below must come from the sync
    // and not from its creation.
    zombie.drag_joint = rig.physics.create_constraint_fixed(zombie.body, prey, mm_mat4_f64{}, mm_mat4_f64{}, true);
    rig.physics.apply_queued_events();
    zombie.jaw_matrix = math_mat4_make_identity();
    zombie.jaw_matrix.m[12] = 0.1f;
    zombie.jaw_matrix.m[13] = 0.5f;
    zombie.jaw_matrix.m[14] = -0.3f;
    // Works out the jaw frame and hands it to the joint through the scene's queue, which is why
    // the flush has to come before Bullet's joint is read.
    zombie.sync_transform_from_body(rig.physics);
    rig.physics.apply_queued_events();
    const mm_vec3& offset = zombie.type_info->mesh_offset;
    const double s = zombie.size;
    // The frames reach the physics library's joint; the record keeps those it was made with.
    auto* joint = static_cast<btGeneric6DofSpring2Constraint*>(zombie.drag_joint->constraint);
    ASSERT_NE(joint, nullptr);
    const btVector3 a = joint->getFrameOffsetA().getOrigin();
    // The jaw is unturned here, so its axes are the body's: the hold point lies 0.025 x size down
    // and 0.1 x size forward, and forward is -z.
    EXPECT_NEAR(a.x(), 0.1 + offset.x * s, 1e-6);
    EXPECT_NEAR(a.y(), 0.5 + offset.y * s - 0.025 * s, 1e-6);
    EXPECT_NEAR(a.z(), -0.3 + offset.z * s - 0.1 * s, 1e-6);
    // The prey's frame stays at its own origin, so the body hangs by its centre.
    EXPECT_EQ(joint->getFrameOffsetB().getOrigin().length(), 0.0);
    rig.physics.destroy_constraint_fixed(zombie.drag_joint);
    // Cleared because the rig's destructor still calls destroy_physics on the zombie, which must
    // not find a joint that is already gone.
    zombie.drag_joint = nullptr;
    rig.physics.destroy_box(prey);
    rig.physics.apply_queued_events();
}
