/*
 * Builds a small engine out of vehicle parts, cranks it with the starter and follows it tick by
 * tick through shaft speed, exhaust and sounds. The fixture spawns the vehicle and keeps pointers
 * to one shaft segment and the starter; run() then writes the control inputs and advances the
 * world. Speed, cylinder count and both sounds live in the engine network that the shaft segment
 * points to, so spawn_engine() has to come before any use of it.
 */
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/modular_engine/c_scene_vehicle_component_modular_engine.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

using engine_part_t = c_scene_vehicle_component_modular_engine;

// A starter engine of the generated parts: four shaft segments along z, a cylinder on each,
// fuel and air intakes, an exhaust outlet and a coolant manifold beside the cylinders, a
// pulley behind the shaft with a starter and an alternator on its belt, a clutch in front.
class modular_starter_engine : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"modular_engine_crankshaft", "modular_engine_cylinder_straight",
                          "modular_engine_intake_manifold", "modular_engine_air_manifold",
                          "modular_engine_exhaust_manifold_corner", "modular_engine_coolant_manifold",
                          "modular_engine_drive_belt", "modular_engine_starter", "modular_engine_alternator",
                          "modular_engine_clutch"});
        // Neither a fuel tank nor a battery is placed on the vehicle, so fuel and starter power
        // have to come from these two settings.
        game_settings_get_game_mode_settings().infinite_fuel = true;
        game_settings_get_game_mode_settings().infinite_batteries = true;
    }

    // With false, the intakes, outlet and coolant manifold are left out along with the cylinders;
    // shaft, belt, starter, alternator and clutch remain.
    void spawn_engine(bool with_cylinders)
    {
        vehicle = spawn(3, {0.0, 30.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            for (int32_t z = 0; z < 4; ++z)
            {
                // The segments fill z 0 to 3, so the belt at z 4 and the clutch at z -1 each touch
                // one end of the shaft.
                place(body, "modular_engine_crankshaft", {0, 0, z});
                if (with_cylinders)
                    place(body, "modular_engine_cylinder_straight", {0, 1, z});
            }
            if (with_cylinders)
            {
                place(body, "modular_engine_intake_manifold", {1, 1, 0});
                place(body, "modular_engine_air_manifold", {1, 1, 1});
                place(body, "modular_engine_exhaust_manifold_corner", {1, 1, 2});
                place(body, "modular_engine_coolant_manifold", {1, 1, 3});
            }
            place(body, "modular_engine_drive_belt", {0, 0, 4});
            place(body, "modular_engine_starter", {1, 0, 4});
            // Turned half about y so that their couplings face the pulley and the shaft.
            const int32_t half_turn[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
            // The nine numbers send (x, y, z) to (-x, y, -z), a true rotation and not a mirror
            // image. place() returns the placed part, whose rotation is overwritten while the body
            // is still being filled.
            std::copy(std::begin(half_turn), std::end(half_turn),
                      place(body, "modular_engine_alternator", {-1, 0, 4})->rotation);
            std::copy(std::begin(half_turn), std::end(half_turn),
                      place(body, "modular_engine_clutch", {0, 0, -1})->rotation);
        });
        ASSERT_NE(vehicle, nullptr);
        // Both parts are looked up by voxel on the vehicle that spawn() returned, not kept from
        // the callback.
        shaft = block_at<engine_part_t>(*vehicle, {0, 0, 0});
        starter = block_at<engine_part_t>(*vehicle, {1, 0, 4});
        ASSERT_TRUE(shaft != nullptr && starter != nullptr);
        ASSERT_NE(shaft->engine_island, nullptr);
    }

    // The inputs a player's controls would give: starter on, throttle and air valve open.
    void run(uint32_t ticks, bool starting)
    {
        // The inputs are written again before each tick, so a tick that changes them cannot affect
        // the next one.
        for (uint32_t i = 0; i < ticks; ++i)
        {
            starter->input_on.value = starting;
            // The engine without cylinders has no part at these voxels; the null check lets both
            // cases share this loop.
            for (const mm_vec3_s32& intake : {mm_vec3_s32{1, 1, 0}, mm_vec3_s32{1, 1, 1}})
                if (engine_part_t* part = block_at<engine_part_t>(*vehicle, intake))
                    part->input_value.value = 1.0f;
            tick();
        }
    }

    c_scene_vehicle_group* vehicle = nullptr;
    engine_part_t* shaft = nullptr;
    engine_part_t* starter = nullptr;
};

