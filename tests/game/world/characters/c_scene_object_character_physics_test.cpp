/*
 * Builds the character's capsules, foot sphere, sensors and joints in a real physics scene and
 * checks how they rest, filter contacts, switch with posture, go away again and jump. The fixture
 * loads the body rig and the animator's state table first, and each test then calls
 * create_physics. Scene changes are queued, so tests apply the events or step the scene before
 * looking at the physics world. The jump tests set the ground flag and tick counters by hand, then
 * read the outcome from the noise list, the climb counter, the foot joint and the audio pool.
 */
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/characters/attachments/c_world_vehicle_characters.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/environment/sources/world_noise_list.h"
#include "support/positional_pool_fixture.h"
#include "support/world_scene.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/ConstraintSolver/btPoint2PointConstraint.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{

// A character on the generated male body 5 m above a static floor.
class survivor_physics : public testing::Test
{
protected:
    world_scene scene;
    c_resource_manager_deferred survivor_queue;
    mm_file_system survivor_files;
    // Away from the scene's anchor box at the origin.
    c_scene_object_character character{nullptr, 6.0, 5.0, 4.0, 0};
    mm_physics_scene_object_box* floor = nullptr;
    world_noise_list noises;

    void SetUp() override
    {
        // Centre at -0.5 with a half height of 0.5 puts the top of the floor at y = 0, so heights
        // in the tests are heights above the floor. Zero mass makes it static.
        floor = scene.create_box({0.0, -0.5, 0.0}, {20.0f, 0.5f, 20.0f}, 0.0f, 0, 0, false, false);
        scene.apply_queued_events();
        character.rigs[c_scene_object_character::rig_body].load_file(survivor_queue, survivor_files,
                                                                      mm_string("meshes/survivor_male.anim"));
        // A fatal failure here skips the test body, so no test runs on an empty rig. The state
        // table below is built from the loaded rig and has to come after it.
        ASSERT_TRUE(character.rigs[c_scene_object_character::rig_body].is_loaded);
        character.animator.create_state_table(1.7f, character.rigs[c_scene_object_character::rig_body]);
    }

    void TearDown() override
    {
        // The bodies' removal passes through the scene's queue, hence the apply while the scene
        // still exists.
        character.release_render_resources(&survivor_queue, &scene);
        scene.apply_queued_events();
    }

    void steps(int count)
    {
        for (int i = 0; i < count; ++i)
            scene.step();
    }

    // The foot joint's pivot in the capsule as the physics world has it.
    mm_vec3_f64 feet_pivot() const
    {
        // Read from Bullet's own constraint, so the joint must already exist: call this only after
        // create_physics and an apply.
        const btVector3 p = static_cast<btPoint2PointConstraint*>(character.feet_joint->constraint)->getPivotInA();
        return {p.x(), p.y(), p.z()};
    }

    double capsule_height() const { return math_mat4_f64_translation(character.capsule->get_transform()).y; }

    std::vector<mm_physics_scene_object*> survivor_objects() const
    {
        // Bone slots may be empty and are skipped, but the first five are listed unchecked, so the
        // bodies must have been created.
        std::vector<mm_physics_scene_object*> out = {character.capsule, character.capsule_crouched, character.sphere,
                                                     character.body_ghost, character.feet_ghost};
        for (mm_physics_ghost_object* ghost : character.bone_hit_ghosts)
            if (ghost != nullptr)
                out.push_back(ghost);
        return out;
    }

    // On the ground and allowed to jump, as the update and the control step leave it.
    void ready_to_jump()
    {
        character.is_on_ground = true;
        // 30 is the lowest count that allows a jump; refresh_jump_allowed comes last so that it
        // works from the values just set.
        character.ticks_since_jump = 30;
        character.refresh_jump_allowed();
    }
};

TEST_F(survivor_physics, falls_onto_the_floor_and_rests_on_its_foot_sphere)
{
    // A lone sphere like the foot shows where the floor holds such a sphere (the world lets
    // resting bodies sink in a little).
    mm_physics_scene_object_sphere* lone = scene.create_sphere({-6.0, 3.0, 4.0}, 0.19f, 25.0f, 288, 159, false);
    // The lone sphere is 12 m away in x, so the two do not meet while falling.
    character.create_physics(scene, false);
    scene.apply_queued_events();
    steps(240);
    const double foot_rest = math_mat4_f64_translation(lone->get_transform()).y;
    // The tolerance is wide because of the sinking. The next check can be tight, since both
    // spheres sink alike and the 0.64 between foot and capsule centre remains.
    EXPECT_NEAR(foot_rest, 0.19, 0.06);
    EXPECT_NEAR(capsule_height() - foot_rest, 0.64, 0.005);
    scene.destroy_sphere(lone);
    const mm_vec3_f64 eye = character.get_view_position(false, false);
    EXPECT_NEAR(eye.y - capsule_height(), 0.712, 1e-4);
}

