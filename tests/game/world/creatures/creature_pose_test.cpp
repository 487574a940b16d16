/*
 * Checks how a creature's state becomes bone matrices, using one fixture for a zombie and one for
 * a dog. Each fixture loads the rig held in the shared creature type table and releases its
 * geometry at the end. Poses are evaluated into 64-entry arrays and compared bone by bone with a
 * pose taken under other conditions, such as looking, dragging or playing other clips. The
 * skinning tests compare the head and jaw matrices kept on the creature with the skinning array
 * filled by the same call.
 */
#include "game/world/creatures/c_scene_object_creature.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace
{

// A zombie on the generated survivor body, whose skeleton its row's rig shares.
struct pose142_zombie
{
    c_resource_manager_deferred queue;
    mm_file_system files;
    c_scene_object_creature zombie;

    explicit pose142_zombie(float scale)
    {
        // The rig belongs to the type table, not to this object. It is loaded before init_runtime,
        // after which the tests read the bone references.
        creature_types_get(64)->rig.load_file(queue, files, mm_string("meshes/survivor_male.anim"));
        zombie.construct(nullptr, math_mat4_f64_make_identity(), 64, scale, 21);
        zombie.init_runtime();
    }
    // The table's rig outlives the fixture, so its geometry is released here, while queue and
    // files still exist: members are destroyed only after this body has run.
    ~pose142_zombie() { creature_types_get(64)->rig.release_geometry(); }

    bool pose142_same(const mm_mat4& a, const mm_mat4& b) const
    {
        // Exact comparison without a tolerance: a bone that nothing turned goes through the same
        // arithmetic twice and must give the same floats.
        for (int i = 0; i < 16; ++i)
            if (a.m[i] != b.m[i])
                return false;
        return true;
    }
};

} // namespace

TEST(creature_pose, the_look_turns_neck_and_head_and_a_missing_neck_leaves_the_head_alone_turning)
{
    pose142_zombie rig(1.0f);
    c_scene_object_creature& zombie = rig.zombie;
    ASSERT_TRUE(creature_types_get(64)->rig.is_loaded);
    // A reference can exist and still have index 0, which stands for a bone the rig lacks, so both
    // pointer and index are checked before use.
    ASSERT_NE(zombie.head_bone, nullptr);
    ASSERT_NE(zombie.neck_bone, nullptr);
    ASSERT_GT(zombie.head_bone->index, 0);
    ASSERT_GT(zombie.neck_bone->index, 0);
    const uint32_t head = uint32_t(zombie.head_bone->index);
    const uint32_t neck = uint32_t(zombie.neck_bone->index);
    mm_mat4 still[64];
    const uint32_t count = zombie.evaluate_pose(still, 64);
    ASSERT_GT(count, head);

    zombie.head_look_active = true;
    zombie.head_look_yaw = 1.0f;
    zombie.head_look_pitch = 0.5f;
    mm_mat4 turned[64];
    zombie.evaluate_pose(turned, 64);
    EXPECT_FALSE(rig.pose142_same(still[neck], turned[neck]));
    EXPECT_FALSE(rig.pose142_same(still[head], turned[head]));

    // Without a neck reference only the head turns.
    c_anim_rig::bone_ref* kept_neck = zombie.neck_bone;
    zombie.neck_bone = nullptr;
    mm_mat4 head_only[64];
    zombie.evaluate_pose(head_only, 64);
    zombie.neck_bone = kept_neck;
    EXPECT_TRUE(rig.pose142_same(still[neck], head_only[neck]));
    EXPECT_FALSE(rig.pose142_same(still[head], head_only[head]));
}

