#include "engine/foundation/mm_data_directory.h"
#include "engine/foundation/mm_network_session_flags.h"
#include "engine/foundation/mm_user_directory_copy.h"
#include "engine/foundation/mm_user_file.h"
#include "engine/net/c_network_peer.h"
#include "engine/net/mm_network_api.h"
#include "engine/platform/mm_platform_base.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/app/services/c_application_data.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/c_vehicle_compartment.h"
#include "game/vehicle/framework/e_fluid_type.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/c_vehicle_local_container_entry.h"
#include "game/world/c_game_save_thread_task.h"
#include "game/world/c_scene.h"
#include "game/world/game_save_capture.h"
#include "game/world/scene_replication_context.h"
#include "game/world/tiles/c_pseudo_data_tile.h"
#include "game/world/tiles/c_scene_tile_definition.h"
#include "game/world/tiles/c_world_tile.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/tile_cell_world.h"

#include "support/host_flag.h"
#include "support/p2p_users.h"
#include "support/save_folders.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/test_files.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

// The journey's save and load: a new world on the generated tiles with a vehicle afloat by
// the start island's pier, saved, resumed into a fresh world and saved again before that
// world ticks. The two save folders must be equal file by file, and the resumed vehicle must
// wake as it was saved.

namespace
{

namespace fs = std::filesystem;

constexpr uint64_t journey_save_player_id = 0x1100000000150003ull;
constexpr int32_t journey_save_world_seed = 150;
// The spawn marker of the start island, where the player stands.
constexpr int32_t journey_save_spawn_marker = 6;
// On the water beside the pier of the start island (cell (0, 0)), the vehicle's keel at
// the sea surface.
const mm_vec3_f64 journey_save_vehicle_place{88.0, 0.0, 292.0};
const char* const journey_save_vehicle_file = "journey_vehicle.xml";

// One world of the journey as the session will run it: built and loaded headless (the GPU
// requests queue and are never executed), started as a new game or resumed from a save,
// the local player of a single-player session at the start island's spawn, and ticked in
// the order of the session's logic tick.
class journey_save_world : public vehicle_lifecycle_test
{
protected:
    void SetUp() override
    {
        fs::create_directories(user);
        session.start_local();
        c_network_peer* own = session.peers.get(0);
        session.joined_peers.push_back(own);
    }

    void TearDown() override { destroy_world(); }

    // The stand-in for the journey's boat until it lands: a closed hull of plain blocks with
    // an engine and a fuel tank in its dry compartment, as a vehicle file in the user folder.
    // The swap to the boat is this one function.
    void write_vehicle_file()
    {
        load_definitions({"01_block", "engine", "fluid_tank_small"});
        c_scene_vehicle_group source;
        c_scene_vehicle_body& body = *source.add_body(1);
        for (int32_t x = 0; x < 8; ++x)
            for (int32_t y = 0; y < 4; ++y)
                for (int32_t z = 0; z < 6; ++z)
                    if (x == 0 || x == 7 || y == 0 || y == 3 || z == 0 || z == 5)
                        place(body, "01_block", {x, y, z});
        place(body, "engine", {3, 1, 2});
        place(body, "fluid_tank_small", {5, 1, 2});
        const mm_byte_buffer bytes = file_bytes(source);
        const mm_string text(std::string(reinterpret_cast<const char*>(bytes.data), bytes.size).c_str());
        ASSERT_TRUE(user_file_write_compressed(files(), mm_string(journey_save_vehicle_file), text));
    }

    mm_file_system& files() { return platform.file_system; }

    // Built and its resources loaded as the loading worker does.
    void build_world()
    {
        world = std::make_unique<c_scene>();
        world->workshop_wait_limit_ms = 200;
        scene_start_settings settings;
        settings.world_seed = journey_save_world_seed;
        world->start_settings = settings;
        world->load_resources(platform, resources, settings);
    }

