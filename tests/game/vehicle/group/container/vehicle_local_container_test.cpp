/*
 * Drives a vehicle through the container's load path as host and as client. A compressed file goes
 * to a background load task; the host then adds the finished group to the world or removes it on
 * failure, while the client requests the runtime state and spawns when it arrives. The entry's
 * state orders these steps: created, loading, requested on the client only, then spawned. The
 * tests also make calls too early or twice and check that the entry holds its place.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/transport/buffer_compression.h"
#include "engine/net/transport/buffer_delta.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "tests/support/document_text.h"
#include "tests/support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class vehicle_local_container_test : public vehicle_lifecycle_test
{
protected:
    void SetUp() override { load_definitions({"01_block"}); }
    // The server flag is read and set through free functions, so it outlives the fixture. TearDown
    // also runs after a failed ASSERT, which keeps the role from leaking into the next test.
    void TearDown() override { network_set_is_server(was_server); }

    // Three bodies, the middle one empty; the third holds `third_blocks` blocks in a row.
    mm_byte_buffer compressed_vehicle(uint32_t third_blocks = 1)
    {
        c_scene_vehicle_group source;
        place(*source.add_body(1), "01_block", {0, 0, 0});
        // Loading drops this body because it has no blocks, so body id 3 ends up at index 1.
        source.add_body(2);
        c_scene_vehicle_body* third = source.add_body(3);
        // Fills 40 by 40 layers from y = 4 upwards, so no two blocks share a voxel: block 199
        // lands at (39, 4, 4), and block 1600 would start the layer at y = 5.
        for (uint32_t i = 0; i < third_blocks; ++i)
            place(*third, "01_block", {int32_t(i % 40), 4 + int32_t(i / 1600), int32_t((i / 40) % 40)});
        source.bodies_id = 3;
        return compressed(file_bytes(source));
    }

    static mm_byte_buffer compressed(const mm_byte_buffer& bytes)
    {
        mm_byte_buffer out;
        // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return void.
        EXPECT_TRUE(buffer_compress(bytes, out));
        return out;
    }

    vehicle_load_args load_args()
    {
        vehicle_load_args args;
        args.scene = &scene;
        args.library = &library;
        args.is_first_spawn = true;
        return args;
    }

    c_vehicle_local_container_entry* create(uint32_t id)
    {
        return container.create_entry(id, mm_mat4_f64{}, mm_string("grid"), {1.0, 2.0, 3.0}, false, 1, false, true,
                                      mm_string(""), false, false);
    }

    void start(uint32_t id, const mm_byte_buffer& file)
    {
        mm_byte_buffer no_state;
        container.start_load_task(id, file, no_state, load_args());
    }

    // Leaves couplers and builds unset; host_step fills them in, while the client spawn passes the
    // arguments as they are.
    vehicle_add_to_world_args add_args()
    {
        vehicle_add_to_world_args args;
        args.resources = &resources;
        args.scene = &scene;
        return args;
    }

    vehicle_remove_from_world_args remove_args()
    {
        vehicle_remove_from_world_args args;
        args.resources = &resources;
        args.scene = &scene;
        return args;
    }

    // The host's step for a finished load: into the world, or out when the load failed.
    void host_step(uint32_t id)
    {
        c_vehicle_local_container_entry* entry = container.find_entry(id);
        // A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->load_task, nullptr);
        // The worker writes the group, so its failure flag may be read only once the task is done.
        entry->load_task->wait();
        if (entry->group->load_failed)
        {
            container.remove_vehicle(id, remove_args());
            return;
        }
        vehicle_add_to_world_args args = add_args();
        args.couplers = &container.couplers;
        // Points into the load task, so the task can be released only after add_to_world has
        // returned.
        args.builds = &entry->load_task->builds;
        args.is_first_spawn = entry->is_first_spawn != 0;
        entry->group->add_to_world(args);
        entry->load_task.reset();
        entry->state = c_vehicle_local_container_entry::state_spawned;
        scene.apply_queued_events();
    }

    // The vehicle-state document of the vehicle, binary.
    std::vector<uint8_t> state_of(c_scene_vehicle_group& group, uint32_t flags)
    {
        // The flags choose what is written: the client test uses this once for the runtime state
        // and once for the physics state.
        vehicle_serialise_context context;
        context.definition_library = &library;
        context.physics_scene = &scene;
        context.flags = flags;
        mm_document document(mm_document_binary, 1);
        group.serialise_state(context, document, nullptr);
        return bytes_of(document);
    }

    vehicle_serialise_context context()
    {
        vehicle_serialise_context made;
        made.definition_library = &library;
        made.physics_scene = &scene;
        return made;
    }

    // Read when the fixture is constructed, before the test body changes the role.
    const bool was_server = network_is_server();
    world_scene scene;
    c_vehicle_local_container container;
};

} // namespace

TEST_F(vehicle_local_container_test, host_loads_in_the_background_and_spawns_without_the_empty_body)
{
    network_set_is_server(true);
    c_vehicle_local_container_entry* entry = create(4);
    EXPECT_EQ(entry->state, c_vehicle_local_container_entry::state_created);
    EXPECT_EQ(entry->group->vehicle_id, 4u);
    start(4, compressed_vehicle(2));
    EXPECT_EQ(entry->state, c_vehicle_local_container_entry::state_loading);
    // A repeated spawn does not reload.
    c_vehicle_local_thread_task_load* task = entry->load_task.get();
    // This file has one block in the third body where the first had two, so the component count of
    // 2 checked below also shows that the first load was kept.
    start(4, compressed_vehicle());
    EXPECT_EQ(entry->load_task.get(), task);

    host_step(4);
    ASSERT_EQ(entry->state, c_vehicle_local_container_entry::state_spawned);
    ASSERT_EQ(entry->group->bodies.size(), 2u);
    EXPECT_EQ(entry->group->bodies.get(1)->unique_id, 3u);
    EXPECT_EQ(entry->group->bodies.get(1)->components.size(), 2u);
    // get_body goes by index, so 1 is the last of the two remaining bodies and 2 is past the end.
    EXPECT_NE(container.get_body(4, 1), nullptr);
    EXPECT_EQ(container.get_body(4, 2), nullptr);
    mm_mat4_f64 transform;
    EXPECT_TRUE(container.get_body_transform(4, 1, transform));
    EXPECT_TRUE(container.get_vehicle_transform(4, transform));
    // find_component goes by the body's unique id, not its index: id 3 is still found at voxel (0,
    // 4, 0), while id 2 went with the empty body.
    EXPECT_NE(container.find_component(4, 3, 0, 4, 0), nullptr);
    EXPECT_EQ(container.find_component(4, 2, 0, 4, 0), nullptr);

    container.remove_vehicle(4, remove_args());
    scene.apply_queued_events();
    EXPECT_TRUE(container.entries.empty());
    EXPECT_EQ(container.get_vehicle(4), nullptr);
}

TEST_F(vehicle_local_container_test, host_removes_a_vehicle_whose_text_does_not_parse)
{
    network_set_is_server(true);
    // Each pass reuses id 5, which relies on host_step having removed the failed entry of the pass
    // before.
    for (const char* text : {"<vehicle><bodies><body", "not a vehicle", ""})
    {
        create(5);
        start(5, compressed(bytes_of_text(text)));
        host_step(5);
        EXPECT_TRUE(container.entries.empty()) << text;
    }
    // Bytes that do not decompress fail the same way.
    create(6);
    start(6, bytes_of_text("\x05garbage"));
    host_step(6);
    EXPECT_TRUE(container.entries.empty());
}

TEST_F(vehicle_local_container_test, removing_during_a_large_load_waits_for_it)
{
    network_set_is_server(true);
    // Loading it takes far longer than the calls from start to removal, so each removal
    // meets its load queued or running.
    const mm_byte_buffer large = compressed_vehicle(200);
    for (uint32_t round = 0; round < 12; ++round)
    {
        create(8);
        create(9);
        start(8, large);
        start(9, large);
        // Nothing waits for the tasks here. Removal destroys the group a worker may still be
        // filling, so it has to wait for that worker itself. The later load is removed first,
        // while the earlier one may still be running.
        container.remove_vehicle(9, remove_args());
        container.remove_vehicle(8, remove_args());
        ASSERT_TRUE(container.entries.empty());
    }
}

TEST_F(vehicle_local_container_test, client_asks_for_the_state_and_spawns_when_it_arrives)
{
    network_set_is_server(false);
    c_vehicle_local_container_entry* entry = create(7);
    // A second entry with the same id. Lookups return the one made first, and the calls below act
    // on that one, so the twin stays in the created state throughout.
    c_vehicle_local_container_entry* twin = create(7);
    EXPECT_EQ(container.find_entry(7), entry);
    EXPECT_EQ(container.get_vehicle(7), entry->group.get());

    // The state the host sent first, of the same vehicle as it will load here.
    c_scene_vehicle_group reference;
    {
        vehicle_load_args args = load_args();
        mm_byte_buffer text;
        // Zero means success here, unlike buffer_compress, which returns true.
        ASSERT_EQ(buffer_decompress(compressed_vehicle(), text), 0);
        mm_queue_owned<vehicle_body_build> builds;
        reference.load_from_buffer(args, text, builds);
    }
    const std::vector<uint8_t> state = state_of(reference, vehicle_serialise_context::flag_runtime_state);
    ASSERT_FALSE(state.empty());
    mm_byte_buffer state_bytes = buffer_of(state);
    container.start_load_task(7, compressed_vehicle(), state_bytes, load_args());
    EXPECT_EQ(bytes_of(entry->last_state), state);
    EXPECT_EQ(entry->state, c_vehicle_local_container_entry::state_loading);
    // The load task fills the group on a worker thread: nobody else is handed it meanwhile.
    EXPECT_EQ(container.get_vehicle(7), nullptr);
    EXPECT_EQ(container.get_body(7, 0), nullptr);

    // A delta in the loading state only moves the last state.
    std::vector<uint8_t> changed = state;
    // Flipping bits in the last byte keeps the length and guarantees a difference. The altered
    // state is only stored, and the delta made below turns it back before the spawn uses it.
    changed.back() ^= 0x5a;
    mm_byte_buffer to_changed;
    ASSERT_TRUE(buffer_delta_encode(buffer_of(state), buffer_of(changed), to_changed));
    container.apply_state_delta(7, to_changed, context());
    EXPECT_EQ(bytes_of(entry->last_state), changed);

    // With the load finished, the refused spawn below is down to the entry's state and not to a
    // task still running.
    entry->load_task->wait();
    // A state that arrives before the request is dropped.
    mm_byte_buffer back;
    // Encoded against the changed bytes, since a delta only fits the last state held. The dropped
    // first attempt must therefore leave that state alone, or the same delta would not fit when it
    // is sent again.
    ASSERT_TRUE(buffer_delta_encode(buffer_of(changed), buffer_of(state), back));
    container.spawn_loaded_vehicle(7, add_args(), back, context());
    EXPECT_EQ(entry->state, c_vehicle_local_container_entry::state_loading);

    c_client_to_server_request_queue requests;
    container.request_loaded_vehicle_states(requests);
    EXPECT_EQ(entry->state, c_vehicle_local_container_entry::state_requested);
    EXPECT_EQ(twin->state, c_vehicle_local_container_entry::state_created);
    ASSERT_EQ(requests.requests.size(), 1u);
    EXPECT_EQ(requests.requests.get(0)->kind, 39u);
    EXPECT_EQ(static_cast<c_client_to_server_request_get_vehicle_state*>(requests.requests.get(0))->vehicle_id, 7u);
    // The entry is already in the requested state, so a second call must not queue another
    // request.
    container.request_loaded_vehicle_states(requests);
    EXPECT_EQ(requests.requests.size(), 1u);

    // Motion waits for the spawn.
    mm_byte_buffer motion = compressed(buffer_of(state_of(reference, vehicle_serialise_context::flag_physics_state)));
    container.apply_motion_state(7, motion, context(), 33);
    for (c_scene_vehicle_body* body : entry->group->bodies)
        EXPECT_EQ(body->motion_replication.initialised, 0);

    // The same call that was dropped before the request now goes through, and the entry's last
    // state returns to the original bytes.
    container.spawn_loaded_vehicle(7, add_args(), back, context());
    scene.apply_queued_events();
    ASSERT_EQ(entry->state, c_vehicle_local_container_entry::state_spawned);
    EXPECT_EQ(entry->load_task, nullptr);
    EXPECT_EQ(bytes_of(entry->last_state), state);
    ASSERT_EQ(entry->group->bodies.size(), 2u);
    EXPECT_NE(container.get_body(7, 0), entry->group->bodies.get(1));
    EXPECT_EQ(container.get_body(7, 1), entry->group->bodies.get(1));

    container.apply_motion_state(7, motion, context(), 33);
    for (c_scene_vehicle_body* body : entry->group->bodies)
    {
        EXPECT_EQ(body->motion_replication.initialised, 1);
        EXPECT_EQ(body->motion_replication.network_tick, 33u);
    }

    mm_queue<uint32_t> ids;
    // A leftover value: the size of 2 below shows that the call replaces the queue's contents
    // instead of appending.
    ids.push_back(99);
    container.get_vehicle_ids(ids);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids.get(0), 7u);
    EXPECT_EQ(ids.get(1), 7u);

    // Each call removes one entry, the first with that id, after which the twin is the one found.
    // The twin was never loaded, so this also covers removing an entry without a load task.
    container.remove_vehicle(7, remove_args());
    EXPECT_EQ(container.find_entry(7), twin);
    container.remove_vehicle(7, remove_args());
    scene.apply_queued_events();
    EXPECT_TRUE(container.entries.empty());
}
