/*
 * Drives the host's replication step call by call and checks both the scene and the events queued
 * for each peer. The fixture opens an update on both peers, runs the step, closes the update and
 * applies the queued physics work, so a test reads its results from the peers' outgoing batches.
 * Distances are taken from the remote peer's position, which the tests move to wake things or send
 * them to sleep. Vehicles load on a worker and need repeated calls until they are alive, while
 * countdowns decide in which calls the sleep pass, the map updates and the state streaming run.
 */
#include "engine/foundation/files/mm_user_file.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/net/transport/network_messages.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/vehicle/group/spawning/vehicle_file_paths.h"
#include "game/world/scene/c_scene.h"

#include "support/host_flag.h"
#include "support/loopback_game_session.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/vehicle_block_rig.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

// Stands in for the scene's scripts and keeps each despawn as a pair of vehicle id and peer id, in
// the order they arrive.
struct replication_script_recorder final : c_script_operators_base
{
    void dispatch_on_destroy() override {}
    void dispatch_on_vehicle_despawn(uint32_t vehicle_id, uint16_t peer_id) override
    {
        despawns.emplace_back(vehicle_id, peer_id);
    }
    std::vector<std::pair<uint32_t, uint32_t>> despawns;
};

// Every event of type T the host has queued for the peer so far.
template <class T>
std::vector<const T*> replication_events(const c_network_peer* peer)
{
    // The pointers still belong to the peer's queued messages, so they are good only while those
    // messages stay in the batch. Nothing is removed here, so later calls in a test count the
    // earlier events again.
    std::vector<const T*> found;
    for (const c_network_message* message : peer->outgoing_batched.messages)
        if (auto* update = dynamic_cast<const c_network_message_server_to_client_update*>(message))
            for (const c_server_to_client_event* event : update->events.events)
                if (auto* wanted = dynamic_cast<const T*>(event))
                    found.push_back(wanted);
    return found;
}

// Only the translation is written; the rotation part is whatever a default-constructed matrix
// holds.
mm_mat4_f64 replication_at(const mm_vec3_f64& position)
{
    mm_mat4_f64 transform;
    math_mat4_f64_translation(transform) = position;
    return transform;
}

} // namespace

// A world with real physics on the host of a loopback session with one client. The client's
// player is the observer: its character is any non-null pointer, its place the peer's.
class scene_replication : public vehicle_lifecycle_test
{
protected:
    void SetUp() override
    {
        // The same definitions go into two libraries: the fixture's own and the scene's. Vehicles
        // that come alive in the scene are resolved through the second one.
        for (const char* name : {"01_block", "steam_coal_hopper_m", "fluid_tank_small", "steam_nuclear_fuel_rod"})
        {
            library.primary_definitions.push_back(
                library.load_definition(file_system, resources, mm_string(name), sounds));
            scene->components.primary_definitions.push_back(
                scene->components.load_definition(file_system, resources, mm_string(name), sounds));
        }
        scene->create_physics_world();
        scene->physics.apply_queued_events();
        scene->scripts = &recorder;
        ASSERT_TRUE(session.join());
        // A non-null character is what makes the remote peer an observer; a test that wants nobody
        // watching sets it back to null.
        session.remote->character = &observer_token;
    }

    void TearDown() override
    {
        // A test may end with a load still running on the worker, so it is waited for before its
        // entry is destroyed. Only spawned vehicles are in the physics world and need taking out
        // of it.
        for (c_vehicle_local_container_entry* entry : scene->vehicles.entries)
        {
            if (entry->load_task != nullptr)
                entry->load_task->wait();
            if (entry->state == c_vehicle_local_container_entry::state_spawned)
            {
                vehicle_remove_from_world_args remove = scene->remove_from_world_args();
                remove.resources = &resources;
                entry->group->remove_from_world(remove);
            }
        }
        scene->vehicles.entries.clear();
        scene->dynamic_objects.destroy_all(&resources, scene->physics, &scene->radios);
        // Removing vehicles and objects queues physics work, which has to be applied while the
        // scene still exists.
        scene->physics.apply_queued_events();
        // The recorder is declared after the scene and so is destroyed before it; the scene must
        // not keep a pointer to it.
        scene->scripts = nullptr;
    }

    // Made afresh for each use, because it copies the current tick number. The selected vehicles
    // are left at their defaults; a test that needs them fills them in itself.
    scene_replication_context context()
    {
        scene_replication_context made;
        made.files = &files;
        made.peers = &session.host_api.peers;
        made.host_tick = tick_number;
        made.resources = &resources;
        return made;
    }

    // One replication call inside a server update of both peers.
    void tick()
    {
        // Both peers need an open update before the call, as this is where the events for them are
        // written. It is cleared afterwards so that nothing is added to an update of an earlier
        // tick.
        for (c_network_peer* peer : {session.loopback, session.remote})
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(tick_number, 0);
        scene->update_replication(context());
        for (c_network_peer* peer : {session.loopback, session.remote})
            peer->current_update = nullptr;
        // Bodies that the call added or removed are settled before the next call or check looks at
        // them.
        scene->physics.apply_queued_events();
        ++tick_number;
    }