    void start_new_world()
    {
        build_world();
        c_application_data application;
        world->start_new_game(files(), application);
        world->start_world(files(), &resources, true);
        world->start_playlist_scripts();
        world->spawn_playlist_locations(files());
        spawn_player(true);
    }

    // A save of the name copied into "working", then read back before the world starts.
    void resume_world(const char* name)
    {
        build_world();
        ASSERT_TRUE(user_directory_copy_recursive(files(), mm_string((std::string("saves/") + name).c_str()),
                                                  mm_string("working"), mm_file_root_user_data));
        ASSERT_TRUE(world->load_saved_world(platform, resources));
        ASSERT_TRUE(world->load_tree_states(platform));
        world->start_world(files(), &resources, false);
        spawn_player(false);
    }

    // The local player's character: a new world puts it on the start island's spawn marker,
    // a resumed one keeps it where it was saved.
    void spawn_player(bool at_spawn_marker)
    {
        dynamic_object_data* player = world->spawn_player_character(
            world->object_instantiation_context(&files(), &resources, nullptr), session, session.peers.get(0)->peer_id,
            nullptr, uint32_t(journey_save_player_id), uint32_t(journey_save_player_id >> 32));
        ASSERT_NE(player, nullptr);
        if (at_spawn_marker)
        {
            c_scene_tile_definition island;
            ASSERT_TRUE(island.load_file(files(), mm_string("data/tiles/island12.xml"), false, 0));
            bool found = false;
            for (c_scene_object_tile_marker* marker : island.tile_markers)
                if (marker->marker_type == journey_save_spawn_marker)
                {
                    math_mat4_f64_translation(player->transform) = marker->get_position();
                    found = true;
                    break;
                }
            ASSERT_TRUE(found) << "the start island has no spawn marker";
        }
        camera = math_mat4_f64_translation(player->transform);
        // The streaming window opens round the player at once.
        c_network_peer* own = session.peers.get(0);
        own->position = camera;
        own->restream_pending = 1;
    }

    c_vehicle_spawn_record* spawn_vehicle()
    {
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = journey_save_vehicle_place;
        return world->vehicle_spawns.add_from_file(files(), mm_string(journey_save_vehicle_file),
                                                   c_vehicle_spawn_list::root_user, at);
    }

    scene_replication_context replication_context()
    {
        scene_replication_context made;
        made.files = &files();
        made.peers = &session.peers;
        made.host_tick = tick_number;
        made.resources = &resources;
        return made;
    }

    // The join of the physics step in flight: its queued commands applied and its results
    // copied out.
    void join_physics() { world->wait_physics_step(); }

    // One logic tick: the physics join, the read-back, the world tick, the motion states,
    // the next step started and the replication, inside the host's update to its own player.
    void tick()
    {
        c_network_peer* own = session.peers.get(0);
        // The session follows its player: the view and the streaming window go with it.
        if (world->focus_object != nullptr)
            camera = math_mat4_f64_translation(world->focus_object->transform);
        own->position = camera;
        session.network_tick = tick_number;
        own->current_update = own->outgoing_batched.push_server_to_client_update(tick_number, 0);
        join_physics();
        world->read_back_physics(resources, nullptr);
        world->tick(nullptr, &platform, resources, session, camera, 1000.0f, tick_number - 1, nullptr);
        world->apply_motion_states(tick_number);
        world->start_physics_step(180.0f, nullptr);
        // The host's tile streaming round its players.
        tile_cell_world cells;
        cells.worker = &world->loader_worker;
        cells.files = &files();
        cells.resources = &resources;
        cells.physics = &world->physics;
        world_tiles_update_streaming(world->tile_layout, session.peers, cells, &world->vehicles.entries, true);
        world->update_replication(replication_context());
        own->current_update = nullptr;
        // The host's own player reads nothing here: what the host sent it is dropped.
        own->outgoing_batched.messages.clear();
        ++tick_number;
    }

