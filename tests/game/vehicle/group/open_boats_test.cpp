#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/world/characters/c_scene_object_character.h"

#include "support/host_flag.h"
#include "support/spawned_vehicle_fixture.h"
#include "support/test_files.h"
#include "tools/open_boat_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{

namespace open_layout = open_boat_layout;

// The boats a player sails, read from the files the build writes and spawned on the flat sea
// in real Bullet under the Career rules (no infinite fuel or batteries), ticked in the game's
// order and driven from their seat's controls as a character writes them.
class open_boats : public spawned_vehicle_test
{
protected:
    struct boat_case
    {
        const char* file;
        mm_vec3_s32 seat;
        mm_vec3_s32 propeller;
        int32_t batteries;
        // The hull's closed compartments (the raft has none: its blocks float it).
        uint32_t compartments;
    };

    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"01_block", "seat", "seat_passenger", "motor_small", "battery_small",
                          "trans_block_straight", "propeller_marine", "rudder", "ladder_small"});
        game_settings_get_game_mode_settings().infinite_fuel = false;
        game_settings_get_game_mode_settings().infinite_batteries = false;
    }

    static std::string data_file(const std::string& name)
    {
        const char* data = std::getenv("TIDEHOLLOW_DATA");
        return std::string(data != nullptr ? data : "") + "/rom/data/" + name;
    }

    // Spawned with its keel at the surface, bow along world +z.
    void spawn_boat(const boat_case& c)
    {
        const std::string text = test_read_file(data_file(c.file));
        ASSERT_FALSE(text.empty()) << c.file;
        mm_mat4_f64 place_at;
        math_mat4_f64_translation(place_at) = {20.0, 0.5, 20.0};
        boat = spawn_file(bytes_of_text(text), 1, place_at);
        ASSERT_NE(boat, nullptr);
        ASSERT_EQ(boat->bodies.size(), 1u);
        body = boat->bodies.get(0);
        ASSERT_NE(body->physics_object, nullptr);
        seat = block_at<c_scene_vehicle_component_seat>(*boat, c.seat);
        ASSERT_NE(seat, nullptr);
        controls = {};
        lowest_up = 1.0;
    }

    void run(uint32_t ticks)
    {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            pilot.write_seat_controls(controls, seat);
            seat->update_controls();
            scene.step();
            container.sync_transforms(args);
            tick();
            ++world.clock.ticks;
            lowest_up = std::min(lowest_up, up().y);
        }
    }

    mm_vec3_f64 at(const mm_vec3_s32& voxel) const
    {
        return body_voxel_world_point(body, {double(voxel.x), double(voxel.y), double(voxel.z)});
    }
    mm_vec3_f64 up() const { return math_mat4_f64_rotate_vec3(body->physics_object->get_transform(), {0.0, 1.0, 0.0}); }
    double speed() const
    {
        const mm_vec3& v = body->physics_object->linear_velocity;
        return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    }
    double heading() const
    {
        const mm_vec3_f64 f = math_mat4_f64_rotate_vec3(body->physics_object->get_transform(), {0.0, 0.0, 1.0});
        return std::atan2(f.x, f.z);
    }

    // The batteries' charge, in units of one full battery.
    float charge() const
    {
        float sum = 0.0f;
        for (c_scene_vehicle_component_base* block : body->components)
            if (block->definition != nullptr && block->definition->file_name.equals_c_string("battery_small"))
                sum += static_cast<c_scene_vehicle_component_electric*>(block)->electric_a.charge;
        return sum;
    }

    float hull_water() const
    {
        float water = 0.0f;
        for (uint32_t i = 0; i < body->hull.get_compartment_count(); ++i)
            water += body->hull.get_compartment(i)->contents.vol_total;
        return water;
    }

    c_scene_vehicle_group* boat = nullptr;
    c_scene_vehicle_body* body = nullptr;
    c_scene_vehicle_component_seat* seat = nullptr;
    c_scene_object_character pilot;
    character_seat_controls controls;
    double lowest_up = 1.0;
};

} // namespace

