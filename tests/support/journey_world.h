#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "engine/platform/mm_platform_base.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_networking.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/replication/scene_replication_context.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"
#include "game/world/tiles/cells/tile_cell_world.h"
#include "game/world/tiles/tile_library_entry.h"

#include "tools/journey_boat_layout.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

// One world of the journey, started as a single-player host starts a new game and ticked as
// the host's session ticks it, for the journey's tests, the session's tests and the world
// tick benchmark (so no test framework here). The caller owns the platform: a bare one with no window leaves the GPU
// requests queued for ever; a windowed one runs them every frame. The vehicle by the pier is
// the test boat of tools/boat_writer.cpp, read from the build's file; the caller names it.

class journey_world
{
public:
    static constexpr int32_t world_seed = 1214;
    static constexpr uint32_t perch_draw_seed = 2;
    static constexpr uint64_t host_steam_id = 0x0110000100000150ull;
    // The spawn marker's type among a tile's markers.
    static constexpr int32_t spawn_marker_kind = 6;
    // Beside the pier of the start island, whose deck runs south from (75, 262) to (75, 300).
    static constexpr double boat_x = 88.0;
    static constexpr double boat_z = 292.0;
    // A light breeze: enough wind for its streaks, little for the waves.
    static constexpr float calm_wind = 0.15f;
    static constexpr float view_distance = 1000.0f;
    // On the pier's deck, beside the vehicle.
    static constexpr mm_vec3_f64 pier_position{75.0, 3.0, 288.0};

    journey_world(mm_platform_base& platform_in, std::string boat_path_in)
        : platform(platform_in), boat_path(std::move(boat_path_in))
    {
        std::string base = (std::filesystem::temp_directory_path() / "tidehollow_journey_XXXXXX").string();
        if (mkdtemp(base.data()) != nullptr)
            folder = base;
        user = folder + "/user";
        std::filesystem::create_directories(user);
        std::filesystem::create_directories(folder + "/p2p");
        const char* kept = std::getenv("TIDEHOLLOW_USER_DIR");
        had_user_dir = kept != nullptr;
        if (had_user_dir)
            kept_user_dir = kept;
        setenv("TIDEHOLLOW_USER_DIR", user.c_str(), 1);
        kept_server = network_is_server();
        kept_open = network_session_is_open();
        kept_mode = game_settings_get_game_mode_settings();
        network_set_is_server(true);
        network_set_session_is_open(false);

        steam_api_init();
        steam_api_run_callbacks();
        p2p = std::make_unique<mm_steam_networking>(host_steam_id, folder + "/p2p/");
        // The session is the application's network layer, as in the game, so the scripts and
        // the world reach the same players.
        application.network.set_p2p(p2p.get());
        session.reset(&application.network);
        session->start_network();
        // Single player: the host with its own player on the loopback record.
        session->start_server();
        session->start_local();
        player_peer = session->find_peer(0);
    }

    ~journey_world()
    {
        release();
        session->disconnect();
        session->shutdown();
        session.reset();
        p2p.reset();
        steam_api_shutdown();
        game_settings_get_game_mode_settings() = kept_mode;
        network_set_is_server(kept_server);
        network_set_session_is_open(kept_open);
        if (had_user_dir)
            setenv("TIDEHOLLOW_USER_DIR", kept_user_dir.c_str(), 1);
        else
            unsetenv("TIDEHOLLOW_USER_DIR");
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }

    journey_world(const journey_world&) = delete;
    journey_world& operator=(const journey_world&) = delete;

    // Builds and starts the world: resources, a new game on the generated tiles, the addon
    // scripts and locations, calm weather, the local player's character at the start island's
    // spawn marker and the boat's spawn record by the pier. Nothing is ticked yet.
    void start()
    {
        mm_file_system& files = platform.file_system;
        build();
        scene->start_new_game(files, application);
        scene->start_world(files, &resources, true);
        scene->start_playlist_scripts();
        scene->spawn_playlist_locations(files);
        place_player_and_boat();
    }