    // Ticks until `done` holds, at most `limit` ticks; whether it does. Tiles and vehicles load
    // on the workers, so the ticks give them a moment.
    template <class done_t>
    bool tick_until(done_t&& done, int limit)
    {
        for (int i = 0; i < limit; ++i)
        {
            tick();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // The vehicle once it is alive in the container, or null.
    c_vehicle_local_container_entry* awake_entry(uint32_t vehicle_id)
    {
        c_vehicle_local_container_entry* entry = world->vehicles.find_entry(vehicle_id);
        return entry != nullptr && entry->state == c_vehicle_local_container_entry::state_spawned ? entry : nullptr;
    }

    bool start_island_live()
    {
        const c_pseudo_data_tile* start_island = world->tile_layout.find_tile_at_cell(0, 0);
        return start_island != nullptr && start_island->is_live();
    }

    // A save as the session starts one, run on the loading worker and waited for: the live
    // tiles' state files written at once, then the task filled from the world and queued.
    void save(const char* name)
    {
        join_physics();
        for (c_pseudo_data_tile* record : world->tile_layout.all_cells)
            if (record->is_live() && record->tile != nullptr)
                record->tile->save_state_file(files(), record->state_file_path());
        c_game_save_thread_task task;
        game_save_capture_world(*world, files(), task);
        task.save_name.assign_c_string(name);
        // No addon runs in this world, so no script has data to save.
        EXPECT_TRUE(world->playlist_scripts.scripts.empty());
        world->loader_worker.enqueue(&task);
        task.wait();
        ASSERT_EQ(task.succeeded, 1) << name;
    }

    void destroy_world()
    {
        if (world == nullptr)
            return;
        join_physics();
        world->release_resources(resources);
        world.reset();
    }

    test_temp_folder root;
    std::string user = root.file("user");
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user};
    test_scoped_env temp_env{"TMPDIR", root.path()};
    host_flag host{true};
    mm_platform_base platform;
    // The world's entries give their resources back to it: it outlives the world.
    c_resource_manager_deferred resources;
    test_p2p_users users;
    mm_network_api session{&users.add(journey_save_player_id)};
    std::unique_ptr<c_scene> world;
    mm_vec3_f64 camera;
    uint32_t tick_number = 1;
};

// The saved state text of the vehicle as the save writes it.
std::string journey_save_state_text(c_scene& world, c_scene_vehicle_group& group)
{
    vehicle_serialise_context context;
    context.physics_scene = &world.physics;
    context.definition_library = &world.components;
    context.flags = vehicle_serialise_context::flag_physics_state | vehicle_serialise_context::flag_runtime_state;
    mm_document xml(mm_document_xml, 1);
    group.serialise_state(context, xml, xml.archive);
    mm_string text;
    xml.to_string(text, false);
    return text.c_str();
}

// The text with every element of the name taken out, empty or with children.
std::string journey_save_without_element(std::string text, const std::string& name)
{
    const std::string open = "<" + name;
    const std::string close = "</" + name + ">";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at))
    {
        const size_t after = at + open.size();
        if (after >= text.size() || (text[after] != ' ' && text[after] != '>' && text[after] != '/'))
        {
            at = after;
            continue;
        }
        const size_t tag_end = text.find('>', after);
        if (tag_end == std::string::npos)
            break;
        size_t end = tag_end + 1;
        if (text[tag_end - 1] != '/')
        {
            const size_t closing = text.find(close, tag_end);
            if (closing == std::string::npos)
                break;
            end = closing + close.size();
        }
        text.erase(at, end - at);
    }
    return text;
}

// The vehicle's state text without its motion: the vehicle's and its bodies' transforms and
// velocities. The bodies are moved to the saved transform as the vehicle wakes, which
// rounds the last digit of a rotation; the transform is compared within 1 mm instead.
std::string journey_save_state_without_motion(const std::string& text)
{
    std::string kept = text;
    for (const char* name : {"physics", "local_transform", "transform"})
        kept = journey_save_without_element(kept, name);
    return kept;
}

} // namespace

