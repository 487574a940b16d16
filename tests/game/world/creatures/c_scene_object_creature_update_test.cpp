#include "game/world/creatures/c_scene_object_creature.h"

#include "engine/physics/mm_physics_scene_object_shapes.h"

#include "support/host_flag.h"
#include "engine/foundation/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

namespace
{

// A zombie on its own generated rig: the survivor skeleton with a jaw.
struct creature_update_rig
{
    world_scene physics;
    c_resource_manager_deferred queue;
    mm_file_system files;
    c_scene_object_creature zombie;

    creature_update_rig()
    {
        creature_types_get(64)->rig.load_file(queue, files, creature_types_get(64)->mesh);
        mm_mat4_f64 at = math_mat4_f64_make_identity();
        math_mat4_f64_translation(at) = {0.0, 2.0, 0.0};
        zombie.construct(nullptr, at, 64, 1.0f, 21);
        zombie.create_physics(physics);
        zombie.init_runtime();
        physics.apply_queued_events();
    }
    ~creature_update_rig()
    {
        zombie.destroy_physics(physics);
        physics.apply_queued_events();
        creature_types_get(64)->rig.release_geometry();
    }

    void creature_update_tick()
    {
        zombie.update(physics);
        physics.apply_queued_events();
    }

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
    zombie.carrier = reinterpret_cast<c_scene_object_character*>(&holder);
    zombie.is_alive = false;
    for (int i = 0; i < 3; ++i)
        rig.creature_update_tick();
    EXPECT_FALSE(zombie.ragdoll_active());
    EXPECT_EQ(zombie.anim.current, creature_anim_picked_up);

    zombie.carrier = nullptr;
    rig.creature_update_tick();
    ASSERT_TRUE(zombie.ragdoll_active());
    EXPECT_GT(zombie.ragdoll.entries.size(), 1u);
    EXPECT_EQ(zombie.physics_mode, 4u);
    EXPECT_EQ(zombie.ragdoll.entries.get(0).body->get_user_data(), &zombie.physics_user_data);
    EXPECT_FLOAT_EQ(zombie.body->mass, 1.0f);

    zombie.is_alive = true;
    rig.creature_update_tick();
    EXPECT_FALSE(zombie.ragdoll_active());
    EXPECT_EQ(zombie.ragdoll.entries.size(), 0u);
    EXPECT_EQ(zombie.physics_mode, 0u);
    EXPECT_FLOAT_EQ(zombie.body->mass, 20.0f * zombie.size);
}

TEST(c_scene_object_creature_update, moving_a_ragdoll_moves_its_bones_only_beyond_the_slack)
{
    const host_flag host(true);
    creature_update_rig rig;
    c_scene_object_creature& zombie = rig.zombie;
    zombie.is_alive = false;
    rig.creature_update_tick();
    ASSERT_TRUE(zombie.ragdoll_active());
    const mm_vec3_f64 first = rig.creature_update_bone(0);
    const mm_vec3_f64 last = rig.creature_update_bone(zombie.ragdoll.entries.size() - 1);
    const double r = double(zombie.type_info->body_radius * zombie.size);
    const double leg = double(zombie.type_info->leg_height * zombie.size);

    struct case_row
    {
        const char* what;
        mm_vec3_f64 to;
        mm_vec3_f64 moved;
    };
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
    EXPECT_NEAR(rig.creature_update_bone(zombie.ragdoll.entries.size() - 1).x, last.x + 0.5, 1e-9);
    EXPECT_EQ(zombie.velocity.x, 0.0f);
}