    // Ticks until the vehicle is alive (its load runs on the container's worker).
    c_vehicle_local_container_entry* tick_until_alive(uint32_t vehicle_id)
    {
        // The pause of 1 ms gives the worker time, so the wait lasts at least five seconds before
        // it fails. Each round is a full replication call and moves the countdowns on, so the
        // number of calls made here is not fixed. Callers must check for null.
        for (int i = 0; i < 5000; ++i)
        {
            tick();
            c_vehicle_local_container_entry* entry = scene->vehicles.find_entry(vehicle_id);
            if (entry != nullptr && entry->state == c_vehicle_local_container_entry::state_spawned)
                return entry;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "vehicle " << vehicle_id << " never came alive";
        return nullptr;
    }

    // With the countdown at zero the next call runs the pass, which otherwise takes 61 calls to
    // come round again.
    void run_sleep_pass_next() { scene->sleep_counters.sleep_pass_countdown = 0; }

    // A sleeping one-metre box: it is registered so that the pass can find it, but it has no
    // instance and its state stays 0.
    dynamic_object_data* parked_crate(const mm_vec3_f64& at)
    {
        dynamic_object_data* record = scene->dynamic_objects.add_object_without_notify(replication_at(at),
                                                                                       dynamic_object_type_none);
        record->bounds = {{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}};
        scene->dynamic_objects.register_object(record);
        return record;
    }

    // The last argument is the squared distance at which the crate is taken to have woken. It
    // decides how far away the crate may get before it sleeps again; the default of 0 gives it no
    // such allowance.
    dynamic_object_data* live_crate(const mm_vec3_f64& at, float wake_distance_squared = 0.0f)
    {
        dynamic_object_data* record = scene->dynamic_objects.add_object_without_notify(replication_at(at),
                                                                                       dynamic_object_type_none);
        record->bounds = {{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}};
        record->wake_distance_squared = wake_distance_squared;
        const scene_replication_context made = context();
        scene->dynamic_objects.make_live(
            record, scene->object_instantiation_context(made.files, made.resources, made.object_events));
        return record;
    }

    // A row of plain blocks, or what `build` puts on the body.
    template <class build_t>
    c_vehicle_spawn_record* sleeping_vehicle(const mm_vec3_f64& at, build_t&& build)
    {
        // The vehicle is serialised and written to the save path of its record, so waking it goes
        // through the same file loading as a saved game.
        c_scene_vehicle_group source;
        build(*source.add_body(1));
        c_vehicle_spawn_record* record = scene->vehicle_spawns.add(replication_at(at));
        const mm_byte_buffer bytes = file_bytes(source);
        // The buffer carries its size and need not end in a zero, so it passes through a sized
        // string before c_str is used.
        const mm_string text(std::string(reinterpret_cast<const char*>(bytes.data), bytes.size).c_str());
        EXPECT_TRUE(user_file_write_compressed(files, vehicle_save_file_path(record->id), text));
        // Fits the plain row: three blocks of 0.25 m centred on 0, 0.25 and 0.5 reach from -0.125
        // to 0.625. The box is the same for other builds, however large they are.
        record->bounds = {{-0.125, -0.125, -0.125}, {0.625, 0.125, 0.125}};
        return record;
    }

    c_vehicle_spawn_record* sleeping_vehicle(const mm_vec3_f64& at)
    {
        return sleeping_vehicle(at, [this](c_scene_vehicle_body& body) {
            for (int32_t x = 0; x < 3; ++x)
                place(body, "01_block", {x, 0, 0});
        });
    }

    // A live plate of plain blocks, 16 wide, put straight into the container.
    c_vehicle_local_container_entry* live_vehicle(uint32_t id, const mm_vec3_f64& at, int32_t blocks = 1)
    {
        c_scene_vehicle_group source;
        c_scene_vehicle_body& body = *source.add_body(1);
        // Fills rows of 16 along x and then steps in z: block 15 lands at (15, 0, 0), block 16 at
        // (0, 0, 1), and 256 blocks make a full square.
        for (int32_t i = 0; i < blocks; ++i)
            place(body, "01_block", {i % 16, 0, i / 16});
        // There is no spawn record and no load task here: the group is loaded and added on the
        // spot, and the state is set by hand, so the vehicle is alive on return.
        c_vehicle_local_container_entry* entry = scene->vehicles.create_entry(
            id, replication_at(at), mm_string(""), {}, false, 0, false, false, mm_string(""), true, false);
        vehicle_load_args load;
        load.scene = &scene->physics;
        load.library = &scene->components;
        // Filled by the load and used by add_to_world, so it has to outlive both calls.
        mm_queue_owned<vehicle_body_build> builds;
        entry->group->load_from_buffer(load, file_bytes(source), builds);
        vehicle_add_to_world_args add = scene->add_to_world_args();
        add.resources = &resources;
        add.builds = &builds;
        entry->group->add_to_world(add);
        entry->state = c_vehicle_local_container_entry::state_spawned;
        scene->physics.apply_queued_events();
        return entry;
    }

    // The vehicle's state as the host streams it.
    mm_byte_buffer network_state(c_scene_vehicle_group& group)
    {
        // Tests use these bytes as a peer's last sent copy. They must come from the same flags and
        // binary format as the stream, or an unchanged vehicle would look changed.
        vehicle_serialise_context network;
        network.definition_library = &scene->components;
        network.physics_scene = &scene->physics;
        network.flags = vehicle_serialise_context::flag_runtime_state;
        mm_document document(mm_document_binary, 1);
        group.serialise_state(network, document, nullptr);
        mm_byte_buffer bytes;
        document.to_buffer(bytes);
        return bytes;
    }

    bool user_file(const mm_string& path) { return user_file_exists(files, path); }

    // The order of these members matters. The environment variable takes its path from the
    // temporary folder and is set before the file system is constructed; destruction runs the
    // other way round, so the folder goes last.
    test_temp_folder root;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", root.file("user")};
    mm_file_system files;
    scoped_game_settings kept_settings;
    host_flag host{true};
    session_open_flag open{true};
    test_loopback_game_session session{6101, 6202};
    std::unique_ptr<c_scene> scene = std::make_unique<c_scene>();
    replication_script_recorder recorder;
    // Only its address is used, as a character pointer that is not null.
    int observer_token = 0;
    uint32_t tick_number = 1;
};

TEST_F(scene_replication, with_no_observer_all_but_player_characters_sleep_and_the_client_hears_it)
{
    // The client stays joined but has no character, so there is nobody to keep things awake for.
    session.remote->character = nullptr;
    dynamic_object_data* crate = live_crate({0.0, 0.0, 0.0});
    // Put into the live list by hand with no instance made, so the exemption must come from the
    // type and the other fields of the record.
    dynamic_object_data* player = scene->dynamic_objects.add_object_without_notify(
        replication_at({5.0, 0.0, 0.0}), dynamic_object_type_character);
    player->char_type = 0;
    player->state = 4;
    scene->dynamic_objects.live_records.push_back(player);
    dynamic_object_data* parked = parked_crate({10.0, 0.0, 0.0});
    c_vehicle_spawn_record* vehicle = sleeping_vehicle({0.0, 5.0, 0.0});

    tick();
    EXPECT_EQ(crate->state, 0u);
    EXPECT_NE(crate->spatial_entry, nullptr);
    EXPECT_EQ(crate->instance, nullptr);
    EXPECT_EQ(player->state, 4u);
    EXPECT_EQ(parked->state, 0u);
    EXPECT_EQ(vehicle->entry, nullptr);
    EXPECT_TRUE(scene->vehicles.entries.empty());
    // Only the crate changed state, so scripts hear of one unload and nothing about the player or
    // the crate that was already parked.
    ASSERT_EQ(scene->playlist_scripts.deferred_callbacks.size(), 1u);
    EXPECT_EQ(scene->playlist_scripts.deferred_callbacks.get(0).kind,
              c_playlist_script_manager::deferred_callback::object_unload);
    EXPECT_EQ(scene->playlist_scripts.deferred_callbacks.get(0).object_id, crate->id);
    // The client is told to remove the crate, but the host's loopback peer gets no such event.
    ASSERT_EQ(replication_events<c_server_to_client_event_remove_object>(session.remote).size(), 1u);
    EXPECT_TRUE(replication_events<c_server_to_client_event_remove_object>(session.loopback).empty());

    // The event travels to the client.
    session.host_api.flush_peers();
    // Polls the client's incoming messages. The first removal found decides the result, which is
    // enough because only one was queued.
    ASSERT_TRUE(session.run_until([&] {
        for (const c_network_message* message : session.client_api.local_peer->incoming.messages)
            if (auto* update = dynamic_cast<const c_network_message_server_to_client_update*>(message))
                for (const c_server_to_client_event* event : update->events.events)
                    if (auto* removed = dynamic_cast<const c_server_to_client_event_remove_object*>(event))
                        return removed->object_id == crate->id;
        return false;
    }));
}

TEST_F(scene_replication, objects_wake_and_sleep_by_the_radii_and_the_pass_runs_every_61st_call)
{
    // At exactly 1900 m a crate stays asleep, while 1899 m wakes the next one. That one is
    // straight above the player, so height counts as well.
    dynamic_object_data* at_radius = parked_crate({1900.0, 0.0, 0.0});
    dynamic_object_data* inside = parked_crate({0.0, 1899.0, 0.0});
    // Woke at 2150 m: at 2200 m it is still within a tenth of that (on the squares).
    dynamic_object_data* kept = live_crate({2200.0, 0.0, 0.0}, 2150.0f * 2150.0f);
    // The allowance is worked out on squares: 1.1 * 2000² is 4,400,000, less than 2200² =
    // 4,840,000, so this one sleeps. For the crate above, 1.1 * 2150² is 5,084,750 and it stays.
    dynamic_object_data* dropped = live_crate({0.0, 0.0, -2200.0}, 2000.0f * 2000.0f);
    // It is no farther away than when it woke, so the allowance alone would keep it. It must still
    // sleep, which shows an outer limit that overrides the allowance.
    dynamic_object_data* forced = live_crate({0.0, 0.0, 2600.0}, 2600.0f * 2600.0f);
    // Beyond the sleep radius, but within the wake radius of the player on every axis.
    dynamic_object_data* cancelled = live_crate({-1500.0, 0.0, 1500.0});

    tick();
    EXPECT_EQ(at_radius->state, 0u);
    EXPECT_EQ(inside->state, 4u);
    // Waking stores the squared distance of that moment, the basis for the later sleep decision.
    EXPECT_FLOAT_EQ(inside->wake_distance_squared, 1899.0f * 1899.0f);
    EXPECT_EQ(kept->state, 4u);
    EXPECT_EQ(dropped->state, 0u);
    EXPECT_EQ(forced->state, 0u);
    EXPECT_EQ(cancelled->state, 4u);
    EXPECT_FLOAT_EQ(cancelled->wake_distance_squared, 1.1f * 4500000.0f);

    // The next pass is the 62nd call.
    dynamic_object_data* late = parked_crate({5.0, 0.0, 0.0});
    // The crate is only 5 m away, so nothing but the countdown keeps it asleep through these
    // calls.
    for (int call = 2; call <= 61; ++call)
        tick();
    EXPECT_EQ(late->state, 0u);
    tick();
    EXPECT_EQ(late->state, 4u);
    EXPECT_EQ(cancelled->state, 4u);
}

TEST_F(scene_replication, touching_crates_wake_and_sleep_together)
{
    // This box ends at x = 1899.5. The next begins at 1900.1, a gap of 0.6 m that the margin
    // bridges; the third begins at 1904.5, too far to join.
    dynamic_object_data* near = parked_crate({1899.0, 0.0, 0.0});
    // Too far to wake alone, but its box touches the near crate's (with the margin).
    dynamic_object_data* touching = parked_crate({1900.6, 0.0, 0.0});
    dynamic_object_data* apart = parked_crate({1905.0, 0.0, 0.0});

    mm_queue_owned<c_scene::sleep_cluster> waking;
    mm_queue_owned<c_scene::sleep_cluster> sleeping;
    // The stages of the pass are called by hand so that the clusters can be inspected between
    // them. Finding gives one cluster for the near crate, and growing adds the touching one to it.
    scene->find_sleep_changes(context(), waking, sleeping);
    ASSERT_EQ(waking.size(), 1u);
    scene->grow_sleep_clusters(context(), waking, sleeping);
    ASSERT_EQ(waking.size(), 1u);
    EXPECT_EQ(waking.get(0)->objects.size(), 2u);
    // Ownership of the clusters moves to the scene. The countdown is then set above zero so that
    // the tick acts on these clusters and does not start a pass of its own.
    while (!waking.empty())
        scene->view_ranges.waking_clusters.push_back_owned(waking.take_at(0));
    scene->sleep_counters.sleep_pass_countdown = 60;
    tick();
    EXPECT_EQ(near->state, 4u);
    EXPECT_EQ(touching->state, 4u);
    EXPECT_EQ(apart->state, 0u);
    EXPECT_EQ(replication_events<c_server_to_client_event_add_object>(session.remote).size(), 2u);

    // Far from the player both go, in one cluster.
    session.remote->position = {-9000.0, 0.0, 0.0};
    scene->find_sleep_changes(context(), waking, sleeping);
    scene->grow_sleep_clusters(context(), waking, sleeping);
    scene->merge_sleep_clusters(sleeping);
    ASSERT_EQ(sleeping.size(), 1u);
    EXPECT_EQ(sleeping.get(0)->objects.size(), 2u);
    while (!sleeping.empty())
        scene->view_ranges.sleeping_clusters.push_back_owned(sleeping.take_at(0));
    tick();
    EXPECT_EQ(near->state, 0u);
    EXPECT_EQ(touching->state, 0u);
}

TEST_F(scene_replication, a_vehicle_sleeps_into_its_files_and_wakes_where_its_record_is_with_what_touches_it)
{
    c_vehicle_spawn_record* record = sleeping_vehicle({0.0, 50.0, 0.0});
    const uint32_t id = record->id;
    // The crate's box starts at z = 0.5 and the vehicle's ends at 0.125, close enough to count as
    // touching.
    dynamic_object_data* crate = parked_crate({0.0, 50.0, 1.0});

    // The crate comes alive with the vehicle, never before it.
    c_vehicle_local_container_entry* entry = nullptr;
    // The entry exists from the first call, but it is alive only once its load is done. The crate
    // is well inside the wake radius, so it is the unfinished vehicle that holds it back; both
    // must change in the same call.
    for (int i = 0; i < 5000 && entry == nullptr; ++i)
    {
        tick();
        c_vehicle_local_container_entry* found = scene->vehicles.find_entry(id);
        ASSERT_NE(found, nullptr);
        const bool alive = found->state == c_vehicle_local_container_entry::state_spawned;
        ASSERT_EQ(alive, crate->state == 4u) << "call " << i;
        if (alive)
            entry = found;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(record->entry, entry);
    EXPECT_FALSE(record->is_first_spawn);
    ASSERT_EQ(replication_events<c_server_to_client_event_add_vehicle>(session.remote).size(), 1u);
    EXPECT_TRUE(replication_events<c_server_to_client_event_add_vehicle>(session.loopback).empty());
    // The add also creates the client's copy of the state, against which later deltas are made.
    // Its word starts at 0, which sync_one_state treats as not ready.
    ASSERT_NE(session.remote->find_sent_vehicle_state(id), nullptr);
    EXPECT_EQ(session.remote->find_sent_vehicle_state(id)->word, 0u);
    EXPECT_EQ(session.loopback->find_sent_vehicle_state(id), nullptr);
    EXPECT_EQ(replication_events<c_server_to_client_event_set_currency>(session.remote).size(), 1u);

    // Moved, then left behind: it sleeps where it was, its state in the save's folder.
    entry->group->set_transform(scene->physics, replication_at({100.0, 50.0, 0.0}));
    scene->physics.apply_queued_events();
    session.remote->position = {0.0, 0.0, 9000.0};
    run_sleep_pass_next();
    tick();
    EXPECT_EQ(scene->vehicles.find_entry(id), nullptr);
    EXPECT_EQ(record->entry, nullptr);
    EXPECT_EQ(record->state, 0u);
    EXPECT_EQ(math_mat4_f64_translation(record->transform).x, 100.0);
    EXPECT_TRUE(user_file(vehicle_state_file_path(id)));
    EXPECT_EQ(crate->state, 0u);
    EXPECT_EQ(replication_events<c_server_to_client_event_remove_vehicle>(session.remote).size(), 1u);
    EXPECT_EQ(session.remote->find_sent_vehicle_state(id), nullptr);

    std::vector<std::pair<uint32_t, uint32_t>> callbacks;
    // Kinds from 5 up carry an object id and the lower ones a vehicle id. The expected list has
    // the crate before the vehicle both on waking, 5 then 1, and on sleeping, 6 then 2.
    for (const c_playlist_script_manager::deferred_callback& callback : scene->playlist_scripts.deferred_callbacks)
        callbacks.emplace_back(uint32_t(callback.kind), callback.kind >= 5 ? callback.object_id : callback.vehicle_id);
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {
        {5, crate->id}, {1, id}, {6, crate->id}, {2, id}};
    EXPECT_EQ(callbacks, expected);

    // Back near the player it wakes at the record's place.
    session.remote->position = {0.0, 0.0, 0.0};
    run_sleep_pass_next();
    entry = tick_until_alive(id);
    ASSERT_NE(entry, nullptr);
    // The save file was written before the move, so x = 100 can only come from the record.
    EXPECT_EQ(math_mat4_f64_translation(entry->group->transform).x, 100.0);
    ASSERT_NE(entry->group->bodies.get(0)->physics_object, nullptr);
    EXPECT_NEAR(entry->group->bodies.get(0)->physics_object->transform.m[12], 100.0, 1.0);
}

TEST_F(scene_replication, every_peer_sees_map_vehicles_and_zones)
{
    c_vehicle_spawn_record* record = scene->vehicle_spawns.add(replication_at({300.0, 0.0, 400.0}));
    record->is_mission = true;
    // The three pairs must give the zone values 2, 1 and 0 checked below: hospital with a cargo
    // terminal, hospital alone, and a dock without hospital.
    const char* const tags[][2] = {{"hospital", "type=cargo_terminal"}, {"hospital", ""}, {"type=dock", ""}};
    for (const auto& pair : tags)
    {
        auto* zone = new c_spawned_addon_component();
        zone->show_zone_on_map = true;
        zone->display_name = mm_string("Zone");
        zone->transform = replication_at({10.0, 0.0, 20.0});
        for (const char* tag : pair)
            zone->tag_list.push_back(mm_string(tag));
        scene->spawned_addon_components.push_back_owned(zone);
    }

    tick();
    // Map entries go to the loopback peer too, unlike the events that add or remove vehicles and
    // objects.
    for (c_network_peer* peer : {session.loopback, session.remote})
    {
        const auto added = replication_events<c_server_to_client_event_add_map_vehicle>(peer);
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(added[0]->vehicle_id, record->id);
        EXPECT_EQ(added[0]->position.z, 400.0);
        EXPECT_EQ(added[0]->value, 2u);
        EXPECT_TRUE(peer->has_map_vehicle(record->id));
    }
    // Calls 2 to 59 must send no map updates; the 60th sends the first round, including all zones.
    for (int call = 2; call < 60; ++call)
        tick();
    EXPECT_TRUE(replication_events<c_server_to_client_event_update_map_vehicle>(session.remote).empty());
    EXPECT_TRUE(replication_events<c_server_to_client_event_update_map_addon_zone>(session.remote).empty());

    tick();
    for (c_network_peer* peer : {session.loopback, session.remote})
    {
        EXPECT_EQ(replication_events<c_server_to_client_event_update_map_vehicle>(peer).size(), 1u);
        const auto zones = replication_events<c_server_to_client_event_update_map_addon_zone>(peer);
        ASSERT_EQ(zones.size(), 3u);
        for (uint32_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(zones[i]->zone_id, i);
            EXPECT_EQ(zones[i]->position.z, 20.0);
        }
        EXPECT_EQ(zones[0]->value, 2u);
        EXPECT_EQ(zones[1]->value, 1u);
        EXPECT_EQ(zones[2]->value, 0u);
    }

    // Unchanged zones are not sent again; a removed one is taken off every map.
    scene->spawned_addon_components.get(0)->removed = true;
    for (int call = 0; call < 60; ++call)
        tick();
    EXPECT_EQ(replication_events<c_server_to_client_event_update_map_vehicle>(session.remote).size(), 2u);
    EXPECT_EQ(replication_events<c_server_to_client_event_update_map_addon_zone>(session.remote).size(), 3u);
    for (c_network_peer* peer : {session.loopback, session.remote})
    {
        const auto removed = replication_events<c_server_to_client_event_remove_map_addon_zone>(peer);
        ASSERT_EQ(removed.size(), 1u);
        EXPECT_EQ(removed[0]->zone_id, 0u);
        EXPECT_EQ(peer->find_map_zone(0), nullptr);
    }
    EXPECT_EQ(scene->spawned_addon_components.size(), 2u);
}

TEST_F(scene_replication, a_vehicle_despawned_while_loading_goes_once_alive_with_its_files)
{
    c_vehicle_spawn_record* record = sleeping_vehicle({0.0, 20.0, 0.0});
    const uint32_t id = record->id;
    const mm_string file = vehicle_save_file_path(id);
    mm_string compressed = file;
    compressed.append(mm_string(".bin"));
    // Writes a plain save and a state file as well, so that the despawn has more than the loaded
    // file to clean up.
    ASSERT_TRUE(user_file_write(files, file, mm_string("<vehicle/>")));
    ASSERT_TRUE(user_file_write(files, vehicle_state_file_path(id), mm_string("<vehicle_state/>")));

    tick();
    c_vehicle_local_container_entry* entry = scene->vehicles.find_entry(id);
    ASSERT_NE(entry, nullptr);
    // Set right after the first call, when the load has only just been started. The request has to
    // wait: as long as the record exists, the loop insists that its entry does too.
    record->despawn_pending = true;
    for (int i = 0; i < 5000 && scene->vehicle_spawns.find(id) != nullptr; ++i)
    {
        entry = scene->vehicles.find_entry(id);
        ASSERT_NE(entry, nullptr);
        tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(scene->vehicle_spawns.find(id), nullptr);
    EXPECT_EQ(scene->vehicles.find_entry(id), nullptr);
    // The vehicle does come alive before it goes, so the client gets one add and one remove, in
    // balance.
    EXPECT_EQ(replication_events<c_server_to_client_event_add_vehicle>(session.remote).size(), 1u);
    EXPECT_EQ(replication_events<c_server_to_client_event_remove_vehicle>(session.remote).size(), 1u);
    EXPECT_EQ(replication_events<c_server_to_client_event_remove_map_vehicle>(session.remote).size(), 1u);
    EXPECT_FALSE(session.remote->has_map_vehicle(id));
    for (const mm_string& path : {file, compressed, vehicle_state_file_path(id)})
        EXPECT_FALSE(user_file(path)) << path.c_str();

    // A discarded vehicle that sleeps is despawned, with no peer to blame.
    c_vehicle_spawn_record* discarded = sleeping_vehicle({0.0, 20.0, 50.0});
    const uint32_t discarded_id = discarded->id;
    run_sleep_pass_next();
    ASSERT_NE(tick_until_alive(discarded_id), nullptr);
    // Discarding does nothing while the vehicle is awake. Once the observer is 9 km away, the next
    // pass removes the record and its files where it would normally save them.
    discarded->is_discard = true;
    session.remote->position = {9000.0, 0.0, 0.0};
    run_sleep_pass_next();
    tick();
    // 65535 is the largest 16-bit peer id, widened to 32 bits by the recorder.
    const std::vector<std::pair<uint32_t, uint32_t>> despawns = {{discarded_id, 65535u}};
    EXPECT_EQ(recorder.despawns, despawns);
    EXPECT_EQ(scene->vehicle_spawns.find(discarded_id), nullptr);
    EXPECT_FALSE(user_file(vehicle_state_file_path(discarded_id)));
}

TEST_F(scene_replication, one_state_per_turn_goes_to_near_ready_clients_and_sets_the_wait)
{
    // Nothing to choose.
    scene->sync_one_state(context());
    EXPECT_EQ(scene->sleep_counters.state_sync_countdown, 5u);
    for (int i = 0; i < 5; ++i)
        scene->sync_one_state(context());
    EXPECT_EQ(scene->sleep_counters.state_sync_countdown, 0u);

    // 256 blocks make the state large enough for the 1014 changed bytes below. The second vehicle
    // is a single block, so its delta can only be small.
    c_vehicle_local_container_entry* close = live_vehicle(1, {40.0, 0.0, 0.0}, 256);
    c_vehicle_local_container_entry* far = live_vehicle(2, {500.0, 0.0, 0.0});
    const mm_byte_buffer state = network_state(*close->group);
    ASSERT_GT(state.size, 1014u) << "the vehicle's state is too small for a 1024-byte delta";
    for (c_vehicle_local_container_entry* entry : {close, far})
    {
        network_sent_vehicle_state* sent = session.remote->add_sent_vehicle_state(entry->vehicle_id);
        // Each copy starts equal to the real state, and a word of 1 marks the client as ready for
        // deltas.
        sent->state.assign(network_state(*entry->group));
        sent->word = 1;
    }
    // 1014 changed bytes then the unchanged rest: runs of 5 + 1014 and 5 bytes.
    for (uint32_t i = 0; i < 1014; ++i)
        session.remote->find_sent_vehicle_state(1)->state.data[i] ^= 0xFF;

    struct case_t
    {
        const char* what;
        uint32_t close_age;
        uint32_t far_age;
        std::function<void()> arrange;
        uint32_t chosen;
        uint32_t delta_size;
        uint32_t countdown;
    };
    // A turn goes to the highest age times weight. The vehicle at 40 m has weight 5 and the one at
    // 500 m weight 1: ages 10 and 40 give 50 against 40, ages 10 and 60 give 50 against 60. The
    // cases share one session and must run in this order, as each arrange step undoes or builds on
    // the one before.
    const std::vector<case_t> cases = {
        {"weight 5 beats weight 1 four times older", 10, 40, [] {}, 1, 1024, 120},
        {"the far one wins once older past the weight; an unchanged copy gets one unchanged run", 10, 60, [] {},
         2, 5, 5},
        {"not ready: nothing sent",
         20, 10, [&] { session.remote->find_sent_vehicle_state(1)->word = 0; }, 1, 0, 5},
        {"beyond 1000 m: nothing sent",
         20, 10,
         [&] {
             session.remote->find_sent_vehicle_state(1)->word = 1;
             // The chosen vehicle is at x = 40, so this puts the client 1040 m away from it.
             session.remote->position = {-1000.0, 0.0, 0.0};
         },
         1, 0, 5},
        {"a copy of another size takes the new bytes and gets no delta",
         20, 10,
         [&] {
             session.remote->position = {};
             session.remote->find_sent_vehicle_state(1)->state.resize(state.size + 3);
         },
         1, 0, 5},
    };
    uint32_t now = 1000;
    for (const case_t& c : cases)
    {
        c.arrange();
        // The tick jumps ahead by 1000 per case, so the ages set below do not depend on what
        // earlier cases left behind.
        now += 1000;
        tick_number = now;
        close->last_sync_tick = now - c.close_age;
        far->last_sync_tick = now - c.far_age;
        const size_t before = replication_events<c_server_to_client_event_delta_update_vehicle_state>(session.remote).size();
        session.remote->current_update = session.remote->outgoing_batched.push_server_to_client_update(now, 0);
        scene->sync_one_state(context());
        session.remote->current_update = nullptr;
        const auto deltas = replication_events<c_server_to_client_event_delta_update_vehicle_state>(session.remote);
        // The turn counts as used even when nothing could be sent. Otherwise a vehicle whose
        // client is not ready would be chosen again and again and starve the others.
        EXPECT_EQ((c.chosen == 1 ? close : far)->last_sync_tick, now) << c.what;
        if (c.delta_size != 0)
        {
            ASSERT_EQ(deltas.size(), before + 1) << c.what;
            EXPECT_EQ(deltas.back()->id, c.chosen) << c.what;
            EXPECT_EQ(deltas.back()->data.size, c.delta_size) << c.what;
        }
        else
        {
            EXPECT_EQ(deltas.size(), before) << c.what;
        }
        // The wait grows with the delta: 120 calls after 1024 bytes, but 5 after a delta of 5
        // bytes or none.
        EXPECT_EQ(scene->sleep_counters.state_sync_countdown, c.countdown) << c.what;
        // Without this the next case would only count down the wait and choose nothing.
        scene->sleep_counters.state_sync_countdown = 0;
    }
    // The copy that was 3 bytes too long has taken the real size again, so deltas can be made from
    // it in later turns.
    EXPECT_EQ(session.remote->find_sent_vehicle_state(1)->state.size, state.size);
    EXPECT_TRUE(replication_events<c_server_to_client_event_delta_update_vehicle_state>(session.loopback).empty());
}

TEST_F(scene_replication, a_first_spawn_at_a_workbench_takes_fuel_from_its_stock_and_warns_of_shortages)
{
    auto workbench_vehicle = [&](const mm_vec3_f64& at, float tank_fill) {
        c_vehicle_spawn_record* record = sleeping_vehicle(at, [&](c_scene_vehicle_body& body) {
            place(body, "steam_coal_hopper_m", {0, 0, 0});
            // The fill is set before the vehicle is saved, so it reaches the loader as the level
            // asked for.
            if (auto* tank = place(body, "fluid_tank_small", {8, 0, 0})->as_water())
                tank->fluid_fill = tank_fill;
            place(body, "steam_nuclear_fuel_rod", {16, 0, 0});
        });
        record->edit_grid_id = mm_string("workbench");
        record->edit_grid_position = {20.0, 0.0, -30.0};
        return record;
    };
    // Returns the first component that the given cast accepts. The casts must cope with null
    // entries in the list, and the decltype gives a null pointer of the matching type when nothing
    // fits.
    auto part = [](c_vehicle_local_container_entry* entry, auto as) {
        for (c_scene_vehicle_component_base* component : entry->group->bodies.get(0)->components)
            if (auto* found = as(component))
                return found;
        return decltype(as(nullptr))(nullptr);
    };
    // The warnings are compared as finished text, so the texts are registered before any vehicle
    // can raise one.
    localisation_register_builtin_texts(files);
    tile_inventory& stock = scene->tile_layout.workbench_inventories.get_or_create(0, 0);
    // Short of everything: 3 of 8 coal, 1 of 3 ingots, 1 of 1.5625 litres.
    stock.coal = 3;
    stock.uranium = 1;
    stock.diesel = 1.0f;
    stock.jet_fuel = 0.0f;
    game_settings_get_game_mode_settings().infinite_money = false;

    c_vehicle_local_container_entry* entry = tick_until_alive(workbench_vehicle({0.0, 10.0, 0.0}, 1.0f)->id);
    ASSERT_NE(entry, nullptr);
    // A shortage does not stop the spawn: whatever is in stock is used up, and the parts below are
    // filled with just that much.
    EXPECT_EQ(stock.coal, 0u);
    EXPECT_EQ(stock.uranium, 0u);
    EXPECT_EQ(stock.diesel, 0.0f);
    auto* hopper = part(entry, [](c_scene_vehicle_component_base* c) { return c != nullptr ? c->as_steam() : nullptr; });
    auto* tank = part(entry, [](c_scene_vehicle_component_base* c) { return c != nullptr ? c->as_water() : nullptr; });
    auto* rod = part(entry, [](c_scene_vehicle_component_base* c) { return c != nullptr ? c->as_nuclear() : nullptr; });
    ASSERT_NE(hopper, nullptr);
    ASSERT_NE(hopper->coal_island, nullptr);
    EXPECT_EQ(hopper->coal_island->content, 3);
    ASSERT_NE(tank, nullptr);
    // The tank holds the single litre that was in stock instead of the 1.5625 it asked for.
    EXPECT_EQ(tank->contained_volume.vol[1], 1.0f);
    ASSERT_NE(rod, nullptr);
    // One ingot out of the three needed gives a third of the full fuel.
    EXPECT_FLOAT_EQ(rod->fuel_factor, 1.0f / 3.0f);
    for (c_network_peer* peer : {session.loopback, session.remote})
    {
        std::vector<std::string> texts;
        for (const auto* note : replication_events<c_server_to_client_event_add_hud_notification>(peer))
        {
            EXPECT_STREQ(note->title.c_str(), "WARNING");
            texts.push_back(note->text.c_str());
        }
        // Both peers get one warning per fuel, in this order, and none for jet fuel, whose stock
        // is also 0 but which nothing asked for.
        const std::vector<std::string> expected = {
            "Missing required diesel to fill tanks to requested level",
            "Missing required coal to fill ducts/hopper to requested level",
            "Missing required uranium ingots to fill fuel rods to requested level"};
        EXPECT_EQ(texts, expected);
    }

    // With infinite money nothing is charged; a fill of -1 in the file asks for nothing.
    stock.coal = 5;
    stock.diesel = 100.0f;
    stock.uranium = 5;
    game_settings_get_game_mode_settings().infinite_money = true;
    // The new record is noticed only by a sleep pass, so one is forced instead of waiting for the
    // countdown.
    run_sleep_pass_next();
    ASSERT_NE(tick_until_alive(workbench_vehicle({0.0, 10.0, 20.0}, 1.0f)->id), nullptr);
    EXPECT_EQ(stock.coal, 5u);
    EXPECT_EQ(stock.diesel, 100.0f);
    EXPECT_EQ(stock.uranium, 5u);

    game_settings_get_game_mode_settings().infinite_money = false;
    run_sleep_pass_next();
    entry = tick_until_alive(workbench_vehicle({0.0, 10.0, 40.0}, -1.0f)->id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(stock.diesel, 100.0f);
    tank = part(entry, [](c_scene_vehicle_component_base* c) { return c != nullptr ? c->as_water() : nullptr; });
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->contained_volume.vol[1], 0.0f);
}

TEST_F(scene_replication, an_unload_request_takes_the_vehicle_out_and_it_wakes_where_its_record_was_moved)
{
    c_vehicle_spawn_record* record = sleeping_vehicle({0.0, 20.0, 0.0});
    const uint32_t id = record->id;
    c_vehicle_local_container_entry* entry = tick_until_alive(id);
    ASSERT_NE(entry, nullptr);
    // The context takes the address of this pointer, so the scene can set it to null when the
    // group goes away and the selection does not dangle.
    c_scene_vehicle_group* selected = entry->group.get();
    c_scene_vehicle_group* other = nullptr;
    scene_replication_context with_selection = context();
    with_selection.selected_vehicles[0] = &selected;
    with_selection.selected_vehicles[1] = &other;

    // A script moves the vehicle: its record takes the new place and the vehicle is unloaded.
    record->transform = replication_at({0.0, 20.0, 300.0});
    entry->unload_request = 1;
    // Repeats the steps of tick by hand, because tick makes its own context without the selection.
    for (c_network_peer* peer : {session.loopback, session.remote})
        peer->current_update = peer->outgoing_batched.push_server_to_client_update(tick_number, 0);
    scene->update_replication(with_selection);
    for (c_network_peer* peer : {session.loopback, session.remote})
        peer->current_update = nullptr;
    scene->physics.apply_queued_events();
    EXPECT_EQ(scene->vehicles.find_entry(id), nullptr);
    EXPECT_EQ(record->entry, nullptr);
    EXPECT_EQ(selected, nullptr);
    EXPECT_TRUE(user_file(vehicle_state_file_path(id)));
    EXPECT_EQ(replication_events<c_server_to_client_event_remove_vehicle>(session.remote).size(), 1u);
    EXPECT_TRUE(replication_events<c_server_to_client_event_remove_vehicle>(session.loopback).empty());
    EXPECT_EQ(scene->playlist_scripts.deferred_callbacks.get(scene->playlist_scripts.deferred_callbacks.size() - 1).kind,
              c_playlist_script_manager::deferred_callback::vehicle_unload);

    // The moved record is 300 m from the player, well within the wake radius, so the next pass
    // loads it again.
    run_sleep_pass_next();
    entry = tick_until_alive(id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(math_mat4_f64_translation(entry->group->transform).z, 300.0);
}

TEST_F(scene_replication, a_live_vehicle_s_record_follows_it_every_call_so_a_save_finds_it_where_it_is)
{
    c_vehicle_spawn_record* record = sleeping_vehicle({0.0, 20.0, 0.0});
    c_vehicle_local_container_entry* entry = tick_until_alive(record->id);
    ASSERT_NE(entry, nullptr);
    // Changes only the live group. One ordinary call must carry the place and the no_sleep flag to
    // the record, with no sleep or unload involved.
    entry->group->set_transform(scene->physics, replication_at({5.0, 20.0, 7.0}));
    entry->group->no_sleep = true;
    tick();
    EXPECT_EQ(math_mat4_f64_translation(record->transform).x, 5.0);
    EXPECT_EQ(math_mat4_f64_translation(record->transform).z, 7.0);
    EXPECT_TRUE(record->is_no_sleep);
    EXPECT_EQ(entry->is_no_sleep, 1);
    // The record where the initial spawn put it stays as it was.
    EXPECT_EQ(math_mat4_f64_translation(record->initial_transform).z, 0.0);
}
