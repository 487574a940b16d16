#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/components/engine/c_scene_vehicle_component_engine.h"
#include "game/vehicle/components/force_emitter/c_scene_vehicle_component_force_emitter.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/world/characters/c_scene_object_character.h"

#include "support/host_flag.h"
#include "support/journey_boat.h"
#include "support/spawned_vehicle_fixture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

namespace journey_layout = journey_boat_layout;

// The build's test boat read from its file and spawned on the flat sea in real Bullet, ticked
// in the game's order: the physics step, the transforms read back, then the vehicle tick.
// Its seat's controls are written by a character, as a player's are; the seat's own outputs,
// wired straight to the engine, are its throttle and switch.
class journey_boat : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"01_block", "engine", "battery_small", "trans_block_straight",
                          "propeller_marine", "seat"});
        game_settings_get_game_mode_settings().infinite_fuel = true;
        text = test_read_file(journey_boat_path());
        ASSERT_FALSE(text.empty()) << journey_boat_path();
    }

    // Spawned with its keel just under the surface, bow along world +z.
    void spawn_boat()
    {
        c_scene_vehicle_group source;
        ASSERT_TRUE(source.read_document(structure(), mm_document_xml, bytes_of_text(text)));
        mm_mat4_f64 place_at;
        math_mat4_f64_translation(place_at) = {20.0, 0.5, 20.0};
        boat = spawn_source(source, 1, place_at);
        ASSERT_EQ(boat->bodies.size(), 1u);
        body = boat->bodies.get(0);
        ASSERT_NE(body->physics_object, nullptr);
        seat = block_at<c_scene_vehicle_component_seat>(*boat, journey_layout::seat_at);
        engine = block_at<c_scene_vehicle_component_engine>(*boat, journey_layout::engine_at);
        propeller = block_at<c_scene_vehicle_component_force_emitter>(*boat, journey_layout::propeller_at);
        ASSERT_TRUE(seat != nullptr && engine != nullptr && propeller != nullptr);
        ASSERT_NE(engine->torque_port.island, nullptr) << "the shaft reaches the engine";
        EXPECT_EQ(engine->torque_port.island, propeller->torque_value.island) << "and the propeller";
    }

    vehicle_serialise_context structure()
    {
        vehicle_serialise_context context;
        context.definition_library = &library;
        context.flags = vehicle_serialise_context::flag_structure;
        return context;
    }

    // One tick of the game's order. The per-tick game logic first writes the controls a
    // character hands to the seat and steps the seat's outputs at once.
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

    mm_vec3_f64 at(const mm_vec3_f64& voxel) const { return body_voxel_world_point(body, voxel); }
    mm_vec3_f64 centre() const { return at({4.0, 3.0, 9.5}); }
    // The body's +y and +z in the world.
    mm_vec3_f64 up() const { return math_mat4_f64_rotate_vec3(body->physics_object->get_transform(), {0.0, 1.0, 0.0}); }
    mm_vec3_f64 forward() const
    {
        return math_mat4_f64_rotate_vec3(body->physics_object->get_transform(), {0.0, 0.0, 1.0});
    }
    // How deep the middle of the keel is under the flat sea.
    double draft() const { return world.ocean.sea_height - at({4.0, -0.5, 9.5}).y; }
    double speed() const { return math_vec3_length(body->physics_object->linear_velocity); }

    float cabin_water() const
    {
        float water = 0.0f;
        for (uint32_t i = 0; i < body->hull.get_compartment_count(); ++i)
            water += body->hull.get_compartment(i)->contents.vol_total;
        return water;
    }

    std::string text;
    c_scene_vehicle_group* boat = nullptr;
    c_scene_vehicle_body* body = nullptr;
    c_scene_vehicle_component_seat* seat = nullptr;
    c_scene_vehicle_component_engine* engine = nullptr;
    c_scene_vehicle_component_force_emitter* propeller = nullptr;
    c_scene_object_character pilot;
    character_seat_controls controls;
    double lowest_up = 1.0;
};

} // namespace

// The file the build wrote reads back into a vehicle that writes the same bytes.
TEST_F(journey_boat, the_file_reads_back_and_writes_the_same_bytes)
{
    c_scene_vehicle_group vehicle;
    ASSERT_TRUE(vehicle.read_document(structure(), mm_document_xml, bytes_of_text(text)));
    EXPECT_FALSE(vehicle.load_failed);
    EXPECT_EQ(vehicle.bodies.get(0)->components.size(), 633u)
        << "the hull, the drive line and the seat; the battery takes a cell of the bottom wall";
    EXPECT_EQ(vehicle.links.size(), 3u) << "the seat's axis and hotkey to the engine, the battery's power";
    EXPECT_EQ(std::string(vehicle.write_xml(structure()).c_str()), text);
}

// Afloat and upright with a dry cabin; the hotkey starts the engine; the forward axis drives
// it more than 40 m ahead in 20 s; with the axis back at 0 it slows down.
TEST_F(journey_boat, settles_afloat_starts_on_its_hotkey_and_drives_ahead_on_its_forward_axis)
{
    host_flag host(true);
    spawn_boat();
    ASSERT_EQ(body->hull.get_compartment_count(), 1u) << "one closed cabin";

    run(20 * 60);
    const double settled = draft();
    double low = settled, high = settled;
    for (uint32_t i = 0; i < 5 * 60; ++i)
    {
        run(1);
        low = std::min(low, draft());
        high = std::max(high, draft());
    }
    EXPECT_GT(settled, 0.3);
    EXPECT_LT(settled, 1.2);
    EXPECT_LT(high - low, 0.02) << "a steady draft";
    EXPECT_GT(lowest_up, 0.95) << "upright";
    EXPECT_EQ(cabin_water(), 0.0f) << "a dry cabin";
    EXPECT_EQ(engine->rps, 0.0f);

    // Hotkey 1 pressed for a moment: the toggle stays on and the starter turns the engine.
    controls.hotkeys[journey_layout::start_hotkey] = true;
    run(10);
    controls.hotkeys[journey_layout::start_hotkey] = false;
    run(110);
    EXPECT_TRUE(seat->hotkey_outputs[journey_layout::start_hotkey].value);
    EXPECT_EQ(engine->is_on, 1u);
    EXPECT_GT(engine->rps, 2.0f) << "running";

    const mm_vec3_f64 start = centre();
    const mm_vec3_f64 ahead = forward();
    controls.axes[journey_layout::throttle_axis] = 1.0f;
    run(20 * 60);
    const mm_vec3_f64 end = centre();
    const double travelled =
        (end.x - start.x) * ahead.x + (end.y - start.y) * ahead.y + (end.z - start.z) * ahead.z;
    EXPECT_GT(travelled, 40.0);
    EXPECT_GT(engine->throttle_input.value, 0.99f) << "the forward axis is the throttle";
    EXPECT_GT(engine->rps, 15.0f);
    EXPECT_GT(lowest_up, 0.9) << "never capsized";
    EXPECT_EQ(cabin_water(), 0.0f);

    const double driven = speed();
    controls.axes[journey_layout::throttle_axis] = 0.0f;
    run(10 * 60);
    EXPECT_LT(speed(), 0.5 * driven) << "it slows with the throttle shut";
}