TEST_F(modular_starter_engine, starts_fires_and_keeps_below_the_rev_limit)
{
    spawn_engine(true);
    engine_network& group = *shaft->engine_island;
    ASSERT_EQ(group.cylinder_count, 4u);
    EXPECT_EQ(vehicle->engine_networks.size(), 1u);
    // Cylinders and the parts beside them must join into one network, or the single fuel intake
    // could not serve all four cylinders.
    EXPECT_EQ(vehicle->manifold_networks.size(), 1u);
    engine_part_t* cylinder = block_at<engine_part_t>(*vehicle, {0, 1, 0});
    ASSERT_NE(cylinder->manifold_island, nullptr);
    EXPECT_EQ(cylinder->manifold_island->parts_type_9.size(), 1u);
    EXPECT_EQ(cylinder->manifold_island->parts_type_28.size(), 1u);

    bool fired_slow = false;
    bool sounded = false;
    // Stops as soon as the speed passes 5; the 400 ticks only bound an engine that never gets
    // there, which the check after the loop then reports.
    for (uint32_t i = 0; i < 400 && group.crank_speed <= 5.0f; ++i)
    {
        const float before = group.crank_speed;
        run(1, true);
        fired_slow = fired_slow || (before <= 2.0f && cylinder->exhaust_flow > 0.0f && group.crank_speed > 2.0f);
        // Latched, because the starter sound may have moved on to another state by the time the
        // loop ends.
        sounded = sounded || group.trigger_sound.state != looped_state_idle;
    }
    EXPECT_GT(group.crank_speed, 5.0f);
    EXPECT_TRUE(sounded);
    mm_string text;
    cylinder->get_tooltip(text, {}, 1);
    const std::string shown = text.c_str();
    EXPECT_NE(shown.find("Air:Fuel Ratio 14.0"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Exhaust 100%"), std::string::npos) << shown;

    // The engine runs on alone and its sound follows; the starter's sound goes to its end.
    run(120, false);
    EXPECT_NE(group.running_sound.state, looped_state_idle);
    EXPECT_TRUE(group.trigger_sound.state == looped_state_end || group.trigger_sound.state == looped_state_idle);

    // Near the limit the throttle closes: never more than one tick's gain above 60.
    group.crank_speed = 59.5f;
    float highest = 0.0f;
    for (uint32_t i = 0; i < 240; ++i)
    {
        run(1, false);
        highest = std::max(highest, group.crank_speed);
    }
    // The speed must still rise from 59.5; otherwise an engine that merely coasted down would pass
    // the upper bound.
    EXPECT_GT(highest, 59.5f);
    EXPECT_LT(highest, 60.1f);
}

TEST_F(modular_starter_engine, a_shaft_without_cylinders_gets_only_the_starter_sound)
{
    spawn_engine(false);
    engine_network& group = *shaft->engine_island;
    EXPECT_EQ(group.cylinder_count, 0u);
    EXPECT_EQ(group.running_sound.definition, nullptr);
    EXPECT_NE(group.trigger_sound.definition, nullptr);
    run(30, true);
    EXPECT_NE(group.trigger_sound.state, looped_state_idle);
    EXPECT_GT(group.crank_speed, 0.0f);
    // 5 is the speed the engine with cylinders has to pass, so the starter alone must not reach
    // beyond it in these 30 ticks.
    EXPECT_LE(group.crank_speed, 5.0f);
}

} // namespace
