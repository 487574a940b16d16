/*
 * Builds ragdolls from a three-bone fixture rig inside a real physics scene and checks the capsule
 * bodies that come out. One test builds the same rig at scale one and scale two and compares the
 * bodies pair by pair, so most expectations are ratios and not absolute sizes. The other rebuilds
 * an existing ragdoll from a rig without capsules and expects the first bodies to stay. Both tests
 * destroy the bodies through the scene they were built in, before that scene goes out of scope.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/characters/animation/c_ragdoll.h"
#include "support/anim_rig_fixture.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

namespace
{

// The fixture chain (capsules on "root" and "lower", none on "upper") at its bind pose.
struct creature_ragdoll_rig
{
    // Declared before the rig, so it is destroyed after it; the destructor body releases the
    // geometry while both members still exist.
    c_resource_manager_deferred queue;
    c_anim_rig rig;
    mm_mat4 model[3];
    uint32_t count = 0;

    creature_ragdoll_rig()
    {
        anim_rig_file file;
        anim_fixture_chain(file);
        rig.load_from_buffer(queue, anim_fixture_bytes(file));
        mm_mat4 local[3], skin[3];
        rig.evaluate_blend(0.0f, -1, -1, 0, 0, local, 3);
        // Needs the local matrices from the blend above. Only model and count are kept for the
        // ragdoll; the skinning matrices are a by-product here.
        rig.compute_skinning_matrices(local, skin, model, count, 3);
    }
    ~creature_ragdoll_rig() { rig.release_geometry(); }
};

TEST(creature_ragdoll, scale_two_doubles_sizes_and_spread_and_makes_bodies_eight_times_heavier)
{
    world_scene scene;
    creature_ragdoll_rig fixture;
    ASSERT_EQ(fixture.count, 3u);
    int user = 0;
    c_ragdoll small, large;
    small.build(scene, {0, 0, 0}, &user, c_ragdoll::creature_group, c_ragdoll::creature_mask, fixture.rig,
                fixture.model, fixture.count, mm_mat4_f64{}, {0, 0, 0}, 3.0f, 1.0f);
    large.build(scene, {0, 0, 0}, &user, c_ragdoll::creature_group, c_ragdoll::creature_mask, fixture.rig,
                fixture.model, fixture.count, mm_mat4_f64{}, {0, 0, 0}, 3.0f, 2.0f);
    ASSERT_EQ(small.entries.size(), 2u);
    ASSERT_EQ(large.entries.size(), 2u);
    EXPECT_EQ(large.entries.get(1).parent, 0);
    // Bone 1 has no capsule and gets no entry, so entry indices and bone indices differ: entry 1
    // stands for bone 2, and its parent link reaches over the gap to 0.
    EXPECT_EQ(large.entries.get(1).bone, 2u);
    for (uint32_t i = 0; i < 2; ++i)
    {
        const mm_physics_scene_object_capsule& a = *small.entries.get(i).body;
        const mm_physics_scene_object_capsule& b = *large.entries.get(i).body;
        EXPECT_FLOAT_EQ(b.height, 2.0f * a.height);
        // Mass follows volume: doubling all lengths gives 2 x 2 x 2 = 8.
        EXPECT_FLOAT_EQ(b.mass, 8.0f * a.mass);
        EXPECT_EQ(b.collision_group, 1088u);
        // The mask is the complement of the group: 1088 is 0x440, and 0xFFFFFBBF has every bit set
        // but those two.
        EXPECT_EQ(b.collision_mask, 0xFFFFFBBFu);
        EXPECT_EQ(b.get_user_data(), &user);
        const mm_vec3_f64 pa = math_mat4_f64_translation(a.get_transform());
        const mm_vec3_f64 pb = math_mat4_f64_translation(b.get_transform());
        EXPECT_NEAR(pb.x, 2.0 * pa.x, 1e-5);
        EXPECT_NEAR(pb.y, 2.0 * pa.y, 1e-5);
        EXPECT_NEAR(pb.z, 2.0 * pa.z, 1e-5);
    }
    // The root's 0.2 m radius doubles; the thin bone stays at the 0.125 m floor.
    EXPECT_FLOAT_EQ(small.entries.get(0).body->radius, 0.2f);
    EXPECT_FLOAT_EQ(large.entries.get(0).body->radius, 0.4f);
    EXPECT_FLOAT_EQ(large.entries.get(1).body->radius, 0.125f);
    // Mass: total x (r x 1.3333 + h) x (r x 2 pi) of the root's unscaled capsule.
    EXPECT_NEAR(small.entries.get(0).body->mass, 3.0f * (0.2f * 1.3333f + 0.6f) * (0.2f * 6.2831854f), 1e-4);

    small.destroy_bodies(scene);
    large.destroy_bodies(scene);
    scene.apply_queued_events();
    EXPECT_EQ(large.active, 0);
    EXPECT_EQ(scene.cone_twist_constraints.size(), 0u);
}

TEST(creature_ragdoll, a_rig_without_hit_capsules_keeps_the_bodies_it_had)
{
    world_scene scene;
    creature_ragdoll_rig fixture;
    c_ragdoll ragdoll;
    ragdoll.build(scene, {0, 0, 0}, nullptr, 1088, 0xFFFFFBBFu, fixture.rig, fixture.model, fixture.count,
                  mm_mat4_f64{}, {0, 0, 0}, 1.0f, 1.0f);
    ASSERT_EQ(ragdoll.entries.size(), 2u);
    c_resource_manager_deferred queue;
    c_anim_rig bare;
    anim_rig_file file;
    anim_fixture_chain(file);
    // Same three bones, no capsules, so the fixture's model matrices and count still fit this rig.
    file.ragdolls.resize(0);
    bare.load_from_buffer(queue, anim_fixture_bytes(file));
    ragdoll.build(scene, {0, 0, 0}, nullptr, 1088, 0xFFFFFBBFu, bare, fixture.model, fixture.count, mm_mat4_f64{},
                  {0, 0, 0}, 1.0f, 1.0f);
    EXPECT_EQ(ragdoll.entries.size(), 2u);
    EXPECT_EQ(ragdoll.active, 1);
    ragdoll.destroy_bodies(scene);
    bare.release_geometry();
}

} // namespace
