/*
 * Lets vehicle blocks work with the world's source registry: a transponder adopts its saved entry,
 * a probe and a detector read temperature and radiation, and a drill swivel finds its string.
 * SetUp loads the vehicle but does not put it in the world; the tests call enter() for that, and
 * TearDown takes it out again. Blocks reach the registry through world.services, and the sensing
 * tests tick them by calling update with arguments from tick_args.
 */
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/vehicle_lifecycle_args.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/environment/c_world_environment.h"
#include "game/world/environment/environment_queries.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/environment/weather/c_scene_weather.h"

#include "support/flat_world.h"
#include "support/host_flag.h"
#include "support/vehicle_block_rig.h"
#include "support/vehicle_lifecycle_fixtures.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

namespace
{
// A client's vehicle of sensing blocks and a drill swivel in a world whose sources and
// environment are the world's own, as a saved world left them.
class world_sources_vehicle : public vehicle_lifecycle_test
{
protected:
    static constexpr uint32_t sources_vehicle_id = 9;

    void SetUp() override
    {
        game_settings_get_game_mode_settings().infinite_batteries = true;
        load_definitions({"01_block", "transponder", "temperature_probe", "radiation_detector",
                          "oil_rig_drill_swivel"});
        // One registry serves as both the source store and the drill rod store, so rods loaded
        // from env_data are the ones the rig searches.
        world.services.sources = &sources;
        world.services.environment = &environment;
        world.services.drill_rods = &sources;

        // Built only to be written out as bytes, from which the vehicle under test is loaded. Body
        // id 1 and the swivel's voxel must match the constraint in the drill rod test.
        c_scene_vehicle_group source;
        c_scene_vehicle_body* body = source.add_body(1);
        place(*body, "01_block", {0, 0, 0});
        place(*body, "transponder", {2, 0, 0});
        place(*body, "temperature_probe", {4, 0, 0});
        place(*body, "radiation_detector", {6, 0, 0});
        place(*body, "oil_rig_drill_swivel", {8, 4, 4});
        source.bodies_id = 1;
        vehicle_load_args load;
        load.scene = &scene;
        load.library = &library;
        vehicle.vehicle_id = sources_vehicle_id;
        vehicle.load_from_buffer(load, file_bytes(source), builds);
        ASSERT_FALSE(vehicle.load_failed);
    }

    void TearDown() override { remove_from_world(vehicle, scene, &couplers); }

    // Kept apart from SetUp so that a test can fill the registry first, as the drill rod test
    // does. Changes the scene has queued take effect when its events are applied at the end.
    void enter()
    {
        vehicle_add_to_world_args args;
        args.resources = &resources;
        args.scene = &scene;
        args.world = &world.services;
        args.couplers = &couplers;
        args.builds = &builds;
        args.requests = &requests;
        vehicle.add_to_world(args);
        scene.apply_queued_events();
    }

    // Null when the component there is not a logic gate, so the tests assert before use. It looks
    // along y = z = 0, where the sensing blocks stand.
    c_scene_vehicle_component_logic_gate* gate_at(int32_t x)
    {
        return dynamic_cast<c_scene_vehicle_component_logic_gate*>(vehicle.find_component_at_voxel(x, 0, 0));
    }

    // The physics object and centre of mass come from the block's own body, so the arguments fit
    // only blocks of that body.
    vehicle_component_update_args tick_args(const c_scene_vehicle_component_base& block)
    {
        vehicle_component_update_args args;
        args.world = &world.services;
        args.scene = &scene;
        args.vehicle_id = sources_vehicle_id;
        args.physics_object = block.body->physics_object;
        args.center_of_mass = block.body->center_of_mass;
        return args;
    }

    mm_vec3_f64 world_point_of(const c_scene_vehicle_component_base& block)
    {
        const vehicle_component_update_args args = tick_args(block);
        return component_world_point_get(block, args.physics_object, args.center_of_mass).position;
    }

    scoped_game_settings settings;
    world_scene scene;
    flat_world world;
    c_scene_ocean ocean;
    c_scene_weather weather;
    c_particle_system particles;
    c_world_source_registry sources;
    // Built from the four members above, which must stay declared before it: members are
    // constructed in declaration order.
    c_world_environment environment{sources, ocean, weather, particles};
    mm_queue_owned<vehicle_body_build> builds;
    vehicle_coupling_lists couplers;
    c_client_to_server_request_queue requests;
    c_scene_vehicle_group vehicle;
};
} // namespace

