/*
 * Loads small vehicles from file bytes, adds them to a flat world and checks the side effects of
 * add_to_world outside the physics. The fixture owns the scene, the world services, the builds,
 * the couplers and the request queue, and add_args hands pointers to them to the vehicle. A test
 * builds a source group, loads it as vehicle 9, sets any further arguments, adds the vehicle and
 * compares the state. Each test takes its vehicle out again with remove, while the scene and the
 * lists it was entered into still exist.
 */
#include "engine/audio/c_audio_manager.h"
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/components/camera/c_scene_vehicle_component_camera.h"
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"
#include "game/vehicle/group/vehicle_lifecycle_args.h"
#include "game/vehicle/group/spawning/vehicle_pending_record.h"
#include "tests/support/flat_world.h"
#include "tests/support/host_flag.h"
#include "tests/support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// What a vehicle entering the world does for the world beside its physics: the pending
// records, the blocks' runtime, the cameras' identity and the drilling rigs.
class vehicle_group_spawn_steps : public vehicle_lifecycle_test
{
protected:
    void SetUp() override
    {
        load_definitions({"01_block", "camera_small", "gate_bool_or", "multibody_door_hinge_a",
                          "multibody_door_hinge_b", "oil_rig_drill_storage", "oil_rig_drill_swivel"});
    }

    // Body 1 holds a block, a storage rack and a swivel; body 4 a block and a camera.
    void build_source(c_scene_vehicle_group& source, bool spawn_rod = true)
    {
        c_scene_vehicle_body* first = source.add_body(1);
        place(*first, "01_block", {0, 0, 0});
        place(*first, "oil_rig_drill_storage", {4, 4, 4})->as_oil_rig()->spawn_rod = spawn_rod;
        place(*first, "oil_rig_drill_swivel", {8, 4, 4});
        // Unique id 4 sits at body index 1, so a test that expects 4 notices when the index is
        // used in its place.
        c_scene_vehicle_body* second = source.add_body(4);
        place(*second, "01_block", {0, 0, 12});
        place(*second, "camera_small", {1, 0, 12});
        source.bodies_id = 4;
    }

    // Writes the source to bytes and reads them back, so the tests work on a vehicle as loading
    // leaves it, not on the hand-built one. The id 9 is set on the group here, and the pending
    // records, holders and expected requests below refer to it.
    void load(c_scene_vehicle_group& source, c_scene_vehicle_group& vehicle)
    {
        vehicle_load_args args;
        args.scene = &scene;
        args.library = &library;
        vehicle.vehicle_id = 9;
        vehicle.load_from_buffer(args, file_bytes(source), builds);
        ASSERT_FALSE(vehicle.load_failed);
    }

    // The arguments point at members of the fixture and own nothing. The pending list and the
    // audio managers are not filled in here; the tests that need them set them on the returned
    // value.
    vehicle_add_to_world_args add_args(bool first_spawn)
    {
        vehicle_add_to_world_args args;
        args.resources = &resources;
        args.scene = &scene;
        args.world = &world.services;
        args.couplers = &couplers;
        args.builds = &builds;
        args.requests = &requests;
        args.is_first_spawn = first_spawn;
        return args;
    }

    void remove(c_scene_vehicle_group& vehicle) { remove_from_world(vehicle, scene, &couplers); }

    world_scene scene;
    flat_world world;
    mm_queue_owned<vehicle_body_build> builds;
    vehicle_coupling_lists couplers;
    c_client_to_server_request_queue requests;
};

std::shared_ptr<vehicle_pending_record> pending(uint32_t vehicle_id)
{
    auto record = std::make_shared<vehicle_pending_record>();
    record->vehicle_id = vehicle_id;
    return record;
}

} // namespace

TEST_F(vehicle_group_spawn_steps, the_vehicles_pending_records_are_released_and_the_others_keep_their_order)
{
    c_scene_vehicle_group source;
    place(*source.add_body(1), "01_block", {0, 0, 0});
    c_scene_vehicle_group vehicle;
    load(source, vehicle);

    vehicle_pending_record_list list;
    std::shared_ptr<vehicle_pending_record> waiting = pending(9);
    // A weak pointer watches the record without holding a share, so it can tell when the last
    // owner lets go.
    std::weak_ptr<vehicle_pending_record> unshared;
    {
        // The inner scope ends the local share, and the temporary list of the loop ends its
        // copies. After the block, the pending list is the sole owner of this record.
        std::shared_ptr<vehicle_pending_record> only_world = pending(9);
        unshared = only_world;
        for (const auto& record : {pending(3), waiting, pending(5), only_world, std::shared_ptr<vehicle_pending_record>()})
            list.push_back(record);
    }

    vehicle_add_to_world_args args = add_args(false);
    args.pending = &list;
    vehicle.add_to_world(args);

    // Of 3, 9, 5, 9 and an empty entry, the two nines go and 3, 5 and the empty entry remain in
    // that order. An empty entry must be stepped over, not read and not dropped.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.get(0)->vehicle_id, 3u);
    EXPECT_EQ(list.get(1)->vehicle_id, 5u);
    EXPECT_EQ(list.get(2), nullptr);
    // The world's share is gone: a record nobody else holds is freed, a held one lives on.
    EXPECT_TRUE(unshared.expired());
    EXPECT_EQ(waiting.use_count(), 1);
    remove(vehicle);
}

