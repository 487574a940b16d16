/*
 * Exercises how parts of separate vehicles find each other, pull, line up, join and separate,
 * using the real container tick over a small world. The fixture builds each vehicle in memory,
 * compresses it to bytes and loads it back through the load task before adding it to the scene. A
 * test then sets switches, runs a tick and reads partners, joints, target lists and the events
 * queued for each remote peer. Nothing steps the physics scene, so a pull moves no vehicle and the
 * distances chosen at spawn still hold when the results are checked.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/transport/buffer_compression.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/network_messages.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_dock.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "tests/support/flat_world.h"
#include "tests/support/host_flag.h"
#include "tests/support/vehicle_block_rig.h"
#include "tests/support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace
{

// Component rotations: half a turn about x (the part faces down), about y (it faces back).
constexpr int32_t upright[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// Each matrix has determinant 1, so it is a true rotation and not a mirror image: two axes change
// sign and the axis of the turn keeps its own.
constexpr int32_t face_down[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
constexpr int32_t face_back[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};

// Describes one part for spawn() to place. The rotation is a borrowed pointer to nine integers,
// here one of the constant arrays above, and spawn() copies them into the component.
struct part_placement
{
    const char* name;
    mm_vec3_s32 voxel;
    const int32_t* rotation = upright;
};

// Parts sit well above the flat sea, so the force tasks leave them alone.
constexpr double height = 20.0;

// Holds one world, one container and three peers for a test. The tick arguments and the peers
// point at sibling members, so those members must stay in place while ticks run. Vehicles remain
// in the container until a test or TearDown removes them.
class vehicle_coupling_test : public vehicle_lifecycle_test
{
protected:
    void SetUp() override
    {
        load_definitions({"connector_coupler", "connector_ball", "connector_ball_auto", "connector_hinge_pin",
                          "connector_rail_carriage", "connector_rail", "connector_launch_rail", "connector_pylon",
                          "door_dock_hatch", "door_dock_port", "nuclear_reactor_housing",
                          "gun_belt_feed_connector"});
        // Peer 0 is the local one, and peers 1 and 2 are remote. Each has its own update message,
        // so a test can tell which peer an event was queued for.
        for (int i = 0; i < 3; ++i)
            peers.push_back_owned(new c_network_peer);
        peers.get(0)->is_local = true;
        peers.get(0)->current_update = &local_update;
        peers.get(1)->current_update = &remote_updates[0];
        peers.get(2)->current_update = &remote_updates[1];
        args.scene = &scene;
        args.resources = &resources;
        args.world = &world.services;
        args.peers = &peers;
        // Connectors attract only while powered; these pairings are about geometry.
        game_settings_get_game_mode_settings().infinite_batteries = true;
    }

    // Removes whatever vehicles the test left behind. It can run more than once: with no vehicles
    // the id list is empty, the loop does nothing and the check still holds. One test relies on
    // this and calls it halfway.
    void TearDown() override
    {
        vehicle_remove_from_world_args remove;
        remove.resources = &resources;
        remove.scene = &scene;
        remove.couplers = &container.couplers;
        // The ids are copied out first, because removing a vehicle changes the container that a
        // direct walk would be reading.
        mm_queue<uint32_t> ids;
        container.get_vehicle_ids(ids);
        for (uint32_t id : ids)
            container.remove_vehicle(id, remove);
        scene.apply_queued_events();
        // A connector still registered here would mean that removing its vehicle did not take it
        // off the list that the coupling search uses.
        EXPECT_EQ(container.couplers.connectors.size(), 0u);
    }

    // A vehicle of one body holding the parts, spawned through the load worker at the
    // translation, turned about y by `yaw` radians.
    c_scene_vehicle_group& spawn(uint32_t id, std::initializer_list<part_placement> parts, const mm_vec3_f64& at,
                                 double yaw = 0.0)
    {
        // This group only serves to produce the vehicle's bytes. The group that the caller gets
        // back is a different one, filled by the load task, so pointers to components made here
        // must not be kept.
        c_scene_vehicle_group source;
        c_scene_vehicle_body* body = source.add_body(1);
        for (const part_placement& part : parts)
        {
            const component_definition* found = definition(part.name);
            EXPECT_NE(found, nullptr) << part.name;
            auto component = c_scene_vehicle_body::construct_component(found->type);
            component->set_definition(found);
            component->voxel_position = part.voxel;
            for (int i = 0; i < 9; ++i)
                component->rotation[i] = part.rotation[i];
            component->body_id = body->unique_id;
            component->resize_surface_colors();
            // The body is handed the raw pointer through release(), so the local pointer no longer
            // owns the component after this line.
            EXPECT_TRUE(body->add_component(component.release())) << part.name;
        }
        // Matches the id given to the single body above, so the saved counter agrees with the
        // highest body id in use.
        source.bodies_id = 1;
        mm_byte_buffer file;
        EXPECT_TRUE(buffer_compress(file_bytes(source), file));

        mm_mat4_f64 place;
        math_mat4_f64_set_rotation_y(place, yaw);
        // Heights passed by tests are relative to 20 m: an `at.y` of 0.3 puts the vehicle's origin
        // at y = 20.3.
        math_mat4_f64_translation(place) = {at.x, at.y + height, at.z};
        c_vehicle_local_container_entry* entry = container.create_entry(
            id, place, mm_string(""), {}, false, 0, false, true, mm_string(""), false, false);
        vehicle_load_args load;
        load.scene = &scene;
        load.library = &library;
        load.is_first_spawn = true;
        mm_byte_buffer no_state;
        container.start_load_task(id, file, no_state, load);
        // Waiting makes the load synchronous. The group's failure flag and the task's builds are
        // read just below, so the task must have finished by then.
        entry->load_task->wait();
        EXPECT_FALSE(entry->group->load_failed);
        vehicle_add_to_world_args add;
        add.resources = &resources;
        add.scene = &scene;
        add.couplers = &container.couplers;
        // Points into the load task, so the task has to outlive add_to_world() and is released
        // only afterwards.
        add.builds = &entry->load_task->builds;
        add.is_first_spawn = true;
        entry->group->add_to_world(add);
        entry->load_task.reset();
        // Set by hand because the test adds the vehicle to the world itself. The state matters: a
        // vehicle marked as loading is passed over when asked to uncouple.
        entry->state = c_vehicle_local_container_entry::state_spawned;
        // Applies the queued physics work, so the caller gets a vehicle whose bodies are already
        // in the scene.
        scene.apply_queued_events();
        return *entry->group;
    }

    // Gives the component at a voxel as the wanted type, or null both when the voxel is empty and
    // when it holds another kind of part. Tests that dereference the result without a check rely
    // on having spawned that very part there.
    template <class part_t>
    part_t* part(c_scene_vehicle_group& group, const mm_vec3_s32& voxel)
    {
        c_scene_vehicle_component_base* found = group.find_component_at_voxel(voxel.x, voxel.y, voxel.z);
        return found != nullptr ? dynamic_cast<part_t*>(found) : nullptr;
    }

    // Runs one game tick: the body tasks are submitted first, then the container ticks, and last
    // the physics changes that the tick queued are applied. Joints and partners can be checked as
    // soon as it returns.
    void tick()
    {
        container.submit_tick_tasks(world.services);
        container.tick(args);
        scene.apply_queued_events();
    }

    // The coupling events each remote peer received, of one kind.
    template <class event_t>
    std::vector<const event_t*> events(int remote)
    {
        // `remote` counts from 0 over the remote peers only, so 0 means peer 1. The pointers refer
        // to events held by the update message. Tests do not clear the messages between ticks, so
        // the sizes are totals since the test began.
        std::vector<const event_t*> found;
        for (const c_server_to_client_event* event : remote_updates[remote].events.events)
            if (const event_t* match = dynamic_cast<const event_t*>(event))
                found.push_back(match);
        return found;
    }

    // Keeps the change that SetUp makes to the global game settings from reaching other tests.
    scoped_game_settings kept_settings;
    world_scene scene;
    c_vehicle_local_container container;
    flat_world world;
    mm_queue_owned<c_network_peer> peers;
    c_network_message_server_to_client_update local_update;
    c_network_message_server_to_client_update remote_updates[2];
    vehicle_container_tick_args args;
};

// Two connectors, the second facing down onto the first from `gap` metres above its
// coupling point, its vehicle turned by `yaw` degrees.
struct pairing_case
{
    const char* lower;
    const char* upper;
    // Distance between the two coupling points, not between the part centres.
    double gap;
    double yaw_degrees;
    // The three expectations hold for both sides alike: whether each connector lists something to
    // be pulled toward, whether it lists something to line up with, and whether the two end up as
    // partners.
    bool attraction;
    bool alignment;
    bool couples;
};

} // namespace

// The kind decides how close two connectors must come and what else has to line up: a
// fixed coupler locks within 0.25 m only once all four of its marker points meet the other
// one's, a ball joint anywhere within 0.5 m, a launch rail only with a pylon; a ball that
// couples by itself draws nothing toward it.
TEST_F(vehicle_coupling_test, connectors_attract_align_and_couple_by_kind)
{
    host_flag host(true);
    // Rows come in near pairs that straddle a limit. Couplers at 0.2 m are close enough but their
    // marker points do not meet yet, while at 0.1 m they do; a turn of 45 degrees at 0.1 m moves
    // the markers apart again. At 6 m the pull remains but the alignment is gone. Ball joints at
    // 0.45 m and 0.55 m lie on either side of 0.5 m.
    const pairing_case cases[] = {
        {"connector_coupler", "connector_coupler", 0.2, 0.0, true, true, false},
        {"connector_coupler", "connector_coupler", 0.1, 0.0, true, true, true},
        {"connector_coupler", "connector_coupler", 0.1, 45.0, true, true, false},
        {"connector_coupler", "connector_coupler", 0.45, 0.0, true, true, false},
        {"connector_coupler", "connector_coupler", 6.0, 0.0, true, false, false},
        {"connector_ball", "connector_ball", 0.45, 0.0, true, false, true},
        {"connector_ball", "connector_ball", 0.55, 0.0, true, false, false},
        {"connector_ball_auto", "connector_ball_auto", 0.45, 0.0, false, false, true},
        {"connector_ball", "connector_coupler", 0.1, 0.0, false, false, false},
        {"connector_hinge_pin", "connector_hinge_pin", 0.1, 0.0, true, true, true},
        {"connector_launch_rail", "connector_pylon", 0.1, 0.0, true, true, true},
        {"connector_launch_rail", "connector_launch_rail", 0.1, 0.0, false, false, false},
        {"connector_pylon", "connector_pylon", 0.1, 0.0, false, false, false},
    };
    uint32_t id = 0;
    for (const pairing_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lower << " below " << c.upper << " at " << c.gap << " m, "
                                        << c.yaw_degrees << " degrees");
        c_scene_vehicle_group& a = spawn(++id, {{c.lower, {0, 0, 0}}}, {});
        // The coupling points lie 0.125 m from the part centres and face each other, so 0.25 m is
        // added to the gap. For a gap of 0.1 the upper centre is at 20.35, its point at 20.225 and
        // the lower point at 20.125, which leaves 0.1 between them.
        c_scene_vehicle_group& b = spawn(++id, {{c.upper, {0, 0, 0}, face_down}}, {0.0, 0.25 + c.gap, 0.0},
                                         c.yaw_degrees * std::numbers::pi / 180.0);
        auto* lower = part<c_scene_vehicle_component_connector>(a, {0, 0, 0});
        auto* upper = part<c_scene_vehicle_component_connector>(b, {0, 0, 0});
        ASSERT_NE(lower, nullptr);
        ASSERT_NE(upper, nullptr);
        // An automatic coupler holds while its switch is off.
        const auto switched_on = [](const c_scene_vehicle_component_connector& connector) {
            return (connector.definition->flags & c_scene_vehicle_component_connector::flag_no_attraction) == 0;
        };
        lower->input_on_off.value = switched_on(*lower);
        upper->input_on_off.value = switched_on(*upper);
        // One tick has to be enough for the whole path: finding the other connector, listing the
        // pull and the alignment, and coupling.
        tick();

        EXPECT_EQ(lower->attraction_targets.size() != 0, c.attraction);
        EXPECT_EQ(upper->attraction_targets.size() != 0, c.attraction);
        EXPECT_EQ(lower->alignment_targets.size() != 0, c.alignment);
        EXPECT_EQ(upper->alignment_targets.size() != 0, c.alignment);
        if (c.attraction && !c.couples)
        {
            // Each is pulled toward the other's coupling point, with the lighter mass.
            const coupling_force_record& pull = *lower->attraction_targets.at(0);
            // With a gap of 0.2 the expected height is 20 + 0.125 + 0.2 = 20.325, the upper
            // connector's coupling point.
            EXPECT_NEAR(pull.position.y, height + 0.125 + c.gap, 1e-6);
            EXPECT_FLOAT_EQ(pull.strength, std::min(a.bodies.get(0)->physics_object->mass,
                                                    b.bodies.get(0)->physics_object->mass));
        }
        EXPECT_EQ(lower->partner == upper, c.couples);
        EXPECT_EQ(upper->partner == lower, c.couples);
        // The two checks above would also pass for an uncoupled pair if one side pointed at some
        // third part. This one demands that both partners are null.
        EXPECT_EQ(lower->partner == nullptr && upper->partner == nullptr, !c.couples);
        if (c.couples)
        {
            // Exactly one side searched and holds the joint with its partner.
            EXPECT_EQ(lower->is_initiator + upper->is_initiator, 1);
            const c_scene_vehicle_component_connector* searcher = lower->is_initiator != 0 ? lower : upper;
            // The kind of joint depends on the kind of connector, so the first one that is set is
            // taken. Slider joints are left out because no rail carriage appears in the table.
            const mm_physics_constraint* held = searcher->fixed_joint != nullptr    ? searcher->fixed_joint
                                                : searcher->ball_joint != nullptr ? searcher->ball_joint
                                                                                  : searcher->hinge_joint;
            EXPECT_NE(held, nullptr);
            // A coupled pair is not coupled again.
            container.couple_components(scene, id, {0, 0, 0}, id - 1, {0, 0, 0});
            EXPECT_EQ(upper->partner, lower);
            EXPECT_EQ(searcher->is_initiator, 1);
        }
        // Every case uses the same spot, so a pair left behind would be within reach of the next
        // pair's search and could change its result.
        vehicle_remove_from_world_args remove;
        remove.resources = &resources;
        remove.scene = &scene;
        remove.couplers = &container.couplers;
        container.remove_vehicle(id - 1, remove);
        container.remove_vehicle(id, remove);
        scene.apply_queued_events();
    }
}

// The host tells every remote peer once per coupling; a switched-off connector is separated
// on the host and named in one notice. A peer that does not host pulls but never couples.
TEST_F(vehicle_coupling_test, only_the_host_couples_and_tells_the_other_peers)
{
    {
        // Applies to this block only. The 0.3 m between the centres leaves a gap of 0.05 m, close
        // enough for couplers to lock, so the lack of hosting is what keeps them apart.
        host_flag client(false);
        c_scene_vehicle_group& a = spawn(1, {{"connector_coupler", {0, 0, 0}}}, {});
        c_scene_vehicle_group& b = spawn(2, {{"connector_coupler", {0, 0, 0}, face_down}}, {0.0, 0.3, 0.0});
        auto* lower = part<c_scene_vehicle_component_connector>(a, {0, 0, 0});
        auto* upper = part<c_scene_vehicle_component_connector>(b, {0, 0, 0});
        lower->input_on_off.value = true;
        upper->input_on_off.value = true;
        // Several ticks, to show that the pair stays uncoupled and is not merely late.
        for (int i = 0; i < 3; ++i)
            tick();
        EXPECT_NE(lower->attraction_targets.size(), 0u);
        EXPECT_NE(upper->alignment_targets.size(), 0u);
        EXPECT_EQ(lower->partner, nullptr);
        EXPECT_EQ(upper->partner, nullptr);
        EXPECT_TRUE(events<c_server_to_client_event_create_connection>(0).empty());
        // Clears the client's vehicles while the block's host flag is still in force, so the
        // hosting half starts with an empty container. The framework calls TearDown again at the
        // end.
        TearDown();
    }

    host_flag host(true);
    c_scene_vehicle_group& a = spawn(3, {{"connector_coupler", {0, 0, 0}}}, {});
    // With cells of 0.25 m, voxel (2, 1, 0) lies 0.5 m along x and 0.25 m up. The offset of -0.5
    // cancels the first, and 0.25 + 0.1 leaves a gap of 0.1 m. A voxel away from the origin also
    // shows that the events carry the right side's position.
    c_scene_vehicle_group& b = spawn(4, {{"connector_coupler", {2, 1, 0}, face_down}}, {-0.5, 0.1, 0.0});
    auto* lower = part<c_scene_vehicle_component_connector>(a, {0, 0, 0});
    auto* upper = part<c_scene_vehicle_component_connector>(b, {2, 1, 0});
    lower->input_on_off.value = true;
    upper->input_on_off.value = true;
    tick();
    // The second tick finds the pair already coupled. If that were announced again, the count of
    // one event below would fail.
    tick();
    ASSERT_EQ(lower->partner, upper);
    for (int remote = 0; remote < 2; ++remote)
    {
        const auto created = events<c_server_to_client_event_create_connection>(remote);
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created[0]->vehicle_id_a, 3u);
        EXPECT_EQ(created[0]->voxel_position_a.x, 0);
        EXPECT_EQ(created[0]->vehicle_id_b, 4u);
        EXPECT_EQ(created[0]->voxel_position_b.x, 2);
        EXPECT_EQ(created[0]->voxel_position_b.y, 1);
    }
    // The local peer must get no event: it shares the host's world and needs no notice.
    EXPECT_EQ(local_update.events.events.size(), 0u);

    // Only one side is switched off, yet the tick must clear the partner on both sides and the
    // joint as well.
    upper->input_on_off.value = false;
    tick();
    EXPECT_EQ(lower->partner, nullptr);
    EXPECT_EQ(upper->partner, nullptr);
    EXPECT_EQ(lower->fixed_joint, nullptr);
    for (int remote = 0; remote < 2; ++remote)
    {
        const auto destroyed = events<c_server_to_client_event_destroy_connection>(remote);
        // One notice covers the pair. It names the connector that was switched off, vehicle 4 at
        // voxel (2, 1, 0), and not its former partner.
        ASSERT_EQ(destroyed.size(), 1u);
        EXPECT_EQ(destroyed[0]->vehicle_id, 4u);
        EXPECT_EQ(destroyed[0]->voxel_position.x, 2);
        EXPECT_EQ(destroyed[0]->voxel_position.y, 1);
    }
    // The other one, still switched on, stays free while nothing near attracts.
    tick();
    // The total still includes the first coupling, so a new coupling in this tick would make it 2.
    EXPECT_EQ(events<c_server_to_client_event_create_connection>(0).size(), 1u);
}

// A rail carriage couples with a rail only over its length, not at its very ends.
TEST_F(vehicle_coupling_test, rail_carriages_couple_along_the_rail_only)
{
    host_flag host(true);
    c_scene_vehicle_group& rail = spawn(1, {{"connector_rail", {0, 0, 0}}, {"connector_rail", {0, 0, 1}}}, {});
    // Carriages are listed on the rail's head and not on the cell that was looked up, so the
    // checks below go through `rail_head`.
    auto* head = part<c_scene_vehicle_component_connector>(rail, {0, 0, 0});
    ASSERT_NE(head->rail_head, nullptr);
    // The rail runs along z from 0.125 m behind the first cell's centre to 0.125 m beyond
    // the second's; a carriage's coupling point sits on it 0.125 m below the carriage.
    struct
    {
        // The values -0.125 and 0.375 are exactly the two ends of the rail and must be refused, so
        // the usable range leaves its limits out. 0.1 lies inside it, and -0.2 is past the end.
        double z;
        bool couples;
    } const cases[] = {{0.1, true}, {-0.125, false}, {0.375, false}, {-0.2, false}};
    // The rail already has id 1, so the carriages are numbered from 2.
    uint32_t id = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.z);
        // Upside down at 0.125 m, the carriage has its coupling point at the rail's own height.
        // That leaves the position along z as the only thing that differs between cases.
        c_scene_vehicle_group& carriage_vehicle =
            spawn(++id, {{"connector_rail_carriage", {0, 0, 0}, face_down}}, {0.0, 0.125, c.z});
        auto* carriage = part<c_scene_vehicle_component_connector>(carriage_vehicle, {0, 0, 0});
        carriage->input_on_off.value = true;
        tick();
        EXPECT_EQ(carriage->partner != nullptr, c.couples);
        EXPECT_EQ(head->rail_head->rail_carriages.size(), c.couples ? 1u : 0u);
        if (c.couples)
        {
            // The partner is the head, whichever cell the carriage is over, and the joint is a
            // slider, which lets it travel along the rail.
            EXPECT_EQ(carriage->partner, head->rail_head);
            EXPECT_NE(carriage->slider_joint, nullptr);
        }
        vehicle_remove_from_world_args remove;
        remove.resources = &resources;
        remove.scene = &scene;
        remove.couplers = &container.couplers;
        container.remove_vehicle(id, remove);
        scene.apply_queued_events();
        // Removing a coupled carriage must also take it off the rail's list, or the next case
        // would start with a count that is one too high.
        EXPECT_EQ(head->rail_head->rail_carriages.size(), 0u);
    }
}

// Docking doors dock only with a door of their own kind, and nuclear parts join when their
// points meet closely.
TEST_F(vehicle_coupling_test, docking_doors_of_one_kind_and_nuclear_parts_join)
{
    host_flag host(true);
    struct
    {
        const char* other;
        bool docks;
    } const doors[] = {{"door_dock_hatch", true}, {"door_dock_port", false}};
    // Vehicles are not removed between rounds, so the order of the rows matters. The first pair is
    // docked by the time the second is spawned in the same place, so it offers no free hatch. With
    // the rows swapped, an undocked hatch would still be there for the next pair to find.
    uint32_t id = 0;
    for (const auto& c : doors)
    {
        SCOPED_TRACE(c.other);
        c_scene_vehicle_group& a = spawn(++id, {{"door_dock_hatch", {0, 0, 0}}}, {});
        c_scene_vehicle_group& b = spawn(++id, {{c.other, {0, 0, 0}, face_back}}, {0.25, 0.0, -0.3});
        auto* near = part<c_scene_vehicle_component_door_dock>(a, {0, 0, 0});
        auto* far = part<c_scene_vehicle_component_door_dock>(b, {0, 0, 0});
        ASSERT_NE(near, nullptr);
        ASSERT_NE(far, nullptr);
        // Both doors are told to attract, so the difference between the rounds comes from the kind
        // of the second door.
        near->input_attract.value = true;
        far->input_attract.value = true;
        tick();
        EXPECT_EQ(near->attraction_targets.size() != 0, c.docks);
        EXPECT_EQ(near->partner == far && far->partner == near, c.docks);
        EXPECT_EQ(near->dock_joint != nullptr, c.docks);
        EXPECT_EQ(near->partner == nullptr, !c.docks);
    }

    // Both vehicles carry the same housing part, the second one turned upside down above the
    // first.
    c_scene_vehicle_group& housing = spawn(++id, {{"nuclear_reactor_housing", {0, 0, 0}}}, {});
    c_scene_vehicle_group& rod = spawn(++id, {{"nuclear_reactor_housing", {0, 0, 0}, face_down}}, {0.0, 1.3, 0.0});
    auto* lower = part<c_scene_vehicle_component_nuclear>(housing, {0, 0, 0});
    auto* upper = part<c_scene_vehicle_component_nuclear>(rod, {0, 0, 0});
    ASSERT_NE(lower, nullptr);
    tick();
    EXPECT_EQ(lower->partner, upper);
    EXPECT_EQ(upper->partner, lower);
    EXPECT_NE(lower->joint, nullptr);
    // Both nuclear parts point at the same joint, whereas with connectors the side that searched
    // holds it. Letting go must therefore clear the pointer on both.
    EXPECT_EQ(lower->joint, upper->joint);
    // Switching the housing on lets go of the rod.
    lower->switch_input.value = true;
    tick();
    EXPECT_EQ(lower->partner, nullptr);
    EXPECT_EQ(upper->partner, nullptr);
    EXPECT_EQ(upper->joint, nullptr);
}

// Feed connectors pair when their feed couplings face each other, not when they face the
// same way.
TEST_F(vehicle_coupling_test, belt_feed_connectors_pair_only_facing_each_other)
{
    host_flag host(true);
    c_scene_vehicle_group& a = spawn(1, {{"gun_belt_feed_connector", {0, 0, 0}}}, {});
    // Both within 0.1 m of the first one's coupling point, 0.16 m from each other.
    c_scene_vehicle_group& facing = spawn(2, {{"gun_belt_feed_connector", {0, 0, 0}, face_down}}, {0.0, 0.33, 0.0});
    // The coupling points are at 0.125 for the first, 0.33 - 0.125 = 0.205 for the facing one and
    // 0.125 - 0.08 = 0.045 for this one. Both neighbours are thus 0.08 m from the first, so
    // direction and not distance has to decide.
    c_scene_vehicle_group& same = spawn(3, {{"gun_belt_feed_connector", {0, 0, 0}}}, {0.0, -0.08, 0.0});
    auto* feed = part<c_scene_vehicle_component_weapon>(a, {0, 0, 0});
    auto* other = part<c_scene_vehicle_component_weapon>(facing, {0, 0, 0});
    auto* alike = part<c_scene_vehicle_component_weapon>(same, {0, 0, 0});
    // Adding the vehicles to the world must have registered all three parts, because the pairing
    // search works from this list.
    ASSERT_EQ(container.couplers.belt_weapons.size(), 3u);
    ASSERT_EQ(feed->couplings.size(), 4u);
    tick();
    EXPECT_EQ(feed->connector_partner, other);
    EXPECT_EQ(other->connector_partner, feed);
    EXPECT_EQ(alike->connector_partner, nullptr);
}

// Separating a connector gives each body its own mass back, unless another of its
// connectors still holds it; a vehicle that is still loading is left alone.
TEST_F(vehicle_coupling_test, uncoupling_restores_the_mass_once_nothing_holds_the_body)
{
    host_flag host(true);
    // The two couplers are eight cells apart, 8 × 0.25 = 2 m, which is why the right-hand vehicle
    // is spawned at x = 2.
    c_scene_vehicle_group& hub =
        spawn(1, {{"connector_coupler", {0, 0, 0}}, {"connector_coupler", {8, 0, 0}}}, {});
    c_scene_vehicle_group& left = spawn(2, {{"connector_coupler", {0, 0, 0}, face_down}}, {0.0, 0.3, 0.0});
    c_scene_vehicle_group& right = spawn(3, {{"connector_coupler", {0, 0, 0}, face_down}}, {2.0, 0.3, 0.0});
    // Couples the parts directly, without a tick. No tick runs in this test, so the switches,
    // which are left untouched, play no part in it.
    container.couple_components(scene, 1, {0, 0, 0}, 2, {0, 0, 0});
    container.couple_components(scene, 1, {8, 0, 0}, 3, {0, 0, 0});
    scene.apply_queued_events();
    ASSERT_NE(part<c_scene_vehicle_component_connector>(hub, {0, 0, 0})->partner, nullptr);
    ASSERT_NE(part<c_scene_vehicle_component_connector>(hub, {8, 0, 0})->partner, nullptr);

    c_scene_vehicle_body& body = *hub.bodies.get(0);
    c_scene_vehicle_body& left_body = *left.bodies.get(0);
    ASSERT_GT(body.mass, 0.0f);
    // Recognisable masses are put on the physics objects, so that a body's own mass coming back
    // can be told from a mass left as it was.
    scene.set_mass(body.physics_object, 99.0f);
    scene.set_mass(left_body.physics_object, 77.0f);

    c_vehicle_local_container_entry* entry = container.find_entry(1);
    // The loading state is held just for this one call, which must change nothing. It is put back
    // at once, because the calls that follow need a spawned vehicle.
    entry->state = c_vehicle_local_container_entry::state_loading;
    container.uncouple_component(scene, 1, {0, 0, 0});
    entry->state = c_vehicle_local_container_entry::state_spawned;
    EXPECT_NE(part<c_scene_vehicle_component_connector>(hub, {0, 0, 0})->partner, nullptr);

    container.uncouple_component(scene, 1, {0, 0, 0});
    EXPECT_EQ(part<c_scene_vehicle_component_connector>(hub, {0, 0, 0})->partner, nullptr);
    // The hub keeps 99 because its other coupler still holds the right-hand vehicle. The left body
    // has no coupling left, so it goes from 77 back to its own mass.
    EXPECT_EQ(body.physics_object->mass, 99.0f);
    EXPECT_EQ(left_body.physics_object->mass, left_body.mass);

    // Named from the right-hand vehicle's side this time. The hub is only the partner here, yet it
    // must get its mass back too, now that its last coupling is gone.
    container.uncouple_component(scene, 3, {0, 0, 0});
    EXPECT_EQ(body.physics_object->mass, body.mass);
    EXPECT_EQ(right.bodies.get(0)->physics_object->mass, right.bodies.get(0)->mass);
    scene.apply_queued_events();
}
