/*
 * Couples three small vehicles through their connectors and checks which bodies get their own mass
 * back as the couplings are undone. The fixture builds each vehicle in memory, packs it into a
 * compressed file, loads it through the container's load task and adds it to the scene, so a test
 * starts from vehicles that took the loading path. Scene, container, world services and peers are
 * fixture members that the tick arguments point to. Changes to the scene are queued, so the
 * helpers apply the queue before a test looks at the result. Teardown removes the vehicles and
 * expects no connector to remain registered.
 */
#include "engine/foundation/mm_mat4_f64.h"
#include "engine/net/buffer_compression.h"
#include "engine/net/c_network_peer.h"
#include "engine/net/network_messages.h"
#include "engine/net/server_to_client_events_vehicle.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/c_vehicle_local_container.h"
#include "game/vehicle/component_definition.h"
#include "game/vehicle/components/c_scene_vehicle_component_connector.h"
#include "game/vehicle/components/c_scene_vehicle_component_door_dock.h"
#include "game/vehicle/components/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/components/c_scene_vehicle_component_weapon.h"
#include "tests/support/flat_world.h"
#include "tests/support/host_flag.h"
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
// Two of the three diagonal entries are negated, which keeps the determinant at 1: a rotation and
// not a mirror image.
constexpr int32_t face_down[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
constexpr int32_t face_back[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};

// One component for spawn() to place. The rotation is borrowed and must point to nine entries;
// left out, it is upright.
struct part_spec
{
    const char* name;
    mm_vec3_s32 voxel;
    const int32_t* rotation = upright;
};

// Parts sit well above the flat sea, so the force tasks leave them alone.
constexpr double height = 20.0;

class vehicle_coupling_test : public vehicle_lifecycle_test
{
protected:
    // Definitions come first because spawn() looks parts up by name, so a part used by a test must
    // be in this list.
    void SetUp() override
    {
        load_definitions({"connector_coupler", "connector_ball", "connector_ball_auto", "connector_hinge_pin",
                          "connector_rail_carriage", "connector_rail", "connector_launch_rail", "connector_pylon",
                          "door_dock_hatch", "door_dock_port", "nuclear_reactor_housing",
                          "gun_belt_feed_connector"});
        for (int i = 0; i < 3; ++i)
            peers.push_back_owned(new c_network_peer);
        // Peer 0 is the local one. Peers 1 and 2 are remote and write to remote_updates[0] and
        // [1], so the index there is the peer's index less one.
        peers.get(0)->is_local = true;
        peers.get(0)->current_update = &local_update;
        peers.get(1)->current_update = &remote_updates[0];
        peers.get(2)->current_update = &remote_updates[1];
        args.scene = &scene;
        args.resources = &resources;
        args.world = &world.services;
        args.peers = &peers;
    }

    void TearDown() override
    {
        vehicle_remove_from_world_args remove;
        remove.resources = &resources;
        remove.scene = &scene;
        remove.couplers = &container.couplers;
        // The ids are copied out first, so that removing a vehicle does not change the container
        // while it is being walked.
        mm_queue<uint32_t> ids;
        container.get_vehicle_ids(ids);
        for (uint32_t id : ids)
            container.remove_vehicle(id, remove);
        scene.apply_queued_events();
        EXPECT_EQ(container.couplers.connectors.size(), 0u);
    }

    // A vehicle of one body holding the parts, spawned through the load worker at the
    // translation, turned about y by `yaw` radians.
    c_scene_vehicle_group& spawn(uint32_t id, std::initializer_list<part_spec> parts, const mm_vec3_f64& at,
                                 double yaw = 0.0)
    {
        // This group serves only as the source of the file bytes; the vehicle that enters the
        // scene is the one the load task builds from them.
        c_scene_vehicle_group source;
        c_scene_vehicle_body* body = source.add_body(1);
        for (const part_spec& part : parts)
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
            // release() gives up the unique pointer's ownership as the component is passed to the
            // body.
            EXPECT_TRUE(body->add_component(component.release())) << part.name;
        }
        source.bodies_id = 1;
        mm_byte_buffer file;
        EXPECT_TRUE(buffer_compress(file_bytes(source), file));

        mm_mat4_f64 place;
        math_mat4_f64_set_rotation_y(place, yaw);
        // The fixture's height is added to the caller's y: 0.3 becomes 20.3.
        math_mat4_f64_translation(place) = {at.x, at.y + height, at.z};
        c_vehicle_local_container_entry* entry = container.create_entry(
            id, place, mm_string(""), {}, false, 0, false, true, mm_string(""), false, false);
        vehicle_load_args load;
        load.scene = &scene;
        load.library = &library;
        load.is_first_spawn = true;
        mm_byte_buffer no_state;
        container.start_load_task(id, file, no_state, load);
        // The load runs on a worker, so its outcome and its builds may be read only after this
        // wait.
        entry->load_task->wait();
        EXPECT_FALSE(entry->group->load_failed);
        vehicle_add_to_world_args add;
        add.resources = &resources;
        add.scene = &scene;
        add.couplers = &container.couplers;
        // Points into the load task, which is why the task is reset only after add_to_world has
        // used the builds.
        add.builds = &entry->load_task->builds;
        add.is_first_spawn = true;
        entry->group->add_to_world(add);
        entry->load_task.reset();
        // Set by hand, since no container tick does it here. While an entry is marked as loading,
        // uncoupling leaves its connectors alone.
        entry->state = c_vehicle_local_container_entry::state_spawned;
        scene.apply_queued_events();
        return *entry->group;
    }

    // Gives null both for a voxel without a component and for a component of another type.
    template <class part_t>
    part_t* part(c_scene_vehicle_group& group, const mm_vec3_s32& voxel)
    {
        c_scene_vehicle_component_base* found = group.find_component_at_voxel(voxel.x, voxel.y, voxel.z);
        return found != nullptr ? dynamic_cast<part_t*>(found) : nullptr;
    }

    // The tasks are submitted before the container ticks, and the scene queue is applied last so
    // that a test sees what the tick queued.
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
        // The pointers are borrowed from the update, which must keep its events while the result
        // is in use. `remote` is 0 or 1, for peers 1 and 2.
        std::vector<const event_t*> found;
        for (const c_server_to_client_event* event : remote_updates[remote].events.events)
            if (const event_t* match = dynamic_cast<const event_t*>(event))
                found.push_back(match);
        return found;
    }

    // Declared before the container and therefore destroyed after it.
    lifecycle_scene scene;
    c_vehicle_local_container container;
    flat_world world;
    mm_queue_owned<c_network_peer> peers;
    c_network_message_server_to_client_update local_update;
    c_network_message_server_to_client_update remote_updates[2];
    vehicle_container_tick_args args;
};

} // namespace