TEST_F(vehicle_group_spawn_steps, blocks_take_their_audio_and_cameras_learn_where_they_are)
{
    c_scene_vehicle_group source;
    build_source(source);
    // The joint spans two bodies, with its halves on neighbouring voxels, so that the hinge is
    // loaded together with its partner.
    c_scene_vehicle_body* hinge_body = source.add_body(6);
    place(*source.bodies.get(0), "multibody_door_hinge_a", {2, 0, 0});
    place(*hinge_body, "multibody_door_hinge_b", {2, 1, 0});
    place(*source.bodies.get(0), "gate_bool_or", {3, 0, 0});
    source.bodies_id = 6;
    c_scene_vehicle_group vehicle;
    load(source, vehicle);

    auto* gate = static_cast<c_scene_vehicle_component_logic_gate*>(vehicle.find_component_at_voxel(3, 0, 0));
    auto* hinge = vehicle.find_component_at_voxel(2, 0, 0)->as_multibody();
    auto* camera = vehicle.find_component_at_voxel(1, 0, 12)->as_camera();
    ASSERT_NE(hinge, nullptr);
    ASSERT_NE(camera, nullptr);
    // A value other than 0 makes the reset on entering the world visible.
    gate->ticks_since_start = 7;
    EXPECT_EQ(camera->feed_registered, 0);

    c_audio_manager audio;
    c_audio_positional_manager pool;
    vehicle_add_to_world_args args = add_args(false);
    args.audio = &audio;
    args.positional_audio = &pool;
    vehicle.add_to_world(args);

    EXPECT_EQ(gate->ticks_since_start, 0u);
    EXPECT_EQ(hinge->sound.pool, &pool);
    EXPECT_EQ(camera->feed_registered, 1);
    EXPECT_EQ(camera->feed_vehicle_id, 9u);
    // The unique id of the camera's body, not its index.
    EXPECT_EQ(camera->feed_body_id, 4u);
    EXPECT_EQ(camera->feed_voxel.x, 1);
    EXPECT_EQ(camera->feed_voxel.y, 0);
    EXPECT_EQ(camera->feed_voxel.z, 12);
    remove(vehicle);
}

TEST_F(vehicle_group_spawn_steps, only_the_hosts_first_spawn_asks_for_rods_in_racks_set_to_spawn_one)
{
    struct row
    {
        bool host;
        bool first_spawn;
        bool spawn_rod;
        uint32_t requests;
    };
    // The first row meets all three conditions, and each later row breaks exactly one of them: the
    // first spawn, the rack's setting, then being the host.
    for (const row& r : {row{true, true, true, 1}, row{true, false, true, 0}, row{true, true, false, 0},
                         row{false, true, true, 0}})
    {
        host_flag host(r.host);
        c_scene_vehicle_group source;
        build_source(source, r.spawn_rod);
        c_scene_vehicle_group vehicle;
        load(source, vehicle);
        // The queue belongs to the fixture and outlives a row, so the previous row's request has
        // to go before counting.
        requests.requests.clear();
        vehicle.add_to_world(add_args(r.first_spawn));
        // This must stop the test on a wrong count, because the next step reads entry 0.
        ASSERT_EQ(requests.requests.size(), r.requests) << r.host << r.first_spawn << r.spawn_rod;
        if (r.requests != 0)
        {
            auto* request = dynamic_cast<c_client_to_server_request_spawn_drill_rod_storage*>(requests.requests.get(0));
            ASSERT_NE(request, nullptr);
            EXPECT_EQ(request->kind, 104u);
            EXPECT_EQ(request->vehicle_id, 9u);
            // Despite the field's name, the expected value is the body's unique id: the rack's
            // body has id 1 but stands at index 0.
            EXPECT_EQ(request->body_index, 1u);
            EXPECT_EQ(request->voxel_position.x, 4);
            EXPECT_EQ(request->voxel_position.y, 4);
            EXPECT_EQ(request->voxel_position.z, 4);
        }
        // The rows share one scene, so the vehicle must leave before the next row adds its own.
        remove(vehicle);
    }
}