TEST(creature_pose, a_rig_without_a_jaw_keeps_its_jaw_pose_while_dragging)
{
    pose142_zombie rig(1.0f);
    c_scene_object_creature& zombie = rig.zombie;
    ASSERT_TRUE(creature_types_get(64)->rig.is_loaded);
    if (zombie.jaw_bone != nullptr)
    {
        EXPECT_EQ(zombie.jaw_bone->index, 0) << "the survivor body has no jaw";
    }
    mm_mat4 free_pose[64];
    const uint32_t count = zombie.evaluate_pose(free_pose, 64);
    // Only its address matters: construct is not called on it, and the pointer to it is cleared
    // before it goes out of scope.
    c_scene_object_creature victim;
    zombie.dragged_object = &victim;
    mm_mat4 dragging[64];
    zombie.evaluate_pose(dragging, 64);
    zombie.dragged_object = nullptr;
    // Bone 0 is compared too, so a jaw reference with index 0 that was taken for a real bone would
    // show up here.
    for (uint32_t i = 0; i < count; ++i)
        EXPECT_TRUE(rig.pose142_same(free_pose[i], dragging[i])) << i;
}

TEST(creature_pose, skinning_leaves_head_and_jaw_matrices_with_translations_scaled_by_size)
{
    pose142_zombie rig(2.0f);
    c_scene_object_creature& zombie = rig.zombie;
    ASSERT_TRUE(creature_types_get(64)->rig.is_loaded);
    // A turned head, so that its skinning matrix moves it.
    zombie.head_look_active = true;
    zombie.head_look_yaw = 1.0f;
    mm_mat4 skin[64];
    const uint32_t count = zombie.compute_skinning(skin, 64);
    const uint32_t head = uint32_t(zombie.head_bone->index);
    ASSERT_GT(count, head);
    const mm_vec3& raw = math_mat4_translation(skin[head]);
    const mm_vec3& scaled = math_mat4_translation(zombie.head_matrix);
    EXPECT_FLOAT_EQ(scaled.x, raw.x * zombie.size);
    EXPECT_FLOAT_EQ(scaled.y, raw.y * zombie.size);
    EXPECT_FLOAT_EQ(scaled.z, raw.z * zombie.size);
    // Elements 0 to 11 hold the axes and stay as they are; only the translation after them is
    // multiplied. With a size of 2, a raw x of 0.1 becomes 0.2.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(zombie.head_matrix.m[i], skin[head].m[i]) << i;
}

namespace
{

// A Labrador on its generated rig, which has a real jaw under a head that sits ahead of the
// body, so that turning the head moves its skinning matrix's translation.
struct pose142_dog
{
    c_resource_manager_deferred queue;
    mm_file_system files;
    c_scene_object_creature dog;

    explicit pose142_dog(float scale)
    {
        creature_types_get(28)->rig.load_file(queue, files, creature_types_get(28)->mesh);
        dog.construct(nullptr, math_mat4_f64_make_identity(), 28, scale, 22);
        dog.init_runtime();
    }
    ~pose142_dog() { creature_types_get(28)->rig.release_geometry(); }
};

} // namespace

TEST(creature_pose, a_real_jaw_is_held_shut_only_while_something_is_dragged)
{
    pose142_dog rig(1.0f);
    c_scene_object_creature& dog = rig.dog;
    ASSERT_TRUE(creature_types_get(28)->rig.is_loaded);
    ASSERT_NE(dog.jaw_bone, nullptr);
    ASSERT_GT(dog.jaw_bone->index, 0);
    const uint32_t jaw = uint32_t(dog.jaw_bone->index);
    // An open jaw: turned down about its side axis, where the rig puts it.
    mm_mat4 local[64];
    // apply_pose_turns is called directly, without evaluate_pose filling the array first, so each
    // entry needs a defined value.
    for (mm_mat4& m : local)
        m = math_mat4_make_identity();
    math_mat4_set_euler(local[jaw], 0.4f, 0.0f, 0.0f);
    math_mat4_translation(local[jaw]) = {0.0f, -0.1f, -0.2f};
    // A copy, because apply_pose_turns edits the array in place.
    const mm_mat4 open = local[jaw];

    dog.apply_pose_turns(local, 64);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(local[jaw].m[i], open.m[i]) << i;

    c_scene_object_creature victim;
    dog.dragged_object = &victim;
    dog.apply_pose_turns(local, 64);
    dog.dragged_object = nullptr;
    const mm_mat4 shut = math_mat4_make_identity();
    // Shutting replaces the 0.4 turn with identity axes but keeps the offset, so the jaw stays at
    // y -0.1 and z -0.2 instead of jumping to its parent's origin.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(local[jaw].m[i], shut.m[i]) << i;
    EXPECT_EQ(math_mat4_translation(local[jaw]).y, -0.1f);
    EXPECT_EQ(math_mat4_translation(local[jaw]).z, -0.2f);
}