TEST_F(survivor_physics, every_body_and_sensor_carries_the_one_record_and_its_filter)
{
    character.create_physics(scene, false);
    scene.apply_queued_events();
    uint32_t hit_ghosts = 0;
    for (mm_physics_ghost_object* ghost : character.bone_hit_ghosts)
        hit_ghosts += ghost != nullptr ? 1 : 0;
    // Without this, the loops that skip empty slots could pass having checked no bone ghost at
    // all.
    EXPECT_GT(hit_ghosts, 0u);
    c_world_vehicle_characters characters;
    for (mm_physics_scene_object* object : survivor_objects())
    {
        EXPECT_EQ(object->get_user_data(), &character.physics_user);
        const vehicle_contact_owner owner = characters.find_contact_owner(*object);
        EXPECT_EQ(owner.kind, 2u);
        EXPECT_EQ(owner.character, &character.contact_record);
    }
    EXPECT_EQ(character.physics_user.kind, 2);
    for (mm_physics_scene_object* body : {static_cast<mm_physics_scene_object*>(character.capsule),
                                          static_cast<mm_physics_scene_object*>(character.capsule_crouched),
                                          static_cast<mm_physics_scene_object*>(character.sphere)})
    {
        // 288 is 256 + 32 and 159 contains neither bit, so by these filters two such bodies do not
        // collide with each other.
        EXPECT_EQ(body->collision_group, 288u);
        EXPECT_EQ(body->collision_mask, 159u);
    }
    for (mm_physics_ghost_object* ghost : {character.body_ghost, character.feet_ghost})
    {
        // Bullet gives an object its broadphase handle when it is added to the world, so this read
        // needs the apply above.
        EXPECT_EQ(ghost->ghost->getBroadphaseHandle()->m_collisionFilterGroup, 544);
        EXPECT_EQ(ghost->ghost->getBroadphaseHandle()->m_collisionFilterMask, 159);
    }
    for (mm_physics_ghost_object* ghost : character.bone_hit_ghosts)
    {
        if (ghost == nullptr)
            continue;
        EXPECT_EQ(ghost->ghost->getBroadphaseHandle()->m_collisionFilterGroup, 2080);
        EXPECT_EQ(ghost->ghost->getBroadphaseHandle()->m_collisionFilterMask, 32);
    }
    // An object that belongs to no character gives kind 0 and a null character.
    EXPECT_EQ(characters.find_contact_owner(*floor).kind, 0u);
    EXPECT_EQ(characters.find_contact_owner(*floor).character, nullptr);
}

TEST_F(survivor_physics, a_kinematic_start_keeps_every_body_still)
{
    character.create_physics(scene, true);
    scene.apply_queued_events();
    steps(60);
    // In Bullet's flags 2 is kinematic and 4 is no contact response; a kinematic start sets both,
    // and after 60 steps the capsule is still at its starting height of 5.
    for (mm_physics_scene_object* body : {static_cast<mm_physics_scene_object*>(character.capsule),
                                          static_cast<mm_physics_scene_object*>(character.capsule_crouched),
                                          static_cast<mm_physics_scene_object*>(character.sphere)})
        EXPECT_EQ(body->collision_flags & 6u, 6u);
    EXPECT_NEAR(capsule_height(), 5.0, 1e-9);
}

TEST_F(survivor_physics, the_short_capsule_collides_while_crouched_or_in_water)
{
    // Made standing, the short capsule already answers no contact: made at a spawn point it
    // starts under the ground, where contacts held it against its joint and drove the walk.
    character.create_physics(scene, false);
    scene.apply_queued_events();
    EXPECT_EQ(character.capsule->body->getCollisionFlags() & 6, 0);
    EXPECT_EQ(character.capsule_crouched->body->getCollisionFlags() & 6, 4);
    EXPECT_EQ(character.sphere->body->getCollisionFlags() & 6, 0);
    struct survivor_posture
    {
        bool crouched;
        float submersion;
        uint32_t capsule;
        uint32_t crouched_capsule;
    };
    // Exactly one capsule answers contacts in each row: the tall one when standing dry, the short
    // one when crouched or at a submersion of 0.5. The other carries flag 4, and the foot sphere
    // stays solid throughout.
    for (const survivor_posture& c : {survivor_posture{false, 0.0f, 0, 4}, survivor_posture{true, 0.0f, 4, 0},
                                      survivor_posture{false, 0.5f, 4, 0}})
    {
        character.is_crouched = c.crouched;
        character.submersion = c.submersion;
        character.apply_physics_mode_flags(scene);
        scene.apply_queued_events();
        EXPECT_EQ(character.capsule->collision_flags & 6u, c.capsule) << c.crouched << " " << c.submersion;
        EXPECT_EQ(character.capsule_crouched->collision_flags & 6u, c.crouched_capsule);
        EXPECT_EQ(character.sphere->collision_flags & 6u, 0u);
    }
}