TEST_F(world_sources_vehicle, a_transponder_block_takes_over_the_entry_saved_for_its_vehicle)
{
    enter();
    // The entry names only the vehicle; the block's first update finds it, holds it and fills in
    // its body and voxel. The list size of 1 below shows that no second entry was made.
    mm_shared_data<vehicle_world_transponder> saved =
        sources.add_transponder(sources_vehicle_id, vehicle_world_transponder::whole_vehicle, {});
    c_scene_vehicle_component_logic_gate* transponder = gate_at(2);
    ASSERT_NE(transponder, nullptr);
    transponder->input_bool_1.value = true;
    vehicle_component_update_args args = tick_args(*transponder);
    transponder->update(args);

    EXPECT_EQ(transponder->sensing().transponder_handle.get(), saved.get());
    EXPECT_EQ(sources.transponders.size(), 1u);
    EXPECT_EQ(saved.get()->body_index, transponder->body->user_record.index);
    EXPECT_EQ(saved.get()->voxel_position.x, 2);
    EXPECT_TRUE(saved.get()->active);
}

TEST_F(world_sources_vehicle, probe_and_detector_read_the_worlds_temperature_and_radiation)
{
    enter();
    c_scene_vehicle_component_logic_gate* probe = gate_at(4);
    c_scene_vehicle_component_logic_gate* detector = gate_at(6);
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(detector, nullptr);

    // A burning fire over the probe and a source beside the detector.
    const mm_vec3_f64 probe_at = world_point_of(*probe);
    mm_shared_data<world_fire_source> fire = sources.add_fire(particles, 50.0f);
    fire.get()->position = probe_at;
    fire.get()->magnitude = 0.5f;
    const mm_vec3_f64 detector_at = world_point_of(*detector);
    mm_shared_data<vehicle_world_radiation_source> source =
        sources.add_radiation_source({detector_at.x, detector_at.y, detector_at.z + 20.0}, 10.0f, nullptr);

    vehicle_component_update_args args = tick_args(*probe);
    // The loop advances the world clock itself, since the ticks are its counter, and updates the
    // probe 33 times, at ticks 16 to 48.
    for (world.clock.ticks = 16; world.clock.ticks <= 48; ++world.clock.ticks)
        probe->update(args);
    const float expected_temperature =
        environment_get_temperature(probe_at, sources, ocean, weather, particles, false);
    // Guards the next check: if the fire changed nothing, a probe that ignored sources would pass
    // too.
    EXPECT_NE(expected_temperature, environment_get_base_temperature(probe_at, ocean, weather, false));
    EXPECT_FLOAT_EQ(probe->output_float_1.value, expected_temperature);

    args = tick_args(*detector);
    detector->update(args);
    // Strength 10 from 20 away reads as 8. The exact comparison below ties the detector to the
    // environment's own radiation query.
    EXPECT_FLOAT_EQ(detector->output_float_1.value, 8.0f);
    EXPECT_EQ(detector->output_float_1.value, environment_get_radiation(detector_at, sources, nullptr));
}

TEST_F(world_sources_vehicle, a_clients_rig_finds_its_string_among_the_worlds_drill_rods)
{
    host_flag client(false);
    mm_document in(mm_document_xml, 0);
    ASSERT_TRUE(in.from_string(mm_string(
        "<env_data><drill_rod_data><d pseudo_id=\"3\" segments=\"2\"><vehicle_constraints>"
        "<c vehicle_id=\"9\" body_id=\"1\"><voxel_position x=\"8\" y=\"4\" z=\"4\"/></c>"
        "</vehicle_constraints></d></drill_rod_data></env_data>")));
    // The rod must be loaded before the vehicle enters. Its constraint names vehicle 9, body 1 and
    // voxel 8, 4, 4, which is the swivel.
    sources.serialise_env_data(in, in.node(in.xml_archive(), mm_string("env_data")));
    ASSERT_EQ(sources.get_string_count(), 1u);

    enter();
    c_scene_vehicle_component_oil_rig* swivel = vehicle.find_component_at_voxel(8, 4, 4)->as_oil_rig();
    ASSERT_NE(swivel, nullptr);
    // The link runs both ways: the rig holds the string, and the string's first holder points back
    // at the rig. The pseudo_id of 3 has become its string_id.
    EXPECT_EQ(swivel->held_string, sources.get_string(0));
    EXPECT_EQ(sources.get_string(0)->holders.get(0).rig, swivel);
    EXPECT_EQ(sources.get_string(0)->string_id, 3u);
}
