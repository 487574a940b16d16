/*
 * Puts the local player in a seat, on a ladder or in front of a wall, calls update_player_view and
 * reads the result from the logic's player_view record. That record persists between calls, so
 * some tests depend on what the previous update left in it. player_beside_blocks has to run first,
 * since it spawns the blocks and makes the player the world's focus, and TearDown puts the old
 * focus back.
 */
#include "engine/foundation/math/mm_mat3.h"
#include "game/session/view/update_player_view.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"

#include "support/session_seated_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The local player's view on real seats, a ladder and block walls beside the test boat.

namespace
{

constexpr mm_vec3_s32 view_seat_at{0, 0, 0};
constexpr mm_vec3_s32 view_ladder_at{8, 0, 0};
// Turns the degrees of the case tables into the radians of the view record: 126 degrees is about
// 2.199.
constexpr float view_degree = 3.14159265f / 180.0f;

class player_view : public session_seated_world_test
{
protected:
    void TearDown() override
    {
        // Done before the base teardown, so the world does not go on pointing at this test's
        // player.
        session->world().focus_object = kept_focus;
        session_seated_world_test::TearDown();
    }

    // The vehicle with a seat of the pose and a ladder, and the local player as the focus.
    c_scene_object_character& player_beside_blocks(int32_t pose)
    {
        load_definitions({"seat", "ladder_small"});
        // The pose belongs to the definition and not to the spawned block, so a test can change it
        // later without spawning the seat again.
        definition("seat")->seat_pose = pose;
        EXPECT_NE(spawn_blocks({"seat"}, {{"seat", view_seat_at},
                                          {"ladder_small", view_ladder_at},
                                          {"ladder_small", ladder_above(view_ladder_at)}}),
                  nullptr);
        c_scene_object_character& player = live_character(0, 0.0, true);
        c_scene& world = session->world();
        // Has to be saved before the next line overwrites it, as TearDown restores this value.
        kept_focus = world.focus_object;
        world.focus_object = player.owner_record;
        EXPECT_EQ(world.get_focus_character(), &player);
        return player;
    }

    // Looks the block up on every call and dereferences the result, so the vehicle must already be
    // spawned.
    c_scene_vehicle_component_seat& seat() { return *block_at<c_scene_vehicle_component_seat>(*vehicle, view_seat_at); }

    dynamic_object_data* kept_focus = nullptr;
};

} // namespace

TEST_F(player_view, a_seat_limits_the_look_by_its_pose_and_turns_the_view_with_the_body)
{
    struct pose_case
    {
        int32_t pose;
        float yaw, pitch_low, pitch_high;
    };
    // Yaw is symmetric, so one number gives both limits, while pitch has two: pose 4 runs from -72
    // to 36 degrees.
    const pose_case cases[] = {
        {0, 126.0f, -72.0f, 72.0f},
        {4, 108.0f, -72.0f, 36.0f},
        {3, 108.0f, -36.0f, 36.0f},
    };
    c_scene_object_character& player = player_beside_blocks(0);
    ASSERT_TRUE(logic->session_sit_in_seat(&network(), player, seat(), &events));
    for (const pose_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "seat_pose " << c.pose);
        // The player stays seated throughout; the next update must pick up the new pose by itself.
        definition("seat")->seat_pose = c.pose;
        update_player_view(*logic);
        const player_view_record& view = logic->player_view;
        EXPECT_EQ(view.look_limited, 1);
        EXPECT_EQ(view.seated_view, 1);
        EXPECT_NEAR(view.look_yaw_min, -c.yaw * view_degree, 1e-5);
        EXPECT_NEAR(view.look_yaw_max, c.yaw * view_degree, 1e-5);
        EXPECT_NEAR(view.look_pitch_min, c.pitch_low * view_degree, 1e-5);
        EXPECT_NEAR(view.look_pitch_max, c.pitch_high * view_degree, 1e-5);
        const mm_mat4_f64& body = player.capsule->get_transform();
        // These nine elements are the rotation. The translation starts at element 12 and is
        // compared with the eye, not with the body.
        for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10})
            EXPECT_NEAR(view.view_transform.m[i], body.m[i], 1e-6) << "element " << i;
        const mm_vec3_f64 eye = player.get_view_position(player.first_person, true);
        EXPECT_NEAR(view.view_transform.m[12], eye.x, 1e-9);
        EXPECT_NEAR(view.view_transform.m[14], eye.z, 1e-9);
    }
}

// previous_view_transform is overwritten with a marker before each update, so a copy shows as the
// marker's loss. The first update goes from limited to free look and must copy; the second finds
// the look already free and must leave 12345 in place.
TEST_F(player_view, leaving_a_seat_copies_the_view_once_and_not_while_the_look_stays_free)
{
    c_scene_object_character& player = player_beside_blocks(0);
    ASSERT_TRUE(logic->session_sit_in_seat(&network(), player, seat(), &events));
    // Needed so that the record holds a limited look; without it the later update would see no
    // switch.
    update_player_view(*logic);
    logic->session_leave_seat(&network(), player, &events);
    ASSERT_EQ(player.seat, nullptr);

    player_view_record& view = logic->player_view;
    mm_mat4_f64 marker;
    marker.m[12] = 12345.0;
    view.previous_view_transform = marker;
    update_player_view(*logic);
    EXPECT_EQ(view.look_limited, 0);
    EXPECT_FALSE(math_mat4_f64_not_equal(view.previous_view_transform, view.view_transform))
        << "the switch to the free look copies the view";
    EXPECT_EQ(view.view_transform.m[0], 1.0) << "the free look leaves the turning to the main thread";

    view.previous_view_transform = marker;
    update_player_view(*logic);
    EXPECT_EQ(view.previous_view_transform.m[12], 12345.0) << "no copy while the look stays free";
}