TEST(creature_pose, skinning_scales_the_moved_head_and_jaw_translations_by_size)
{
    pose142_dog rig(2.0f);
    c_scene_object_creature& dog = rig.dog;
    ASSERT_TRUE(creature_types_get(28)->rig.is_loaded);
    // At a size of 1 the raw and scaled translations would be equal, and missing scaling would go
    // unnoticed.
    ASSERT_GT(dog.size, 1.5f);
    dog.head_look_active = true;
    dog.head_look_yaw = 1.0f;
    dog.head_look_pitch = 0.5f;
    mm_mat4 skin[64];
    const uint32_t count = dog.compute_skinning(skin, 64);
    for (const auto& [bone, scaled] : {std::pair{dog.head_bone, &dog.head_matrix}, {dog.jaw_bone, &dog.jaw_matrix}})
    {
        ASSERT_GT(bone->index, 0);
        ASSERT_GT(count, uint32_t(bone->index));
        const mm_vec3& raw = math_mat4_translation(skin[bone->index]);
        // The turn about a joint ahead of the origin moves the bone: a translation to scale.
        ASSERT_GT(std::fabs(raw.x) + std::fabs(raw.y) + std::fabs(raw.z), 0.01f);
        const mm_vec3& t = math_mat4_translation(*scaled);
        EXPECT_FLOAT_EQ(t.x, raw.x * dog.size);
        EXPECT_FLOAT_EQ(t.y, raw.y * dog.size);
        EXPECT_FLOAT_EQ(t.z, raw.z * dog.size);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(scaled->m[i], skin[bone->index].m[i]) << i;
    }
}

// The rest pose is state 0's clip at its start, whatever the states play and the look does.
TEST(creature_pose, the_rest_pose_ignores_the_playing_clips_and_the_look)
{
    pose142_dog rig(1.0f);
    c_scene_object_creature& dog = rig.dog;
    ASSERT_TRUE(creature_types_get(28)->rig.is_loaded);
    mm_mat4 rest[64];
    const uint32_t count = dog.evaluate_rest_pose(rest, 64);
    ASSERT_GT(count, uint32_t(dog.head_bone->index));

    dog.anim.current = creature_anim_run;
    dog.anim.previous = creature_anim_walk;
    dog.anim.states[creature_anim_run].time = 20000;
    dog.anim.states[creature_anim_walk].time = 40000;
    dog.anim.blend = 0.5f;
    dog.head_look_active = true;
    dog.head_look_yaw = 1.0f;
    mm_mat4 moving[64];
    // Runs between the two rest evaluations, so that anything it leaves behind on the creature
    // would show in the second.
    dog.evaluate_pose(moving, 64);
    mm_mat4 still[64];
    EXPECT_EQ(dog.evaluate_rest_pose(still, 64), count);
    bool differs = false;
    for (uint32_t b = 0; b < count; ++b)
        for (int i = 0; i < 16; ++i)
        {
            EXPECT_NEAR(still[b].m[i], rest[b].m[i], 1e-5f) << b;
            // One differing element is enough. Without it the match above would prove little, as
            // the clips and the look might not have changed the pose at all.
            differs = differs || moving[b].m[i] != rest[b].m[i];
        }
    EXPECT_TRUE(differs) << "the running, looking pose is another";
}