    // On a started world: calm weather, the local player's character at the start island's
    // spawn marker (or the override) and the boat's spawn record by the pier.
    void place_player_and_boat()
    {
        mm_file_system& files = platform.file_system;
        // The boat's engine has no fuel line.
        game_settings_get_game_mode_settings().infinite_fuel = true;
        game_settings_get_game_mode_settings().override_weather = true;
        scene->weather.set_parameters(session->joined_peers, 0.0f, 0.0f, calm_wind);
        scene->weather.fog_factor = 0.0f;
        scene->weather.rain_factor = 0.0f;
        scene->weather.wind_factor = calm_wind;

        spawn_position = player_start_override ? *player_start_override : start_island_spawn_position();
        spawn_player(&spawn_position);

        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {boat_x, 0.5, boat_z};
        c_vehicle_spawn_record* spawn =
            scene->vehicle_spawns.add_from_file(files, mm_string(boat_path.c_str()), mm_file_root_absolute, at);
        boat_id = spawn != nullptr ? spawn->id : 0;
    }

    // Ticks until `done` holds, at most `limit` ticks; whether it does. Tiles and vehicles
    // load on the workers, so each tick gives them a moment.
    template <class done_t>
    bool tick_until(done_t&& done, uint32_t limit)
    {
        return ticked_until([this] { tick(); }, done, limit);
    }