TEST_F(player_view, the_outside_camera_stops_at_a_wall_within_reach_only)
{
    c_scene_object_character& player = player_beside_blocks(0);
    load_definitions({"01_block"});
    c_scene& world = session->world();
    // High above the boat, where only the test's wall is near.
    const mm_vec3_f64 at = player.get_view_position(player.first_person, true);
    player.set_position(&world.physics, at.x, at.y + 60.0, at.z);
    // The move goes through the physics queue, so it is applied before the eye is read again
    // below.
    world.physics.apply_queued_events();
    player.third_person_view = true;
    math_mat3_identity(logic->camera_rotation);
    // The camera's reach behind the eye: a wall at 3 m is within 5 m, one at 6 m is not.
    logic->camera_extra.y = 5.0f;
    const mm_vec3_f64 eye = player.get_view_position(player.first_person, true);

    struct wall_case
    {
        double behind;
        float clearance;
    };
    // A hit gives the distance to the wall; a miss leaves the largest float, meaning no limit.
    const wall_case cases[] = {{3.0, 3.0f}, {6.0, std::numeric_limits<float>::max()}};
    uint32_t id = 0x7F00B0A0u;
    for (const wall_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "wall " << c.behind << " m behind");
        // The wall's near face stands `behind` metres back along -z from the eye.
        c_scene_vehicle_group* wall =
            spawn(++id, {eye.x, eye.y, eye.z - c.behind - 0.125}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
                for (int x = -2; x <= 2; ++x)
                    for (int y = -2; y <= 2; ++y)
                        place(body, "01_block", {x, y, 0});
            });
        ASSERT_NE(wall, nullptr);
        world.physics.apply_queued_events();
        update_player_view(*logic);
        // The no-limit value is a fixed constant and compares exactly, while a measured distance
        // gets 5 cm of tolerance.
        if (c.clearance == std::numeric_limits<float>::max())
            EXPECT_EQ(logic->player_view.orbit_clearance, c.clearance);
        else
            EXPECT_NEAR(logic->player_view.orbit_clearance, c.clearance, 0.05f);
        EXPECT_EQ(logic->player_view.third_person_view, 1);
        // Otherwise the wall at 3 m would still stand in front of the one at 6 m and stop the ray
        // in the second case.
        remove_vehicle(id);
        world.physics.apply_queued_events();
    }
}

TEST_F(player_view, a_ladder_limits_the_look_only_in_the_first_person_view)
{
    c_scene_object_character& player = player_beside_blocks(0);
    auto* ladder = block_at<c_scene_vehicle_component_ladder>(*vehicle, view_ladder_at);
    logic->session_attach_to_ladder(player, ladder, nullptr, vehicle_id);
    ASSERT_NE(player.ladder, nullptr);

    update_player_view(*logic);
    EXPECT_EQ(logic->player_view.look_limited, 1);
    EXPECT_EQ(logic->player_view.seated_view, 0);
    EXPECT_NEAR(logic->player_view.look_yaw_max, 126.0f * view_degree, 1e-5);

    // Only this flag changes between the two updates; the player is still on the ladder.
    player.third_person_view = true;
    update_player_view(*logic);
    EXPECT_EQ(logic->player_view.look_limited, 0);
    for (int i : {0, 5, 10})
        EXPECT_EQ(logic->player_view.view_transform.m[i], 1.0) << "the rotation stays the identity";
    logic->session_leave_ladder(player, {0.0f, 0.0f, 0.0f});
}

TEST_F(player_view, the_cinematic_camera_sets_the_outside_view_flag_but_casts_no_orbit_ray)
{
    c_scene_object_character& player = player_beside_blocks(0);
    logic->player_view.cinematic_camera = 1;
    // The same reach as in the wall test, so the missing ray is not due to a camera distance of
    // zero.
    logic->camera_extra.y = 5.0f;
    update_player_view(*logic);
    EXPECT_EQ(logic->player_view.third_person_view, 1);
    EXPECT_EQ(logic->player_view.orbit_clearance, std::numeric_limits<float>::max());
    // The record's outside-view flag comes from the cinematic camera; the player's own setting is
    // left alone.
    EXPECT_FALSE(player.third_person_view);

    // Photo mode leaves the view as it was.
    logic->photo_mode = 1;
    // The update above wrote the largest float here, so a 7 that survives shows that photo mode
    // skips the calculation.
    logic->player_view.orbit_clearance = 7.0f;
    update_player_view(*logic);
    EXPECT_EQ(logic->player_view.orbit_clearance, 7.0f);
    logic->photo_mode = 0;
    logic->player_view.cinematic_camera = 0;
}
