/*
 * Puts characters on ladders in a real physics scene and checks where they end up, which slider
 * holds them and what is left once they get off. Attaching enters the character in the ladder
 * record's climber list and gives it a slider between its capsule and the ladder's owner;
 * detaching, taking another ladder or removing the ladder has to undo both. When a leader climbs,
 * its attach and exit also become waypoints in its follower's queue, which the follower's own exit
 * then uses. The last test covers the follow chain alone, without ladders or physics rigs.
 */
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/world/objects/markers/c_ladder_registry.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/characters/attachments/character_ladder.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include "support/vec_expect.h"
#include "support/world_scene.h"

#include <BulletDynamics/ConstraintSolver/btSliderConstraint.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <vector>

namespace
{

// Upright ladders fixed to static boxes in real Bullet, and survivors with their records
// and physics rigs climbing them.
class ladder_climb_fixture : public testing::Test
{
protected:
    void TearDown() override
    {
        for (auto& climber : climbers)
        {
            // Climbers come off before their capsules are destroyed, and the capsules go before
            // the owner boxes, because a slider joins the two. Characters that are already off a
            // ladder pass through the same call.
            character_detach_from_ladder(scene, *climber, {0.0f, 0.0f, 0.0f});
            climber->destroy_physics(scene);
        }
        for (mm_physics_scene_object_box* box : owners)
            scene.destroy_box(box);
        scene.apply_queued_events();
    }

    // A ladder of `length` up the owner's y axis from its origin; the owner is a static box
    // at `at`, turned by `rotation`.
    c_scene_vehicle_component_ladder& ladder(double length, const mm_vec3_f64& at, const mm_mat3& rotation = {})
    {
        mm_physics_scene_object_box* owner = scene.create_box(at, {0.1f, 0.1f, 0.1f}, 0.0f, 0, 0, false, false);
        mm_mat4_f64 placed;
        math_mat4_f64_set_rotation(placed, rotation);
        math_mat4_f64_translation(placed) = at;
        scene.set_transform(owner, placed);
        owners.push_back(owner);
        // Each block has its own allocation, so the reference handed back stays valid when a later
        // call makes the vector grow.
        auto& block = blocks.emplace_back(std::make_unique<c_scene_vehicle_component_ladder>());
        // The direction frame's third column is the climbing axis: the owner's y.
        mm_mat3 frame;
        // A turn of -90 degrees about x takes z to (0, -sin, cos) = (0, 1, 0), which makes the
        // third column point along the owner's y.
        math_mat3_rotation_x(frame, -1.5707963267948966f);
        block->ladder_record = registry.add(owner, {0.0, 0.0, 0.0}, {0.0, length, 0.0}, frame);
        scene.apply_queued_events();
        return *block;
    }

    c_scene_object_character& climber(const mm_vec3_f64& at, bool player)
    {
        // The character keeps the record's address. A deque leaves its elements in place when it
        // grows at the end, so earlier characters keep valid records.
        dynamic_object_data& record = records.emplace_back();
        record.char_type = player ? 0 : 1;
        auto& made = climbers.emplace_back(
            std::make_unique<c_scene_object_character>(&record, at.x, at.y, at.z, player ? 0 : 1));
        made->is_local = player;
        made->create_physics(scene, false);
        scene.apply_queued_events();
        return *made;
    }

    static mm_vec3_f64 position_of(const c_scene_object_character& character)
    {
        return math_mat4_f64_translation(character.capsule->get_transform());
    }

