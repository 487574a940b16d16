/*
 * Builds a character's ragdoll from its body rig in a physics scene and checks the bodies, the
 * joints and the return to normal physics. A test loads a rig, calls create_physics and then
 * create_ragdoll, and applies the queued scene events before it reads the results. One test uses
 * the survivor's mesh file, the other two a small generated chain whose capsules they rely on.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/characters/c_scene_object_character.h"
#include "support/anim_rig_fixture.h"
#include "support/world_scene.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <gtest/gtest.h>

namespace
{

class survivor_ragdoll : public testing::Test
{
protected:
    // Declared before the character, so it outlives it: members are destroyed in reverse order.
    world_scene scene;
    c_resource_manager_deferred ragdoll_queue;
    c_scene_object_character character{nullptr, 2.0, 3.0, 8.0, 0};

    c_anim_rig& body() { return character.rigs[c_scene_object_character::rig_body]; }

    void load_fixture(anim_rig_file& file) { body().load_from_buffer(ragdoll_queue, anim_fixture_bytes(file)); }

    void TearDown() override
    {
        character.release_render_resources(&ragdoll_queue, &scene);
        scene.apply_queued_events();
    }

    void expect_flags(uint32_t flags)
    {
        for (mm_physics_scene_object* b : {static_cast<mm_physics_scene_object*>(character.capsule),
                                           static_cast<mm_physics_scene_object*>(character.capsule_crouched),
                                           static_cast<mm_physics_scene_object*>(character.sphere)})
            EXPECT_EQ(b->collision_flags & 6u, flags);
    }
};

TEST_F(survivor_ragdoll, the_generated_body_hangs_one_body_per_capsule_bone_on_limited_joints)
{
    mm_file_system files;
    body().load_file(ragdoll_queue, files, mm_string("meshes/survivor_male.anim"));
    ASSERT_TRUE(body().is_loaded);
    character.create_physics(scene, false);
    scene.apply_queued_events();
    character.create_ragdoll(scene);
    scene.apply_queued_events();

    uint32_t capsule_bones = 0;
    for (uint32_t i = 0; i < body().bones.count && i < 32; ++i)
        capsule_bones += body().bones.at(i)->has_capsule ? 1 : 0;
    // More than one, or the joint loop below would pass without checking a joint.
    ASSERT_GT(capsule_bones, 1u);
    ASSERT_EQ(character.ragdoll_bodies.size(), capsule_bones);
    // Entry 0 is the root's body, which hangs from nothing; that is why the loop below starts at
    // 1.
    EXPECT_EQ(character.ragdoll_bodies.get(0).joint, nullptr);
    EXPECT_EQ(character.ragdoll_bodies.get(0).parent_body, nullptr);
    for (mm_physics_ghost_object* ghost : character.bone_hit_ghosts)
        EXPECT_EQ(ghost, nullptr);
    expect_flags(6);
    for (uint32_t i = 1; i < character.ragdoll_bodies.size(); ++i)
    {
        const character_ragdoll_entry& entry = character.ragdoll_bodies.get(i);
        ASSERT_NE(entry.joint, nullptr);
        EXPECT_EQ(entry.body->collision_group, 1056u);
        // The mask is the complement of the group: 1056 is 0x420, and 0x420 & 0xFFFFFBDF is 0, so
        // under Bullet's usual group and mask test two of these bodies do not collide.
        EXPECT_EQ(entry.body->collision_mask, 0xFFFFFBDFu);
        EXPECT_EQ(entry.body->get_user_data(), &character.physics_user);
        const c_anim_rig::bone& bone = *body().bones.at(entry.bone);
        auto* cone = static_cast<btConeTwistConstraint*>(entry.joint->constraint);
        ASSERT_NE(cone, nullptr);
        EXPECT_NEAR(cone->getSwingSpan1(), bone.swing_limit, 1e-6);
        EXPECT_NEAR(cone->getSwingSpan2(), bone.swing_limit, 1e-6);
        // The swing limit is used as it is, the twist limit doubled: a twist_limit of 0.2 gives a
        // span of 0.4.
        EXPECT_NEAR(cone->getTwistSpan(), 2.0 * bone.twist_limit, 1e-6);
        EXPECT_NEAR(cone->getDamping(), 1.0, 1e-9);
    }

    // The per-bone hit ghosts are null while the ragdoll exists, so the count taken here has to
    // grow once destroy_ragdoll has run.
    const uint32_t ghosts_with_ragdoll = scene.ghosts.size();
    character.destroy_ragdoll(scene);
    scene.apply_queued_events();
    EXPECT_EQ(character.ragdoll_bodies.size(), 0u);
    EXPECT_EQ(scene.cone_twist_constraints.size(), 0u);
    EXPECT_GT(scene.ghosts.size(), ghosts_with_ragdoll);
    EXPECT_EQ(character.capsule->collision_flags & 6u, 0u);
    EXPECT_EQ(character.capsule_crouched->collision_flags & 6u, 4u);
    EXPECT_EQ(character.physics_dynamic, 1);
}

// create_ragdoll switches the three character bodies to flags 6 even when it builds no ragdoll
// body, so destroy_ragdoll is still needed to make the character dynamic again.
TEST_F(survivor_ragdoll, a_root_without_a_capsule_builds_nothing_and_stays_kinematic_until_destroyed)
{
    anim_rig_file file;
    anim_fixture_chain(file);
    // The root's record goes to "upper": every bone below the root has a capsule.
    file.ragdolls.at(0)->bone = 1;
    load_fixture(file);
    character.create_physics(scene, false);
    character.create_ragdoll(scene);
    scene.apply_queued_events();
    EXPECT_EQ(character.ragdoll_bodies.size(), 0u);
    expect_flags(6);
    character.destroy_ragdoll(scene);
    scene.apply_queued_events();
    EXPECT_EQ(character.physics_kinematic, 0);
    EXPECT_EQ(character.physics_dynamic, 1);
    EXPECT_EQ(character.sphere->collision_flags & 6u, 0u);
}

TEST_F(survivor_ragdoll, a_bone_without_a_capsule_hands_its_child_to_the_grandparent)
{
    anim_rig_file file;
    anim_fixture_chain(file);
    load_fixture(file);
    character.create_physics(scene, false);
    character.create_ragdoll(scene);
    scene.apply_queued_events();
    ASSERT_EQ(character.ragdoll_bodies.size(), 2u);
    const character_ragdoll_entry& lower = character.ragdoll_bodies.get(1);
    // Entries are numbered by body, not by bone: entry 1 is bone 2, since bone 1 has no capsule.
    EXPECT_EQ(lower.bone, 2u);
    EXPECT_EQ(lower.parent_body, character.ragdoll_bodies.get(0).body);
    EXPECT_EQ(lower.joint->object_a, character.ragdoll_bodies.get(0).body);
    EXPECT_EQ(lower.joint->object_b, lower.body);
}

} // namespace
