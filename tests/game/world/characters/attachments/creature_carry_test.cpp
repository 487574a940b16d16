/*
 * Walks creatures through carrying a movable, seizing a character and losing that character to
 * another creature, checking the links on both sides after each step. The carry calls change the
 * scene partly through queued events, so each check of objects and joints comes after
 * apply_queued_events. The carrier's dragged_object, the carried object's back pointer, the attach
 * state in the records and the number of link constraints have to agree at that point.
 */
#include "game/world/characters/attachments/character_carry.h"
#include "game/world/characters/attachments/creature_carry.h"

#include "support/carry_scene.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

class creature_carry_fixture : public testing::Test
{
protected:
    // Built anew for each test, so the constraint counts below are absolute: 1 means a single hold
    // in the whole scene.
    carry_scene world;
};

TEST_F(creature_carry_fixture, a_creature_carrying_a_movable_drops_it_cleanly_to_seize_the_nearest_ragdoll_body)
{
    c_scene_object_creature& wolf = world.creature({20.0, 1.0, 20.0});
    c_scene_object_movable& bone = world.movable({25.0, 1.0, 20.0});
    creature_pick_up_movable(world.scene, wolf, bone);
    world.scene.apply_queued_events();
    EXPECT_EQ(bone.creature_carrier, &wolf);
    EXPECT_EQ(wolf.dragged_object, &bone);
    ASSERT_NE(wolf.drag_joint, nullptr);
    EXPECT_TRUE(wolf.record->attach_state.carrying_object.is_attached);
    // The movable sits at the mouth frame.
    const mm_mat4 hold = creature_mouth_hold_frame(wolf);
    // The hold frame is relative to the wolf, which stands at x 20, z 20, so adding 20 to the
    // mouth offset gives the world position expected of the bone.
    const mm_vec3& mouth = math_mat4_translation(hold);
    const mm_vec3_f64 held = carry_scene::position_of(bone.body);
    EXPECT_NEAR(held.x, 20.0 + mouth.x, 1e-5);
    EXPECT_NEAR(held.z, 20.0 + mouth.z, 1e-5);

    c_scene_object_character& victim = world.character({20.0, 1.0, 19.0});
    // The wolf still holds the bone here. The grab itself has to let it go, and reports success by
    // returning the wolf's own id.
    EXPECT_EQ(creature_grab_character(world.scene, wolf, victim), wolf.object_id);
    world.scene.apply_queued_events();
    EXPECT_EQ(bone.creature_carrier, nullptr);
    EXPECT_EQ(bone.is_carried, 0);
    EXPECT_FALSE(wolf.record->attach_state.carrying_object.is_attached);
    EXPECT_EQ(victim.attachment_state, character_attachment_held);
    EXPECT_EQ(victim.held_by_creature, &wolf);
    EXPECT_EQ(wolf.dragged_object, &victim);
    EXPECT_EQ(victim.owner_record->attach_state.animal.scene_object_id, wolf.object_id);
    // With a single body the search for the nearest one below would pass whatever was chosen.
    ASSERT_GT(victim.ragdoll_bodies.size(), 1u);
    ASSERT_NE(wolf.drag_joint, nullptr);
    EXPECT_EQ(wolf.drag_joint->object_b, victim.ragdoll_bodies.get(victim.ragdoll_hold_index).body);
    EXPECT_EQ(world.link_constraints(), 1u) << "only the hold remains";

    // No ragdoll body lies nearer the mouth point than the held one.
    const mm_vec3_f64 point = math_mat4_f64_transform_point(wolf.transform, {mouth.x, mouth.y, mouth.z});
    // Squared distance is enough, since only the order of the distances matters.
    auto distance = [&](uint32_t i)
    {
        const mm_vec3_f64 at = carry_scene::position_of(victim.ragdoll_bodies.get(i).body);
        return (at.x - point.x) * (at.x - point.x) + (at.y - point.y) * (at.y - point.y) +
               (at.z - point.z) * (at.z - point.z);
    };
    // The loop also meets the held body itself, which compares equal, so the check is "no further"
    // rather than "nearer".
    for (uint32_t i = 0; i < victim.ragdoll_bodies.size(); ++i)
        EXPECT_LE(distance(victim.ragdoll_hold_index), distance(i)) << i;

    creature_release_character(world.scene, wolf);
    world.scene.apply_queued_events();
    EXPECT_EQ(victim.attachment_state, character_attachment_none);
    EXPECT_EQ(victim.held_by_creature, nullptr);
    EXPECT_EQ(victim.ragdoll_bodies.size(), 0u) << "alive: it gets up";
    EXPECT_EQ(wolf.dragged_object, nullptr);
    EXPECT_FALSE(victim.owner_record->attach_state.animal.is_attached);
    EXPECT_EQ(world.link_constraints(), 0u);
}

TEST_F(creature_carry_fixture, a_character_seized_from_another_creature_is_released_by_it_first)
{
    c_scene_object_creature& first = world.creature({20.0, 1.0, 20.0});
    c_scene_object_creature& second = world.creature({22.0, 1.0, 20.0});
    c_scene_object_character& victim = world.character({21.0, 1.0, 19.0});
    creature_grab_character(world.scene, first, victim);
    // Both grabs run before any queued event is applied, so the handover must also work while the
    // first grab's events are still waiting.
    creature_grab_character(world.scene, second, victim);
    world.scene.apply_queued_events();
    EXPECT_EQ(first.dragged_object, nullptr);
    EXPECT_EQ(first.drag_joint, nullptr);
    EXPECT_EQ(second.dragged_object, &victim);
    EXPECT_EQ(victim.held_by_creature, &second);
    // A joint left behind by the first creature would make this 2.
    EXPECT_EQ(world.link_constraints(), 1u);
}

} // namespace
