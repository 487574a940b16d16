#include "game/world/creatures/c_scene_object_creature.h"

#include "engine/foundation/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"

#include <gtest/gtest.h>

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
        creature_types_get(64)->rig.load_file(queue, files, mm_string("meshes/survivor_male.anim"));
        zombie.construct(nullptr, math_mat4_f64_make_identity(), 64, scale, 21);
        zombie.init_runtime();
    }
    ~pose142_zombie() { creature_types_get(64)->rig.release_geometry(); }

    bool pose142_same(const mm_mat4& a, const mm_mat4& b) const
    {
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
    c_scene_object_creature victim;
    zombie.dragged_object = &victim;
    mm_mat4 dragging[64];
    zombie.evaluate_pose(dragging, 64);
    zombie.dragged_object = nullptr;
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
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(zombie.head_matrix.m[i], skin[head].m[i]) << i;
}