TEST_F(survivor_physics, destroying_twice_leaves_the_scene_as_before)
{
    // Counted before the character has bodies, so the floor and the scene's own objects are part
    // of the baseline.
    const uint32_t capsules = scene.capsules.size(), spheres = scene.spheres.size(), ghosts = scene.ghosts.size();
    const uint32_t joints = scene.fixed_constraints.size() + scene.ball_socket_constraints.size();
    character.create_physics(scene, false);
    scene.apply_queued_events();
    // The body and feet ghosts account for two; more than that means bone ghosts were made as
    // well.
    EXPECT_GT(scene.ghosts.size(), ghosts + 2);
    character.destroy_physics(scene);
    // The second call comes before the queue is applied and must not remove anything twice.
    character.destroy_physics(scene);
    scene.apply_queued_events();
    EXPECT_EQ(scene.capsules.size(), capsules);
    EXPECT_EQ(scene.spheres.size(), spheres);
    EXPECT_EQ(scene.ghosts.size(), ghosts);
    EXPECT_EQ(scene.fixed_constraints.size() + scene.ball_socket_constraints.size(), joints);
    EXPECT_EQ(character.capsule, nullptr);
    EXPECT_EQ(character.feet_ghost, nullptr);
}

TEST_F(survivor_physics, a_second_jump_waits_thirty_ticks)
{
    character.create_physics(scene, false);
    scene.apply_queued_events();
    steps(240);
    ready_to_jump();
    character.try_jump(scene, noises);
    EXPECT_TRUE(character.is_jumping);
    // Each accepted jump adds one noise record, so the list's size serves as the count of jumps
    // below.
    ASSERT_EQ(noises.records.size(), 1u);
    EXPECT_EQ(noises.records.get(0).radius, 10.0f);
    EXPECT_EQ(noises.records.get(0).strength, 100.0f);
    scene.step();
    EXPECT_GT(character.sphere->linear_velocity.y, 3.0f);

    // Ticks 1 to 29 are all refused even though the character is on the ground; at 30 the second
    // jump goes through.
    for (uint32_t tick = 1; tick < 30; ++tick)
    {
        character.is_on_ground = true;
        character.ticks_since_jump = tick;
        character.refresh_jump_allowed();
        character.try_jump(scene, noises);
    }
    EXPECT_EQ(noises.records.size(), 1u);
    ready_to_jump();
    character.try_jump(scene, noises);
    EXPECT_EQ(noises.records.size(), 2u);
}

TEST_F(survivor_physics, a_jump_afloat_climbs_out_for_exactly_a_hundred_ticks)
{
    character.create_physics(scene, false);
    scene.apply_queued_events();
    character.submersion = 0.5f;
    character.is_diving = false;
    character.is_local = true;
    character.ticks_since_jump = 30;
    character.refresh_jump_allowed();
    character.try_jump(scene, noises);
    scene.apply_queued_events();
    EXPECT_EQ(character.climb_ticks, 100u);
    // The climb moves the foot pivot from 0.64 below the capsule's centre to 0.64 above it.
    EXPECT_NEAR(feet_pivot().y, 0.64, 1e-6);

    uint32_t steps_taken = 0;
    for (; steps_taken < 10; ++steps_taken)
        character.update_climb(scene);
    // A jump asked for in the middle of a climb does not restart it: after ten updates the counter
    // stays at 90.
    character.try_jump(scene, noises);
    EXPECT_EQ(character.climb_ticks, 90u);
    // The limit of 200 ends the loop should the counter stop falling; a right run takes 10 + 90 =
    // 100 updates.
    while (character.climb_ticks > 0 && steps_taken < 200)
    {
        character.update_climb(scene);
        ++steps_taken;
    }
    scene.apply_queued_events();
    EXPECT_EQ(steps_taken, 100u);
    // When the climb ends the pivot is back at its place under the capsule.
    EXPECT_NEAR(feet_pivot().x, 0.0, 1e-6);
    EXPECT_NEAR(feet_pivot().y, -0.64, 1e-6);
    EXPECT_NEAR(feet_pivot().z, 0.0, 1e-6);
}

TEST_F(survivor_physics, grunts_never_repeat_and_wait_for_the_counter)
{
    positional_pool_fixture audio;
    character.landing_player = &audio.pool;
    for (uint32_t i = 0; i < 3; ++i)
        character.jump_sounds[i] = audio.tone("survivor_grunt_" + std::to_string(i) + ".wav", 2400);
    character.create_physics(scene, false);
    // Starts from the initial last_jump, so even the first grunt has to differ from it.
    uint32_t previous = character.last_jump;
    for (int jump = 0; jump < 12; ++jump)
    {
        const uint32_t before = audio.pool.pending.size();
        ready_to_jump();
        // A counter of 6 lets the grunt play, while 5 further down does not.
        character.ticks_since_jump_sound = 6;
        character.try_jump(scene, noises);
        EXPECT_EQ(audio.pool.pending.size(), before + 1);
        EXPECT_NE(character.last_jump, previous);
        previous = character.last_jump;
    }
    const uint32_t before = audio.pool.pending.size();
    ready_to_jump();
    character.ticks_since_jump_sound = 5;
    character.try_jump(scene, noises);
    EXPECT_EQ(audio.pool.pending.size(), before);
    EXPECT_EQ(character.last_jump, previous);
    // The last jump was silent but still happened: 12 + 1 = 13 noises.
    EXPECT_EQ(noises.records.size(), 13u);
}

} // namespace