TEST_F(journey_save_world, a_resumed_world_saves_the_same_folder_and_its_vehicle_wakes_as_saved)
{
    write_vehicle_file();
    start_new_world();
    c_vehicle_spawn_record* record = spawn_vehicle();
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->despawn_pending);
    const uint32_t vehicle_id = record->id;

    ASSERT_TRUE(tick_until([&] { return start_island_live() && awake_entry(vehicle_id) != nullptr; }, 3000))
        << "the start island loaded: " << start_island_live() << ", the vehicle awake by the pier: "
        << (awake_entry(vehicle_id) != nullptr);
    // A little sea water in the first compartment, so that the saved water is not nothing.
    c_vehicle_compartment* compartment = nullptr;
    for (c_scene_vehicle_body* body : awake_entry(vehicle_id)->group->bodies)
        if (compartment == nullptr && body->hull.compartments.size() > 0)
            compartment = body->hull.compartments.get(0);
    ASSERT_NE(compartment, nullptr) << "the vehicle has no compartment";
    compartment->contents.vol[fluid_type_sea_water] += 0.1f * compartment->capacity();
    compartment->contents.update_total();
    compartment->refresh_fill();
    for (int i = 0; i < 30; ++i)
        tick();
    save("journey");
    c_scene_vehicle_body* saved_body = world->vehicles.find_entry(vehicle_id)->group->bodies.get(0);
    ASSERT_NE(saved_body->physics_object, nullptr);
    const mm_mat4_f64 saved_transform = saved_body->physics_object->get_transform();
    EXPECT_GT(std::abs(math_mat4_f64_translation(saved_transform).y - journey_save_vehicle_place.y), 1.0e-4)
        << "the vehicle never moved from its spawn place";
    destroy_world();

    resume_world("journey");
    save("journey2");

    const std::map<std::string, std::string> first = test_folder_files(user + "/saves/journey");
    for (const char* name : {"scene.xml", "tree_state.bin", "oil_spill_state.bin"})
        EXPECT_EQ(first.count(name), 1u) << name;
    EXPECT_EQ(first.count("vehicles/" + std::to_string(vehicle_id) + ".xml.bin"), 1u);
    bool has_tile = false;
    for (const auto& [name, bytes] : first)
        has_tile = has_tile || name.rfind("tiles/", 0) == 0;
    EXPECT_TRUE(has_tile) << "no tile state was saved";
    expect_same_save_folders(files(), user, "journey", "journey2");

    const std::string state_file = "vehicles/" + std::to_string(vehicle_id) + "_state.xml";
    ASSERT_EQ(first.count(state_file), 1u);
    const std::string saved_state = first.at(state_file);
    // What the check compares: the compartment's sea water and the tank's diesel.
    EXPECT_NE(saved_state.find("<volume_0 vol_total="), std::string::npos) << saved_state;
    EXPECT_NE(saved_state.find("vol_1="), std::string::npos) << saved_state;

    // The resumed vehicle wakes where it was saved, in the state it was saved in.
    ASSERT_TRUE(tick_until([&] { return awake_entry(vehicle_id) != nullptr; }, 3000)) << "the resumed vehicle never woke";
    c_vehicle_local_container_entry* entry = awake_entry(vehicle_id);
    join_physics();
    c_scene_vehicle_body* woken = entry->group->bodies.get(0);
    ASSERT_NE(woken->physics_object, nullptr);
    const mm_mat4_f64& at = woken->physics_object->get_transform();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(at.m[i], saved_transform.m[i], 1.0e-3) << "transform element " << i;
    // Engine, tanks and compartments as saved.
    EXPECT_EQ(journey_save_state_without_motion(journey_save_state_text(*world, *entry->group)),
              journey_save_state_without_motion(saved_state));
}