// Each boat settles upright with its propeller under water (and the motor boat's hull dry);
// its forward axis alone drives it from its batteries, with charge for kilometres at full
// throttle; its side axis turns it; let go, it slows.
TEST_F(open_boats, each_boat_floats_and_runs_ahead_from_its_batteries_under_the_career_rules)
{
    host_flag host(true);
    const boat_case cases[] = {
        {"preset_vehicles_advanced/small_motor_boat.xml", open_layout::boat_helm_at, open_layout::boat_propeller_at,
         open_layout::boat_batteries, 1},
        {"missions/rescue_at_sea/vehicle_1.xml", open_layout::boat_helm_at, open_layout::boat_propeller_at,
         open_layout::boat_batteries, 1},
        {"preset_vehicles_advanced/simple_raft.xml", open_layout::raft_seat_at, open_layout::raft_propeller_at,
         open_layout::raft_batteries, 0},
    };
    for (const boat_case& c : cases)
    {
        SCOPED_TRACE(c.file);
        spawn_boat(c);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(body->hull.get_compartment_count(), c.compartments);
        run(10 * 60);
        EXPECT_GT(lowest_up, 0.98) << "upright";
        EXPECT_LT(at(c.propeller).y, world.ocean.sea_height - 0.1) << "the propeller in the water";
        EXPECT_EQ(hull_water(), 0.0f) << "a dry hull";
        EXPECT_FLOAT_EQ(charge(), float(c.batteries));

        const mm_vec3_f64 start = at(c.seat);
        const double bow = heading();
        controls.axes[open_layout::throttle_axis] = 1.0f;
        run(60 * 60);
        const mm_vec3_f64 end = at(c.seat);
        const double travelled = (end.x - start.x) * std::sin(bow) + (end.z - start.z) * std::cos(bow);
        EXPECT_GT(travelled, 180.0) << "at least 3 m/s";
        const float used = float(c.batteries) - charge();
        ASSERT_GT(used, 0.0f) << "the motor draws on the batteries";
        EXPECT_GT(travelled * float(c.batteries) / used, 2500.0) << "kilometres of charge at full throttle";
        EXPECT_GT(lowest_up, 0.95) << "never capsized";
        EXPECT_EQ(hull_water(), 0.0f);

        const double before = heading();
        controls.axes[open_layout::steer_axis] = 1.0f;
        run(3 * 60);
        const double turned = std::remainder(heading() - before, 2.0 * 3.14159265358979);
        EXPECT_LT(turned, -0.3) << "the rudder turns the bow to starboard";

        const double driven = speed();
        controls = {};
        run(10 * 60);
        EXPECT_LT(speed(), 0.5 * driven);
        remove_vehicle(1);
    }
}

// The rescue boat as its mission moors it: spawned static at the height it floats at, it
// stays exactly there for ten minutes in a wind and a current that carry a free one off
// within one. Boarding lets it go (tests/game/app/server/boat_boarding_net.cpp).
TEST_F(open_boats, a_boat_spawned_static_stays_moored_for_ten_minutes_in_wind_and_current)
{
    host_flag host(true);
    const boat_case rescue{"missions/rescue_at_sea/vehicle_1.xml", open_layout::boat_helm_at,
                           open_layout::boat_propeller_at, open_layout::boat_batteries, 1};
    world.weather.wind = {6.0f, 0.0f, 4.0f};
    world.ocean.motion = {0.4f, 0.0f, 0.3f};

    spawn_boat(rescue);
    if (HasFatalFailure())
        return;
    run(20 * 60);
    const mm_vec3_f64 afloat = at(rescue.seat);
    run(60 * 60);
    EXPECT_GT(math_vec3_f64_distance(at(rescue.seat), afloat), 3.0) << "a free boat drifts off";
    remove_vehicle(1);

    spawn_static = true;
    mm_mat4_f64 mooring;
    math_mat4_f64_translation(mooring) = {20.0, open_layout::boat_afloat_origin_y, 20.0};
    boat = spawn_file(bytes_of_text(test_read_file(data_file(rescue.file))), 1, mooring);
    body = boat->bodies.get(0);
    seat = block_at<c_scene_vehicle_component_seat>(*boat, rescue.seat);
    ASSERT_TRUE(boat->is_static);
    const mm_vec3_f64 moored = at(rescue.seat);
    EXPECT_NEAR(moored.y, afloat.y, 0.05) << "moored at the height it floats at";
    run(10 * 60 * 60);
    EXPECT_TRUE(boat->is_static);
    EXPECT_LT(math_vec3_f64_distance(at(rescue.seat), moored), 0.01) << "still at its mooring";
    EXPECT_FLOAT_EQ(charge(), float(rescue.batteries));
}
