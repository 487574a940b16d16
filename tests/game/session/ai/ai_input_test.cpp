/*
 * Drives AI characters one tick at a time and checks what they do to the controls of their seat.
 * The fixture builds a vehicle with a seat and a gun, puts a character in the seat and keeps
 * pointers to all of them. A test picks the kind of driver through the seat's ai_type, writes
 * state and target into the character's record, calls drive() and reads back axes, buttons,
 * trigger and record. Targets and heights are mostly set by writing transforms directly, so
 * distances are exact. The last test checks the aiming calculation without a vehicle.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/session/ai/ai_input_math.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/components/weapon/weapon_class_table.h"
#include "game/vehicle/framework/placement/component_placement.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

#include "support/host_flag.h"
#include "support/listening_peers.h"
#include "support/session_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

// The host's AI drivers: a non-player character seated in a vehicle of generated blocks in
// real physics, facing +z, with a wall or a target vehicle placed by the test.

namespace
{

// The two ids must differ, as both vehicles are in the world at once. wall_id also serves as the
// target vehicle of the gunner and the designator.
constexpr uint32_t driven_id = 5;
constexpr uint32_t wall_id = 6;
constexpr mm_vec3_s32 driven_seat_at{0, 1, 0};
constexpr mm_vec3_s32 driven_gun_at{0, 8, 0};

// Everything the pointers refer to belongs to the world of the base fixture; they are valid from
// SetUp until TearDown destroys the objects.
class ai_input : public session_vehicle_test
{
protected:
    void SetUp() override
    {
        session_vehicle_test::SetUp();
        load_definitions({"01_block", "seat", "gun_s"});
        driven = spawn(driven_id, {0.0, 0.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            // A floor of 5 by 9 blocks, longer along z, the direction in which the vehicle faces.
            for (int32_t x = -2; x <= 2; ++x)
                for (int32_t z = -4; z <= 4; ++z)
                    place(body, "01_block", {x, 0, z});
            place(body, "seat", driven_seat_at);
            place(body, "gun_s", driven_gun_at);
        });
        ASSERT_NE(driven, nullptr);
        // Spawning returns the group, not its parts, so the seat and the gun are looked up among
        // the components of the first body.
        for (c_scene_vehicle_component_base* block : driven->bodies.get(0)->components)
        {
            if (auto* found = block->as_seat())
                seat = found;
            if (auto* found = block->as_weapon())
                gun = found;
        }
        ASSERT_NE(seat, nullptr);
        ASSERT_NE(gun, nullptr);
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {0.0, 1.0, 0.0};
        record = world->dynamic_objects.add_object_without_notify(at, dynamic_object_type_character);
        // The record is filled in before make_live creates the character from it. The queued
        // physics events are applied before the character is looked up and seated.
        record->char_type = 2;
        record->is_ai = true;
        world->dynamic_objects.make_live(record, world->object_instantiation_context(&files, &resources, nullptr));
        world->physics.apply_queued_events();
        c_scene_object* live = world->dynamic_objects.find_live_object(record->id);
        ASSERT_NE(live, nullptr);
        character = live->as_character();
        ASSERT_NE(character, nullptr);
        ASSERT_TRUE(logic->session_sit_in_seat(nullptr, *character, *seat, nullptr));
        world->physics.apply_queued_events();
        // Old enough for the check for obstacles ahead to work: the wall test below shows that it
        // is still off at 300 ticks and on at 301.
        driven->tick_count = 301;
    }

    void TearDown() override
    {
        // The character is destroyed while the world's physics and radios still exist, and the
        // queued events are applied before the base class takes the rest down.
        world->dynamic_objects.destroy_all(&resources, world->physics, &world->radios);
        world->physics.apply_queued_events();
        session_vehicle_test::TearDown();
    }

    // Runs only the AI calculation, as the host, and steps no physics itself. The vehicle
    // therefore stays where the test put it, however many ticks are asked for.
    void drive(uint32_t ticks = 1)
    {
        host_flag as_host(true);
        for (uint32_t i = 0; i < ticks; ++i)
            logic->compute_ai_input(*character, peers.session, 0);
    }

    // Axis 0 steers or moves sideways, 1 is throttle or pitch, 2 is the right and 3 the up axis;
    // what an axis does depends on the kind of driver.
    float axis(uint32_t i) const { return seat->axis_inputs[i]; }

    // Counts the events sent to the remote peer since the last peers.clear().
    size_t input_events() const
    {
        return listening_peers::sent<c_server_to_client_event_set_input_ai>(peers.remote_update).size();
    }

    // A wall of blocks across the way `ahead` metres in front.
    void wall(double ahead)
    {
        // The wall is 17 by 17 blocks and one block thick, centred on the vehicle's line. Its id
        // is fixed, so an earlier one has to be removed before another is made.
        c_scene_vehicle_group* made = spawn(wall_id, {0.0, 0.0, ahead}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            for (int32_t x = -8; x <= 8; ++x)
                for (int32_t y = -8; y <= 8; ++y)
                    place(body, "01_block", {x, y, 0});
        });
        ASSERT_NE(made, nullptr);
    }

    mm_file_system files;
    listening_peers peers;
    c_scene_vehicle_group* driven = nullptr;
    c_scene_vehicle_component_seat* seat = nullptr;
    c_scene_vehicle_component_weapon* gun = nullptr;
    dynamic_object_data* record = nullptr;
    c_scene_object_character* character = nullptr;
};

TEST_F(ai_input, a_boat_stops_within_100_m_of_its_destination_and_runs_at_full_throttle_beyond)
{
    seat->ai_type = c_scene_vehicle_component_seat::ai_type_ship_pilot;
    for (const double distance : {101.0, 99.0})
    {
        // Arriving sets the state to 0, so it is set to 1 again for each distance. At 101 m the
        // boat keeps its state and full throttle; at 99 m it drops to 0 and lets go of the
        // throttle.
        record->ai_state = 1;
        record->ai_target_position = {0.0, 0.0, distance};
        drive();
        const bool arrived = distance < 100.0;
        EXPECT_EQ(record->ai_state, arrived ? 0 : 1) << distance;
        EXPECT_EQ(axis(1), arrived ? 0.0f : 1.0f) << distance;
        EXPECT_NEAR(axis(0), 0.0f, 1e-5f) << "straight ahead: no steering";
        EXPECT_EQ(seat->hotkey_pressed[0], arrived ? 0 : 1) << distance;
        EXPECT_EQ(seat->raw_axis_input, 1);
    }
    // Any other state: engine off.
    drive();
    // The second distance left the state at 0, so this extra tick runs without a destination and
    // presses button 1, engine off, instead of button 0.
    EXPECT_EQ(seat->hotkey_pressed[1], 1);
}

TEST_F(ai_input, a_wall_50_m_ahead_reverses_straight_but_only_once_the_vehicle_settled)
{
    seat->ai_type = c_scene_vehicle_component_seat::ai_type_ship_pilot;
    wall(50.0);
    // The destination lies well off to the side, so a boat heading for it has to steer. That makes
    // the zero steering seen while reversing a real decision and not just a straight course.
    record->ai_target_position = {300.0, 0.0, 1000.0};
    const struct
    {
        uint32_t age;
        float throttle;
    } cases[] = {{300, 1.0f}, {301, -1.0f}};
    for (const auto& c : cases)
    {
        record->ai_state = 1;
        driven->tick_count = c.age;
        drive();
        EXPECT_EQ(axis(1), c.throttle) << "age " << c.age;
        if (c.throttle < 0.0f)
        {
            EXPECT_EQ(axis(0), 0.0f) << "steering straight while reversing";
        }
        else
        {
            EXPECT_NE(axis(0), 0.0f) << "steering toward the destination";
        }
    }
}

TEST_F(ai_input, a_gunner_fires_in_range_in_bursts_of_60_in_every_300)
{
    ASSERT_NE(gun->get_class_row(), nullptr);
    // Ammunition kind 7 has a range of 500 m, which the distances of 520 and 480 m below stand on
    // either side of.
    ASSERT_EQ(gun->get_class_row()->ammo_kind, 7);
    seat->ai_type = c_scene_vehicle_component_seat::ai_type_gunner;
    seat->bound_weapon = gun;
    record->ai_state = 1;
    record->ai_target_vehicle_id = wall_id;
    // Straight along the gun's own forward, so the aim holds.
    const mm_mat4_f64 pose = math_mat4_f64_mul(gun->body->physics_object->transform,
                                               component_placement_f64(*gun, gun->body->center_of_mass));
    const mm_vec3_f64 from = math_mat4_f64_translation(pose);
    const mm_vec3_f64 forward{pose.m[8], pose.m[9], pose.m[10]};
    for (const double distance : {520.0, 480.0})
    {
        // Aimed where the round drops to: the target a little above the line.
        const double t = distance / 500.0;
        // The aim point lies below the target by 1.8 m for each second of flight, so the target is
        // raised by the same amount to bring the aim point onto the gun's line. At 480 m and 500
        // m/s that is 0.96 s and 1.728 m.
        const mm_vec3_f64 at{from.x + forward.x * distance, from.y + forward.y * distance + 1.8 * t,
                             from.z + forward.z * distance};
        wall(0.0);
        // The target is spawned at the origin and then moved by writing its transform, which
        // places it exactly where the calculation above wants it.
        world->vehicles.find_entry(wall_id)->group->transform.m[12] = at.x;
        world->vehicles.find_entry(wall_id)->group->transform.m[13] = at.y;
        world->vehicles.find_entry(wall_id)->group->transform.m[14] = at.z;
        // Starts each distance at the beginning of a burst period, so the counts below do not
        // depend on the distance tried before.
        record->ai_burst_countdown = 0;
        uint32_t fired = 0;
        uint32_t longest_gap = 0;
        uint32_t gap = 0;
        // 900 ticks make three periods of 300. With 60 ticks of fire in each, the trigger is down
        // for 180 ticks and the longest pause is 300 - 60 = 240.
        for (uint32_t tick = 0; tick < 900; ++tick)
        {
            // Centred axes on every tick keep the aim of one tick from carrying over into the
            // next.
            seat->axis_inputs[0] = 0.0f;
            seat->axis_inputs[1] = 0.0f;
            drive();
            fired += seat->trigger_pressed;
            gap = seat->trigger_pressed != 0 ? 0 : gap + 1;
            longest_gap = std::max(longest_gap, gap);
        }
        if (distance > 500.0)
        {
            EXPECT_EQ(fired, 0u) << "out of range";
        }
        else
        {
            EXPECT_EQ(fired, 180u) << "60 ticks in each of three periods of 300";
            EXPECT_EQ(longest_gap, 240u);
        }
        // Both distances use the same vehicle id, so the target has to be gone before the next one
        // is spawned.
        remove_vehicle(wall_id);
    }
}

TEST_F(ai_input, the_peers_hear_of_button_changes_only)
{
    seat->ai_type = c_scene_vehicle_component_seat::ai_type_helicopter_pilot;
    record->ai_state = 2;
    record->ai_target_position = {10.0, 30.0, 40.0};
    drive();
    EXPECT_EQ(input_events(), 1u) << "the engine started";
    // The local peer gets the event as well, carrying the character's id and the button states.
    const auto sent = listening_peers::sent<c_server_to_client_event_set_input_ai>(peers.local_update);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->character_id, record->id);
    EXPECT_TRUE(sent[0]->ai_inputs[0]);
    peers.clear();
    for (int i = 0; i < 20; ++i)
    {
        // The target moves 140 m over the 20 ticks, which changes the axes while the buttons stay
        // the same.
        record->ai_target_position.x += 7.0;
        drive();
    }
    EXPECT_EQ(input_events(), 0u) << "the axes moved, the buttons did not";
    // A button the seat held from elsewhere is cleared, and that is news.
    seat->hotkey_pressed[4] = 1;
    drive();
    EXPECT_EQ(input_events(), 1u);
    EXPECT_EQ(seat->hotkey_pressed[4], 0);
}

TEST_F(ai_input, pilots_work_the_axes_of_their_aircraft_toward_the_destination)
{
    // The vehicle faces +z, level and at rest; the destination is given from its position.
    const mm_vec3_f64 p = math_mat4_f64_translation(driven->transform);
    const struct
    {
        const char* what;
        c_scene_vehicle_component_seat::e_ai_type type;
        int32_t state;
        mm_vec3_f64 to;
        // Expected values of axes 1, 0, 2 and 3, in that order. For the first row the distance is
        // sqrt(10² + 90²) = 90.55 m, so the pitch is 0.302 and the collective 10 / 50 + 0.302 =
        // 0.502. At 600 m the pitch would be 2 and is held at 0.75.
        float w, d, right, up;
    } cases[] = {
        // Pitch by the distance over 300 m, collective by the height over 50 m plus the pitch.
        {"helicopter path", c_scene_vehicle_component_seat::ai_type_helicopter_pilot, 1, {0.0, 10.0, 90.0},
         float(std::sqrt(8200.0) / 300.0), 0.0f, 0.0f, float(10.0 / 50.0 + std::sqrt(8200.0) / 300.0)},
        {"helicopter path, far: pitch held at 0.75", c_scene_vehicle_component_seat::ai_type_helicopter_pilot, 1,
         {0.0, 0.0, 600.0}, 0.75f, 0.0f, 0.0f, 0.75f},
        // The wanted velocity, at most 5 m/s, less the body's, in the vehicle's frame.
        {"helicopter accurate path", c_scene_vehicle_component_seat::ai_type_helicopter_pilot, 2, {0.0, 0.0, 10.0},
         1.0f, 0.0f, 0.0f, 0.0f},
        {"helicopter accurate path, near", c_scene_vehicle_component_seat::ai_type_helicopter_pilot, 2,
         {3.0, 4.0, 0.0}, 0.0f, 0.3f, 0.0f, 0.4f},
        // A plane holds 60 m/s (full throttle from rest) and pitches up toward the height.
        {"plane path", c_scene_vehicle_component_seat::ai_type_plane_pilot, 1, {0.0, 100.0, 1000.0}, -0.4f, 0.0f,
         0.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        seat->ai_type = c.type;
        record->ai_state = c.state;
        record->ai_target_position = {p.x + c.to.x, p.y + c.to.y, p.z + c.to.z};
        drive();
        EXPECT_NEAR(axis(1), c.w, 1e-4f);
        EXPECT_NEAR(axis(0), c.d, 1e-4f);
        EXPECT_NEAR(axis(2), c.right, 1e-4f);
        EXPECT_NEAR(axis(3), c.up, 1e-4f);
        EXPECT_EQ(seat->hotkey_pressed[0], 1) << "engine on";
        // None of these destinations counts as reached, so the state stays as it was set.
        EXPECT_EQ(record->ai_state, c.state);
    }
}

TEST_F(ai_input, gun_runs_turn_away_approach_attack_and_pull_out)
{
    const auto helicopter = c_scene_vehicle_component_seat::ai_type_helicopter_pilot;
    const auto plane = c_scene_vehicle_component_seat::ai_type_plane_pilot;
    const struct
    {
        const char* what;
        c_scene_vehicle_component_seat::e_ai_type type;
        // Phase before the tick: 0 turns away, 1 approaches, 2 attacks. Each row runs a single
        // tick, so phase_after shows at most one step.
        int32_t phase;
        double height;
        // Offset of the target from the vehicle. Where y is the negative of the height, the target
        // is near the ground; 0 puts it level with the vehicle, straight along the nose unless x
        // differs.
        mm_vec3_f64 to;
        int32_t phase_after;
        bool fires;
    } cases[] = {
        {"turning away, 800 m off", helicopter, 0, 200.0, {0.0, -200.0, 800.0}, 0, false},
        {"turning away, 1000 m off", helicopter, 0, 200.0, {0.0, -200.0, 1000.0}, 1, false},
        {"approaching, 600 m off", helicopter, 1, 200.0, {0.0, -200.0, 600.0}, 1, false},
        {"approaching, 450 m off", helicopter, 1, 400.0, {0.0, -400.0, 450.0}, 2, false},
        {"attacking, dead ahead", helicopter, 2, 200.0, {0.0, 0.0, 400.0}, 2, true},
        {"attacking, off the nose", helicopter, 2, 200.0, {150.0, 0.0, 400.0}, 2, false},
        {"attacking, too low", helicopter, 2, 70.0, {0.0, 0.0, 400.0}, 0, false},
        {"attacking, 20 m off and 100 m below", helicopter, 2, 200.0, {0.0, -100.0, 20.0}, 0, false},
        {"plane approaching, 400 m off", plane, 1, 600.0, {0.0, -600.0, 400.0}, 2, false},
        {"plane attacking, dead ahead", plane, 2, 200.0, {0.0, 0.0, 400.0}, 2, true},
        {"plane attacking, 40 m off the nose", plane, 2, 200.0, {40.0, 0.0, 400.0}, 2, false},
        {"plane attacking, too low", plane, 2, 90.0, {0.0, 0.0, 400.0}, 0, false},
        // A plane ends its run within 30 m in all three axes.
        {"plane attacking, 20 m off and 100 m below", plane, 2, 200.0, {0.0, -100.0, 20.0}, 2, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        driven->transform.m[13] = c.height;
        const mm_vec3_f64 p = math_mat4_f64_translation(driven->transform);
        seat->ai_type = c.type;
        // The gun run is state 3 for a helicopter but state 2 for a plane; state 2 of a helicopter
        // is the accurate path tested above.
        record->ai_state = c.type == helicopter ? 3 : 2;
        record->ai_gun_run_phase = c.phase;
        // Cleared so that a direction found afterwards must have been chosen during this tick.
        record->ai_run_direction = {0.0f, 0.0f};
        record->ai_target_position = {p.x + c.to.x, p.y + c.to.y, p.z + c.to.z};
        drive();
        EXPECT_EQ(record->ai_gun_run_phase, c.phase_after);
        EXPECT_EQ(seat->trigger_pressed != 0, c.fires);
        EXPECT_EQ(seat->hotkey_pressed[0], 1);
        const float run_length = std::hypot(record->ai_run_direction.x, record->ai_run_direction.y);
        // A direction is chosen only in a tick that starts and ends in phase 0. A run broken off
        // in phase 2 switches to 0 but leaves the direction at zero for that tick, and so does the
        // step from 0 to 1.
        if (c.phase == 0 && c.phase_after == 0)
        {
            EXPECT_NEAR(run_length, 1.0f, 1e-5f) << "a way out is chosen";
        }
        else
        {
            EXPECT_EQ(run_length, 0.0f);
        }
    }
}

TEST_F(ai_input, a_designator_marks_whatever_it_aims_at_however_far)
{
    seat->bound_weapon = gun;
    record->ai_state = 1;
    record->ai_target_vehicle_id = wall_id;
    const mm_mat4_f64 pose = math_mat4_f64_mul(gun->body->physics_object->transform,
                                               component_placement_f64(*gun, gun->body->center_of_mass));
    const mm_vec3_f64 from = math_mat4_f64_translation(pose);
    const double distance = 5000.0;
    // 5000 m at 500 m/s is 10 s, so the target is raised by 18 m to keep the aim point on the
    // gun's line.
    const double t = distance / 500.0;
    wall(0.0);
    c_scene_vehicle_group& target = *world->vehicles.find_entry(wall_id)->group;
    target.transform.m[12] = from.x + pose.m[8] * distance;
    target.transform.m[13] = from.y + pose.m[9] * distance + 1.8 * t;
    target.transform.m[14] = from.z + pose.m[10] * distance;
    // Both types get the same perfect aim, so range alone makes the difference: 5000 m is ten
    // times what the gun reaches.
    for (const auto type : {c_scene_vehicle_component_seat::ai_type_gunner,
                                c_scene_vehicle_component_seat::ai_type_designator})
    {
        seat->ai_type = type;
        seat->axis_inputs[0] = 0.0f;
        seat->axis_inputs[1] = 0.0f;
        record->ai_burst_countdown = 0;
        drive();
        EXPECT_EQ(seat->trigger_pressed != 0, type == c_scene_vehicle_component_seat::ai_type_designator)
            << "type " << int(type) << ": the gun is out of range, the designator has none";
    }
    // Off by more than 0.02 rad the designator holds.
    target.transform.m[12] += distance * 0.03;
    // The target now stands 150 m aside at 5000 m, about 0.03 rad, which is past the limit. The
    // steering axis is centred again before the tick.
    seat->axis_inputs[0] = 0.0f;
    drive();
    EXPECT_EQ(seat->trigger_pressed, 0);
}

TEST(ai_aim_point, leads_a_moving_target_and_allows_for_the_drop)
{
    mm_vec3_f64 aim;
    // The aim point is the target moved on by its velocity for the flight time and lowered for the
    // drop: x is 360 + 5 * 0.9, z is 270 - 2 * 0.9, and y is 1.8 * 0.9 = 1.62 lower.
    const bool in_range = ai_aim_point({360.0, 10.0, 270.0}, {0.0, 10.0, 0.0}, {5.0f, 0.0f, -2.0f}, 7, 500.0f, aim);
    // 450 m at 500 m/s: 0.9 s of flight.
    EXPECT_TRUE(in_range);
    EXPECT_NEAR(aim.x, 364.5, 1e-3);
    EXPECT_NEAR(aim.y, 10.0 - 1.62, 1e-3);
    EXPECT_NEAR(aim.z, 268.2, 1e-3);
    // Range depends on the ammunition kind alone here, as the speed stays at 500 for all rows.
    // Kinds 0 and 15, on either side of the listed ones, get 500 m.
    const struct
    {
        int32_t kind;
        float range;
    } ranges[] = {{6, 300.0f}, {7, 500.0f}, {8, 800.0f}, {9, 2000.0f}, {10, 1000.0f}, {11, 1000.0f},
                  {12, 5000.0f}, {13, 10000.0f}, {14, 20000.0f}, {0, 500.0f}, {15, 500.0f}};
    for (const auto& r : ranges)
    {
        // The range itself is already too far: half a metre less is accepted, the exact distance
        // is not.
        EXPECT_TRUE(ai_aim_point({double(r.range) - 0.5, 0.0, 0.0}, {}, {}, r.kind, 500.0f, aim)) << r.kind;
        EXPECT_FALSE(ai_aim_point({double(r.range), 0.0, 0.0}, {}, {}, r.kind, 500.0f, aim)) << r.kind;
    }
}

} // namespace