// Separating a connector gives each body its own mass back, unless another of its
// connectors still holds it; a vehicle that is still loading is left alone.
TEST_F(vehicle_coupling_test, uncoupling_restores_the_mass_once_nothing_holds_the_body)
{
    host_flag host(true);
    c_scene_vehicle_group& hub =
        spawn(1, {{"connector_coupler", {0, 0, 0}}, {"connector_coupler", {8, 0, 0}}}, {});
    // Both neighbours are turned face down and set 0.3 higher, so their couplers face the hub's.
    // The right one stands at x = 2.0 to meet the hub's coupler at voxel x = 8.
    c_scene_vehicle_group& left = spawn(2, {{"connector_coupler", {0, 0, 0}, face_down}}, {0.0, 0.3, 0.0});
    c_scene_vehicle_group& right = spawn(3, {{"connector_coupler", {0, 0, 0}, face_down}}, {2.0, 0.3, 0.0});
    container.couple_components(scene, 1, {0, 0, 0}, 2, {0, 0, 0});
    container.couple_components(scene, 1, {8, 0, 0}, 3, {0, 0, 0});
    scene.apply_queued_events();
    // The mass checks below mean nothing unless both couplings were really made.
    ASSERT_NE(part<c_scene_vehicle_component_connector>(hub, {0, 0, 0})->partner, nullptr);
    ASSERT_NE(part<c_scene_vehicle_component_connector>(hub, {8, 0, 0})->partner, nullptr);

    c_scene_vehicle_body& body = *hub.bodies.get(0);
    c_scene_vehicle_body& left_body = *left.bodies.get(0);
    ASSERT_GT(body.mass, 0.0f);
    // Marker masses: a body that later reads its own mass again must have had it written by the
    // uncoupling. The hub keeps 99 for as long as a connector holds it.
    scene.set_mass(body.physics_object, 99.0f);
    scene.set_mass(left_body.physics_object, 77.0f);

    c_vehicle_local_container_entry* entry = container.find_entry(1);
    // With the hub marked as loading the call must change nothing, so the partner is still there
    // afterwards. The state is put back before the call that should work.
    entry->state = c_vehicle_local_container_entry::state_loading;
    container.uncouple_component(scene, 1, {0, 0, 0});
    entry->state = c_vehicle_local_container_entry::state_spawned;
    EXPECT_NE(part<c_scene_vehicle_component_connector>(hub, {0, 0, 0})->partner, nullptr);

    container.uncouple_component(scene, 1, {0, 0, 0});
    EXPECT_EQ(part<c_scene_vehicle_component_connector>(hub, {0, 0, 0})->partner, nullptr);
    // The hub's second connector still holds its body, so 99 stays. The left body had a single
    // connector and goes from 77 to its own mass.
    EXPECT_EQ(body.physics_object->mass, 99.0f);
    EXPECT_EQ(left_body.physics_object->mass, left_body.mass);

    // Named from the other end this time, by vehicle 3. This was the hub's last coupling, so both
    // the hub and the right body return to their own masses.
    container.uncouple_component(scene, 3, {0, 0, 0});
    EXPECT_EQ(body.physics_object->mass, body.mass);
    EXPECT_EQ(right.bodies.get(0)->physics_object->mass, right.bodies.get(0)->mass);
    scene.apply_queued_events();
}