    // The same with the caller's tick.
    template <class tick_t, class done_t>
    static bool ticked_until(tick_t&& one_tick, done_t&& done, uint32_t limit)
    {
        for (uint32_t i = 0; i < limit; ++i)
        {
            one_tick();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // One server tick of the single-player host, in the session's order: the join of the
    // physics step, the read-back, the tick, the motion states, the next step started, then
    // the replication.
    void tick()
    {
        c_scene& world = *scene;
        open_updates();

        world.wait_physics_step();
        world.read_back_physics(resources, nullptr);

        // What the session logic keeps: the player's place from its character, the tiles
        // streamed round it and those in view marked for their meshes.
        if (c_scene_object_character* character = world.get_focus_character())
        {
            player_peer->position = math_mat4_f64_translation(character->transform);
            camera = player_peer->position;
        }
        draw_perches_from_one_seed();
        tile_cell_world cells;
        cells.worker = &world.loader_worker;
        cells.files = &platform.file_system;
        cells.resources = &resources;
        cells.physics = &world.physics;
        cells.scene = &world;
        world_tiles_update_streaming(world.tile_layout, session->peers, cells, &world.vehicles.entries, true);
        world.tile_layout.mark_visible_around(camera, view_distance, false);

        world.tick(&application, &platform, resources, *session, camera, view_distance, network_tick - 1, nullptr);
        world.apply_motion_states(network_tick);
        world.start_physics_step(180.0f, &platform);

        replicate();
        close_updates();
    }

    // Until the start island is live, each tick draws from one seed: the island's six
    // perches then draw the same birds whichever tick its tile comes in on (it loads on a
    // worker, so that tick varies from run to run). Each perch takes a bird one time in
    // three; this seed gives the island birds.
    void draw_perches_from_one_seed() const
    {
        const c_pseudo_data_tile* island = start_island();
        if (island == nullptr || !island->is_live())
            mm_srand(perch_draw_seed);
    }

    // The server tick's frame: the network tick counted and every joined peer's update of it
    // opened, then closed and sent.
    void open_updates()
    {
        ++network_tick;
        session->network_tick = network_tick;
        for (c_network_peer* peer : session->joined_peers)
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(network_tick, 0);
    }
    void close_updates()
    {
        for (c_network_peer* peer : session->joined_peers)
            peer->current_update = nullptr;
        // The host's own player reads its updates on its side; nobody else listens.
        session->flush_peers();
        if (session->local_peer != nullptr)
            session->local_peer->incoming.messages.clear();
    }

    // The world's replication to the players, once per server tick after the game tick.
    void replicate()
    {
        scene_replication_context context;
        context.files = &platform.file_system;
        context.peers = &session->peers;
        context.host_tick = network_tick;
        context.resources = &resources;
        context.object_events = &scene->tick_players;
        scene->update_replication(context);
    }

    // Lets the step in flight finish and gives every resource back, then destroys the world.
    void release()
    {
        if (scene == nullptr)
            return;
        scene->wait_physics_step();
        scene->release_resources(resources);
        scene.reset();
    }

    c_vehicle_local_container_entry* boat_entry() const
    {
        c_vehicle_local_container_entry* entry = scene->vehicles.find_entry(boat_id);
        return entry != nullptr && entry->state == c_vehicle_local_container_entry::state_spawned ? entry : nullptr;
    }

    // The boat's first body, once it is alive.
    c_scene_vehicle_body* boat_body() const
    {
        c_vehicle_local_container_entry* entry = boat_entry();
        if (entry == nullptr || entry->group == nullptr || entry->group->bodies.empty())
            return nullptr;
        return entry->group->bodies.get(0);
    }

    c_scene_vehicle_component_seat* boat_seat() const
    {
        c_scene_vehicle_body* body = boat_body();
        return body != nullptr ? dynamic_cast<c_scene_vehicle_component_seat*>(
                                     body->find_component_at_voxel(journey_boat_layout::seat_at))
                               : nullptr;
    }

    c_pseudo_data_tile* start_island() const { return scene->tile_layout.find_tile_at_cell(0, 0); }

    // The folder that stands for the player's user data: "saves/" lies in it.
    const std::string& user_folder() const { return user; }

    mm_platform_base& platform;
    const std::string boat_path;
    c_resource_manager_deferred resources;
    c_application_data application;
    std::unique_ptr<mm_steam_networking> p2p;
    // Points at `application.network` without owning it.
    struct borrowed_network
    {
        void operator()(mm_network_api*) const noexcept {}
    };
    std::unique_ptr<mm_network_api, borrowed_network> session;
    c_network_peer* player_peer = nullptr;
    std::unique_ptr<c_scene> scene;
    uint32_t network_tick = 0;
    uint32_t boat_id = 0;
    // Set before `start`: the player starts here instead of at the spawn marker.
    std::optional<mm_vec3_f64> player_start_override;
    mm_vec3_f64 spawn_position;
    mm_vec3_f64 camera;

    // A new world object with its resources loaded, nothing started.
    void build()
    {
        // The game seeds the process-wide generator as a session loads; a fixed seed makes the
        // run repeatable (which perches get birds, for one).
        mm_srand(uint32_t(world_seed));
        scene = std::make_unique<c_scene>();
        // No online service answers here: the installed addons are all there is.
        scene->workshop_wait_limit_ms = 500;
        scene_start_settings settings;
        settings.world_seed = world_seed;
        scene->start_settings = settings;
        scene->load_resources(platform, resources, settings);
    }

    // The local player's character: on a new world put at `place`, on a resumed one where it
    // was saved. The session keeps the player's place, and a player who has just spawned has
    // its tile window worked out afresh.
    void spawn_player(const mm_vec3_f64* place)
    {
        mm_file_system& files = platform.file_system;
        dynamic_object_data* record = scene->spawn_player_character(
            scene->object_instantiation_context(&files, &resources, &scene->tick_players), *session, 0, nullptr,
            uint32_t(host_steam_id), uint32_t(host_steam_id >> 32));
        if (record != nullptr && place != nullptr)
        {
            // The record is made at the origin; the game's spawn puts it on the marker.
            scene->dynamic_objects.unregister_object(record);
            math_mat4_f64_translation(record->transform) = *place;
            scene->dynamic_objects.register_object(record);
        }
        const mm_vec3_f64 at = record != nullptr ? math_mat4_f64_translation(record->transform) : mm_vec3_f64{};
        player_peer->position = at;
        player_peer->restream_pending = 1;
        camera = at;
    }

private:
    // Where the game state puts a new player: the first spawn marker of the start island's
    // tile, placed at its cell; 8 m above the cell's centre without one.
    mm_vec3_f64 start_island_spawn_position() const
    {
        const c_pseudo_data_tile* island = start_island();
        const tile_library_entry* entry =
            island != nullptr ? scene->tile_layout.find_library_entry(island->tile_file_name) : nullptr;
        if (entry != nullptr)
            for (const c_scene_object_tile_marker* marker : entry->definition.tile_markers)
                if (marker->marker_type == spawn_marker_kind)
                {
                    const mm_vec3_f64& local = math_mat4_f64_translation(marker->transform);
                    return {local.x + island->x * 1000.0, local.y, local.z + island->z * 1000.0};
                }
        return {0.0, 8.0, 0.0};
    }

    std::string folder;
    std::string user;
    bool had_user_dir = false;
    std::string kept_user_dir;
    bool kept_server = false;
    bool kept_open = false;
    game_settings::game_mode kept_mode;
};