TEST_F(vehicle_group_spawn_steps, a_clients_rigs_take_hold_of_the_strings_that_name_them)
{
    host_flag client(false);
    c_scene_vehicle_group source;
    build_source(source);
    c_scene_vehicle_group vehicle;
    load(source, vehicle);
    auto* rack = vehicle.find_component_at_voxel(4, 4, 4)->as_oil_rig();
    auto* swivel = vehicle.find_component_at_voxel(8, 4, 4)->as_oil_rig();
    ASSERT_NE(rack, nullptr);
    ASSERT_NE(swivel, nullptr);

    auto holder = [](int32_t x, uint32_t vehicle_id, uint32_t body_id, bool reversed) {
        vehicle_drill_rod_holder h;
        h.voxel_position = {x, 4, 4};
        h.vehicle_id = vehicle_id;
        h.body_id = body_id;
        h.reversed = reversed;
        return h;
    };
    auto held = std::make_shared<vehicle_drill_rod_string>();
    held->holders.push_back(holder(4, 3, 1, false)); // another vehicle
    // The one entry that fits in voxel, vehicle and body: the swivel at (8, 4, 4) on body 1 of
    // vehicle 9. Its reversed flag decides which end of the string the swivel becomes.
    held->holders.push_back(holder(8, 9, 1, true));
    held->holders.push_back(holder(4, 9, 4, false)); // a body of this vehicle without that block
    auto locked = std::make_shared<vehicle_drill_rod_string>();
    locked->lock = 1;
    // The entry names the rack correctly, so the lock is the only thing that keeps the string from
    // being taken.
    locked->holders.push_back(holder(4, 9, 1, false));
    flat_world_drill_rods rods;
    // The locked string comes first, so the search has to go on past it to reach the other one.
    rods.strings = {locked, held};
    world.services.drill_rods = &rods;

    vehicle.add_to_world(add_args(true));

    EXPECT_EQ(swivel->held_string, held);
    // A reversed holder is the string's first end. No other entry found a block, so the second end
    // stays null.
    EXPECT_EQ(held->first_end, swivel);
    EXPECT_EQ(held->second_end, nullptr);
    ASSERT_EQ(held->holders.size(), 3u);
    EXPECT_EQ(held->holders.get(0).rig, nullptr);
    EXPECT_EQ(held->holders.get(1).rig, swivel);
    EXPECT_EQ(held->holders.get(2).rig, nullptr);
    // A locked string is not taken, and its entry keeps no block.
    EXPECT_EQ(rack->held_string, nullptr);
    EXPECT_EQ(locked->holders.get(0).rig, nullptr);
    // This is a first spawn and the rack is set to spawn a rod, yet a client asks for nothing.
    EXPECT_TRUE(requests.requests.empty());

    // The strings stay in the world when the vehicle leaves, pointing at no block of it.
    remove(vehicle);
    EXPECT_EQ(held->first_end, nullptr);
    ASSERT_EQ(held->holders.size(), 3u);
    // The entry itself survives with its voxel and ids; just the pointer to the departed block is
    // cleared.
    EXPECT_EQ(held->holders.get(1).rig, nullptr);
}

TEST_F(vehicle_group_spawn_steps, a_host_leaves_the_strings_to_its_rigs_holding_rules)
{
    host_flag host(true);
    c_scene_vehicle_group source;
    build_source(source);
    c_scene_vehicle_group vehicle;
    load(source, vehicle);
    auto string = std::make_shared<vehicle_drill_rod_string>();
    vehicle_drill_rod_holder entry;
    // Voxel, vehicle and body all fit the swivel, as in the client test. What differs is the host
    // flag, and with it nothing is taken on entering the world.
    entry.voxel_position = {8, 4, 4};
    entry.vehicle_id = 9;
    entry.body_id = 1;
    string->holders.push_back(entry);
    flat_world_drill_rods rods;
    rods.strings = {string};
    world.services.drill_rods = &rods;

    vehicle.add_to_world(add_args(false));
    EXPECT_EQ(vehicle.find_component_at_voxel(8, 4, 4)->as_oil_rig()->held_string, nullptr);
    EXPECT_EQ(string->holders.get(0).rig, nullptr);
    remove(vehicle);
}