    world_scene scene;
    c_ladder_registry registry;
    std::vector<mm_physics_scene_object_box*> owners;
    std::vector<std::unique_ptr<c_scene_vehicle_component_ladder>> blocks;
    std::deque<dynamic_object_data> records;
    std::vector<std::unique_ptr<c_scene_object_character>> climbers;
};

TEST_F(ladder_climb_fixture, the_character_keeps_a_margin_from_either_end)
{
    // The margin is 0.58 m at either end: on the 10 m ladder a start at -2 is raised to 0.58, and
    // one at 14 is lowered to 10 - 0.58 = 9.42. Two margins need 1.16 m, so the 1 m and 0.5 m
    // ladders have no room between them and give their middles, 0.5 and 0.25.
    struct
    {
        const char* name;
        double length;
        double from_height;
        double at_height;
    } cases[] = {
        {"a 1 m ladder takes its middle", 1.0, 0.0, 0.5},
        {"a 1 m ladder from above", 1.0, 3.0, 0.5},
        {"below a 10 m ladder", 10.0, -2.0, 0.58},
        {"above a 10 m ladder", 10.0, 14.0, 9.42},
        {"along a 10 m ladder", 10.0, 3.0, 3.0},
        {"a 0.5 m ladder is all margin", 0.5, 0.1, 0.25},
    };
    double x = 10.0;
    for (const auto& c : cases)
    {
        // Each case gets a ladder of its own, 10 m from the last, because climbers from earlier
        // cases stay attached until TearDown.
        x += 10.0;
        c_scene_vehicle_component_ladder& block = ladder(c.length, {x, 0.0, 0.0});
        // Starting 0.4 m to the side shows that attaching also brings the character onto the
        // ladder's line, not just to the right height.
        c_scene_object_character& person = climber({x + 0.4, c.from_height, 0.0}, false);
        character_attach_to_ladder(scene, person, &block, nullptr);
        expect_near(position_of(person), {x, c.at_height, 0.0}, 1e-5);
        EXPECT_EQ(person.ladder, block.ladder_record) << c.name;
        ASSERT_EQ(block.ladder_record->climbers.size(), 1u) << c.name;
        EXPECT_EQ(person.impact_grace_ticks, 20) << c.name;
    }
}

TEST_F(ladder_climb_fixture, an_upside_down_block_still_climbs_up_on_a_limited_slider)
{
    mm_mat3 upside_down;
    // Half a turn about z sends the owner's y to -y, so this ladder runs from height 5 down to 1
    // and the climber at 4 starts within its span. Unturned, the ladder runs from 5 up to 9 and
    // the same climber starts below it.
    math_mat3_rotation_z(upside_down, 3.14159265358979f);
    for (const mm_mat3& rotation : {mm_mat3{}, upside_down})
    {
        // Read before ladder() adds its box, so the rounds use x = 5 and x = 15 and the two
        // ladders stand apart.
        const double x = owners.size() * 10.0 + 5.0;
        c_scene_vehicle_component_ladder& block = ladder(4.0, {x, 5.0, 0.0}, rotation);
        c_scene_object_character& person = climber({x, 4.0, 0.5}, true);
        character_attach_to_ladder(scene, person, &block, nullptr);
        const mm_mat3 turned = math_mat3_from_mat4_f64(person.transform);
        EXPECT_GT(math_mat3_column(turned, 1).y, 0.999f) << "the character stands up the ladder";
        ASSERT_NE(person.ladder_slider, nullptr);
        // The slider runs along its frames' first axis: up in the world.
        const mm_mat3 owner = math_mat3_from_mat4_f64(block.ladder_record->owner->get_transform());
        // frame_b is given in the owner's space, so its first axis is turned by the owner's
        // rotation to get the world direction. On the upside-down owner the axis has to point
        // along the owner's -y to come out as up.
        const mm_vec3 axis =
            math_mat3_mul_vec3(owner, math_mat3_column(math_mat3_from_mat4_f64(person.ladder_slider->frame_b), 0));
        EXPECT_GT(axis.y, 0.999f);

        // The slider object exists right after attaching, but its Bullet constraint is there only
        // once the queue has been applied.
        scene.apply_queued_events();
        auto* slider = static_cast<btSliderConstraint*>(person.ladder_slider->constraint);
        ASSERT_NE(slider, nullptr);
        const float reach = block.ladder_record->reach;
        // The 4 m ladder has a reach of 6, so the travel limits are -3 and +3 around the slider's
        // middle.
        EXPECT_FLOAT_EQ(reach, 6.0f);
        EXPECT_NEAR(slider->getLowerLinLimit(), -0.5 * reach, 1e-6);
        EXPECT_NEAR(slider->getUpperLinLimit(), 0.5 * reach, 1e-6);
        // Equal lower and upper angles lock the slider's turn, so the character cannot spin round
        // the ladder.
        EXPECT_EQ(slider->getLowerAngLimit(), 0.0);
        EXPECT_EQ(slider->getUpperAngLimit(), 0.0);

        // Held by the slider, the character stays on the ladder's line.
        for (int i = 0; i < 20; ++i)
            scene.step();
        const mm_vec3_f64 at = position_of(person);
        EXPECT_NEAR(at.x, x, 0.02);
        EXPECT_NEAR(at.z, 0.0, 0.02);
    }
}

TEST_F(ladder_climb_fixture, another_ladder_is_taken_after_the_first_is_left)
{
    c_scene_vehicle_component_ladder& first = ladder(3.0, {20.0, 0.0, 0.0});
    c_scene_vehicle_component_ladder& second = ladder(3.0, {30.0, 0.0, 0.0});
    c_scene_object_character& person = climber({20.0, 1.0, 0.0}, true);
    character_attach_to_ladder(scene, person, &first, nullptr);
    // Kept only to be compared with the new slider; it is not followed after the second attach.
    mm_physics_constraint* first_slider = person.ladder_slider;
    // There is no detach in between: the attach itself must take the character out of the first
    // ladder's list and drop its slider.
    character_attach_to_ladder(scene, person, &second, nullptr);
    EXPECT_TRUE(first.ladder_record->climbers.empty());
    ASSERT_EQ(second.ladder_record->climbers.size(), 1u);
    EXPECT_NE(person.ladder_slider, first_slider);
    scene.apply_queued_events();
    uint32_t sliders = 0;
    // The scene's own list is counted as well, since a slider could lose its owner's pointer and
    // still hold the capsule.
    for (const mm_physics_constraint* slider : scene.slider_constraints)
        sliders += slider->object_a == person.capsule ? 1u : 0u;
    EXPECT_EQ(sliders, 1u);

    character_detach_from_ladder(scene, person, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(person.ladder, nullptr);
    EXPECT_EQ(person.ladder_slider, nullptr);
    EXPECT_TRUE(second.ladder_record->climbers.empty());
    const mm_mat3 upright = math_mat3_from_mat4_f64(person.transform);
    EXPECT_NEAR(math_mat3_column(upright, 1).y, 1.0f, 1e-6f) << "off the ladder the character stands upright";
}

TEST_F(ladder_climb_fixture, a_removed_ladder_lets_its_climbers_go)
{
    // Ties the registry to the scene, so that removing a record also releases its climbers; the
    // test makes no detach call of its own.
    character_ladder_register_release(registry, scene);
    c_scene_vehicle_component_ladder& block = ladder(3.0, {20.0, 0.0, 0.0});
    c_scene_object_character& person = climber({20.0, 1.0, 0.0}, false);
    character_attach_to_ladder(scene, person, &block, nullptr);
    registry.remove(block.ladder_record);
    block.ladder_record = nullptr;
    EXPECT_EQ(person.ladder, nullptr);
    EXPECT_EQ(person.ladder_slider, nullptr);
}

TEST_F(ladder_climb_fixture, a_player_leads_its_follower_off_the_ladder)
{
    c_scene_vehicle_component_ladder& block = ladder(6.0, {20.0, 0.0, 0.0});
    c_scene_object_character& leader = climber({20.0, 2.0, 0.0}, true);
    c_scene_object_character& follower = climber({25.0, 4.0, 0.0}, false);
    // The link is set from both sides, and the follower also needs the following state, as in a
    // chain formed in play.
    leader.ai_controller.follow_follower = &follower;
    follower.ai_controller.follow_leader = &leader;
    follower.attachment_state = character_attachment_following;

    character_attach_to_ladder(scene, leader, &block, nullptr);
    const mm_vec3 push = {0.0f, 0.0f, 2.0f};
    character_detach_from_ladder(scene, leader, push);
    mm_queue<follow_waypoint>& queue = follower.ai_controller.follow_waypoints;
    // One waypoint comes from the attach and one from the exit. The owner stands unturned at
    // height 0, so the leader's height of 2 is also the local y of both.
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue.get(0).kind, follow_waypoint::kind_ladder_attach);
    expect_near(queue.get(0).local_position, {0.0, 2.0, 0.0}, 1e-5);
    const follow_waypoint exit = queue.get(1);
    EXPECT_EQ(exit.kind, follow_waypoint::kind_ladder_exit);
    expect_near(exit.exit_local_position, {0.0f, 2.0f, 0.0f}, 1e-5f);
    expect_near(exit.exit_push, push);

    // The follower climbs, replays the attach, and leaves where and as its leader did.
    queue.erase(0);
    character_attach_to_ladder(scene, follower, &block, nullptr);
    EXPECT_NEAR(position_of(follower).y, 4.0, 1e-5);
    // The push given here differs on purpose from the leader's (0, 0, 2), and the follower is at
    // height 4 while the leader left at 2. Landing at 2 with speed along z shows that both values
    // come from the waypoint.
    character_detach_from_ladder(scene, follower, {5.0f, 0.0f, 0.0f});
    EXPECT_TRUE(queue.empty()) << "the exit was replayed";
    expect_near(math_mat4_f64_translation(follower.transform), {20.0, 2.0, 0.0}, 1e-5);
    scene.apply_queued_events();
    scene.step();
    const mm_vec3& v = follower.capsule->linear_velocity;
    // The push is a force over one step: a small change of speed, the leader's way.
    EXPECT_GT(v.z, 0.02f) << "pushed as the leader was";
    EXPECT_NEAR(v.x, 0.0f, 0.005f) << "not as it was told";
}

TEST(follow_chain, stopping_in_the_middle_joins_the_ends_and_hands_on_the_waypoints)
{
    world_scene scene;
    // Bare characters will do: a leads b and b leads c, with no records and no capsules.
    c_scene_object_character a, b, c;
    a.ai_controller.follow_follower = &b;
    b.ai_controller.follow_leader = &a;
    b.ai_controller.follow_follower = &c;
    c.ai_controller.follow_leader = &b;
    b.attachment_state = character_attachment_following;
    c.attachment_state = character_attachment_following;
    c.ai_controller.follow_progress = 3;
    // Kind 1 goes to c and kind 2 to b; b then gets a 5 as well. The kinds serve here as labels
    // that show the order after the merge.
    for (uint32_t kind : {1u, 2u})
    {
        follow_waypoint w;
        w.kind = kind;
        (kind == 1 ? c : b).ai_controller.follow_waypoints.push_back(w);
    }
    b.ai_controller.follow_waypoints.push_back(follow_waypoint{5});

    // a has a follower but no leader, so the call must leave the chain as it is.
    character_stop_following(scene, a);
    EXPECT_EQ(a.ai_controller.follow_follower, &b) << "only a follower stops following";

    character_stop_following(scene, b);
    EXPECT_EQ(a.ai_controller.follow_follower, &c);
    EXPECT_EQ(c.ai_controller.follow_leader, &a);
    // Progress counted towards the old leader has no meaning for the new one, so c's 3 goes back
    // to 0.
    EXPECT_EQ(c.ai_controller.follow_progress, 0u);
    // c's own waypoint comes first and b's follow in their order, giving 1, 2, 5. c walks behind
    // b, so it has to finish the way to b before it takes up b's way to a.
    ASSERT_EQ(c.ai_controller.follow_waypoints.size(), 3u);
    EXPECT_EQ(c.ai_controller.follow_waypoints.get(0).kind, 1u);
    EXPECT_EQ(c.ai_controller.follow_waypoints.get(1).kind, 2u);
    EXPECT_EQ(c.ai_controller.follow_waypoints.get(2).kind, 5u);
    EXPECT_EQ(b.attachment_state, character_attachment_none);
    EXPECT_TRUE(b.ai_controller.follow_waypoints.empty());
    EXPECT_EQ(b.ai_controller.follow_leader, nullptr);
    EXPECT_EQ(b.ai_controller.follow_follower, nullptr);
}

} // namespace
