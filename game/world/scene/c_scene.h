#pragma once

#include "engine/audio/c_audio_environment_manager.h"
#include "engine/audio/c_audio_manager.h"
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/audio_sound_table.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_shared_data.h"
#include "engine/templates/mm_task_worker.h"
#include "engine/templates/mm_thread_task.h"
#include "game/services/c_game_data.h"
#include "game/data/motion_state_buffer.h"
#include "game/logic/microprocessor_library.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/vehicle/group/container/vehicle_container_tick_args.h"
#include "game/vehicle/group/vehicle_lifecycle_args.h"
#include "game/vehicle/group/spawning/vehicle_pending_record.h"
#include "game/vehicle/group/spawning/vehicle_spawn_callbacks.h"
#include "game/vehicle/world/c_vehicle_world_radios.h"
#include "game/vehicle/world/vehicle_world.h"
#include "game/world/objects/markers/c_ladder_registry.h"
#include "game/world/tiles/map/c_map_overlay.h"
#include "game/world/objects/markers/c_mineral_manager.h"
#include "game/world/addons/c_playlist_list.h"
#include "game/world/addons/c_script_operators_base.h"
#include "game/world/addons/c_playlist_script_manager.h"
#include "game/world/rails/c_rail_network.h"
#include "game/world/scene/c_scene_base.h"
#include "game/world/ropes/c_scene_ropes.h"
#include "game/world/scene/c_scene_weather_blend.h"
#include "game/world/addons/c_spawned_addon_component.h"
#include "game/world/trees/c_tree_manager.h"
#include "game/world/wildlife/c_wildlife_manager.h"
#include "game/world/environment/weather/c_wind_particles.h"
#include "game/world/characters/attachments/c_world_vehicle_characters.h"
#include "game/world/creatures/physics_item_list.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/effects/c_flare_registry.h"
#include "game/world/effects/c_jet_strip_list.h"
#include "game/world/effects/c_particle_effect_object.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/effects/c_projectile_list.h"
#include "game/world/scene/charge_placement_record.h"
#include "game/world/scene/c4_placement_preview.h"
#include "game/world/wildlife/herring_school.h"
#include "game/world/effects/c_smoke_plume.h"
#include "game/world/effects/c_water_splash.h"
#include "game/world/effects/effect_geometry_batch.h"
#include "game/world/environment/weather/c_ambient_particle_field.h"
#include "game/world/environment/ocean/c_oil_spill_map.h"
#include "game/world/environment/weather/c_scene_clouds.h"
#include "game/world/environment/weather/c_scene_lightning.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/weather/c_scene_sky.h"
#include "game/world/environment/weather/c_scene_weather.h"
#include "game/world/environment/clock/c_world_clock.h"
#include "game/world/environment/c_world_environment.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/explosions/explosion_records.h"
#include "game/world/scene/scene_contact_records.h"
#include "game/world/scene/scene_editor_removals.h"
#include "game/world/replication/scene_replication_context.h"
#include "game/world/scene/scene_start_settings.h"
#include "game/world/scene/scene_view_ranges.h"
#include "game/world/addons/spawn_addon_component.h"
#include "game/world/addons/addon_location_placement.h"
#include "game/world/addons/test_location_record.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/map/c_map_tiles.h"
#include "game/world/tiles/map/c_world_map_data.h"
#include "game/world/volcanoes/volcano_manager.h"
#include "game/world/wildlife/wildlife_explosion_link.h"
#include "game/world/environment/sources/world_noise_list.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class btDynamicsWorld;
class btPersistentManifold;
class btManifoldPoint;
class c_application_data;
class c_resource_manager_deferred;
class c_scene_object_character;
class mm_network_api;
class mm_camera;
class mm_platform_api;
struct character_appearance;
struct dynamic_object_instantiation_context;
class mm_platform_base;
class mm_physics_scene_object;
class c_network_peer;
struct dynamic_object_data;

// The strongest contact of one pair of physics objects in a sub-step; `a` sorts first by
// identity, whichever way round the manifold named them.
struct scene_contact_pair
{
    mm_physics_scene_object* a = nullptr;
    mm_physics_scene_object* b = nullptr;
    float impulse = 0.0f;
    mm_vec3 local_a{0.0f, 0.0f, 0.0f};
    mm_vec3 local_b{0.0f, 0.0f, 0.0f};
    mm_vec3_f64 position;
    // From b towards a.
    mm_vec3 normal{0.0f, 0.0f, 0.0f};
    float strength = 0.0f;
};

// What a vehicle side of a contact found: its vehicle and the block at the point.
struct contact_side_lookup
{
    bool vehicle_found = false;
    bool block_found = false;
    vehicle_contact_record record;
};

// Two points a physics object links, for the vehicles' ticks and the tile streaming.
struct linked_object
{
    mm_vec3_f64 a;
    mm_vec3_f64 b;
    mm_physics_scene_object* object = nullptr;
};

// The root of one world: every world-wide system by value, in the order they are built
// (destruction runs the other way), and the two workers that serve them. Building one loads
// nothing; `load_resources` makes its GPU and audio resources on the loading worker. Its
// saved record (`serialise_record`) is what a save's "scene.xml" holds.
class alignas(16) c_scene : public c_scene_base
{
public:
    // The only version this program reads and writes.
    static constexpr uint32_t current_version = 4;
    // A vehicle of fewer ticks takes no contact damage.
    static constexpr uint32_t damage_grace_ticks = 300;

    // The physics step as a task on the world's own worker: one call of the fixed-sub-step
    // integration over `tick_count` ticks of 1/60 s.
    class update_thread_task : public mm_thread_task
    {
    public:
        ~update_thread_task() override;
        void execute() override;

        // Sub-steps per second on the host; a client steps once per tick.
        float substep_rate = 180.0f;
        mm_physics_scene* physics_scene = nullptr;
        // Owner of the logic profiler table the step is timed in; none when null.
        mm_platform_base* profiler_owner = nullptr;
        uint32_t tick_count = 1;
        // 1 exactly while the integration runs.
        std::atomic<uint8_t> stepping{0};
    };

    c_scene();
    ~c_scene() override;
    c_scene(const c_scene&) = delete;
    c_scene& operator=(const c_scene&) = delete;

    uint32_t version = current_version;
    c_vehicle_spawn_list vehicle_spawns;
    scene_view_ranges view_ranges;
    scene_sleep_counters sleep_counters;
    mm_queue<vehicle_contact_record> contact_damage_records;
    mm_queue<impact_record> character_impact_records;
    mm_queue<effect_request> effect_requests;
    c_playlist_script_manager playlist_scripts;
    test_location_record test_location;
    c_scene_sky sky;
    c_ambient_particle_field ambient_particles;
    c_scene_clouds clouds;
    c_scene_lightning lightning;
    effect_geometry_batch billboard_batch;
    c_wind_particles wind_particles;
    c_water_splash_list water_splashes;
    float water_splash_scale = 1.0f;
    c_jet_strip_list jet_effects;
    c_wildlife_manager wildlife;
    c_audio_positional_manager positional_audio;
    c_audio_environment_manager audio_environment;
    c_audio_manager audio;
    c_scene_weather_blend weather_blend;
    c_vehicle_local_container vehicles;
    c_particle_system particles;
    c_particle_render_batches particle_batches;
    c_flare_registry flares;
    // Shots in flight and the hits of this tick; vehicle weapons fire into it.
    c_projectile_list projectiles;
    c_map_overlay map_overlay;
    physics_item_list physics_items;
    // The fuses of armed bombs, counted down by the host.
    mm_queue<bomb_fuse> bomb_fuses;
    effect_geometry_batch effect_batch;
    // Handed to dynamic objects when they are instantiated.
    mm_queue<uint32_t> instantiated_objects;
    c_scene_ropes ropes;
    mm_queue_owned<c_smoke_plume> emitter_list;
    dynamic_object_store dynamic_objects;
    c_world_tile_layout tile_layout;
    mm_physics_scene physics;
    update_thread_task update_task;
    // Runs `update_task` only.
    mm_task_worker physics_worker;
    // Set from the start of a physics step until the logic thread has joined it.
    uint8_t physics_step_in_flight = 0;
    c_scene_ocean ocean;
    c_tree_manager trees;
    c_scene_weather weather;
    c_world_clock clock;
    mm_queue<linked_object> linked_objects;
    // The noises characters made lately (footsteps, landings, jumps), aged each tick.
    world_noise_list noise_events;
    c_world_source_registry sources;
    // Temperature and radiation from the ocean, weather, particles and sources.
    c_world_environment environment{sources, ocean, weather, particles};
    mm_queue<mm_shared_data<c_particle_effect_object_base>> effect_objects;
    // The blast waves of meteor impacts and explosions.
    mm_queue<meteor_impact> meteor_impacts;
    // The track graph of the railway and its spatial index of edges (256 km, 128 m): the
    // vehicles' rails and the tiles' track pieces meet here.
    c_rail_network rail_network;
    volcano_manager volcanoes;
    c_mineral_manager minerals;
    c_oil_spill_map oil_spill;
    c_playlist_list addon_library;
    mm_queue_owned<c_spawned_addon_component> spawned_addon_components;
    ::microprocessor_library microprocessor_library;
    component_definition_library components;
    mm_task_worker loader_worker;
    // The local player's character record; null until it is bound.
    dynamic_object_data* focus_object = nullptr;
    uint32_t focus_object_id = 0;
    c_game_data career;
    std::mutex lock;
    uint16_t flags = 1;
    uint8_t name_set = 0;
    mm_string name;
    // Bit 0: weapons content active in this world; bit 1: arid-region content.
    uint32_t active_content = 0;

    // Where the local player's explosive charge would go; found again every session tick.
    charge_placement_record charge_placement;

    // What the renderer draws of the charge's placement and of the herring schools.
    c4_placement_preview c4_preview;
    mm_queue<herring_school> herring_schools;
    // The graphics setting "monitor_quality" the vehicles' monitors draw at.
    int32_t monitor_quality = 0;

    // The bank's sounds of a held locator's pulse and a geiger counter's click.
    uint32_t locator_pulse_sound = audio_sound_id_of(mm_string("audio/fx4/sonar_short.ogg"));
    uint32_t geiger_click_sound = audio_sound_id_of(mm_string("audio/fx4/counter_click.ogg"));

    // The light scale the tonemap applies to the views of this world.
    float exposure = 1.0f;

    // Set on the host by an admin's "?reload_scripts"; the session reloads the scripts once
    // the save asked for with it has finished, and clears it.
    uint8_t script_reload_requested = 0;

    // The vehicles' view of the world and what they enter and leave it with. Rebuilt from
    // the tiles when the world is made or loaded; not saved.
    c_ladder_registry ladders;
    c_vehicle_world_radios radios;
    c_world_vehicle_characters vehicle_characters;
    vehicle_pending_record_list pending_vehicle_records;
    vehicle_spawn_callbacks spawn_callbacks;
    vehicle_coupling_lists couplers;
    vehicle_world vehicle_services;
    // A replicated state's parent: (parent id, parent sub id) names a vehicle and one of
    // its bodies; the body's current world transform.
    motion_state_parent_lookup object_transform_lookup;
    // The running addon scripts; none until the scripting layer registers itself.
    c_script_operators_base* scripts = nullptr;
    // What the resources were made with; wildlife and the weather follow it.
    scene_start_settings start_settings;
    bool resources_loaded = false;

    // What the map shows: the fog, the map vehicles, scripted markers, lines and addon zones
    // as the host's map events give them, and the map's tile records by cell.
    c_world_map_data map_data;
    c_map_tiles map_tiles;

    // What the mission editor removed and the world has still to let go, and the world's
    // command list.
    scene_editor_removals editor_removals;

    // One playback step of a replicated object on a peer that does not host, its states
    // placed by their parents through `object_transform_lookup`.
    void interpolate_motion_state(motion_state_buffer& buffer, mm_physics_scene_object* object);

    // On the loading worker, after construction: audio, clock, physics world, ocean, sky,
    // clouds, lightning, definitions, effects, the map mask and the oil-spill textures, then
    // the item kinds' storage definitions.
    void load_resources(mm_platform_base& platform, c_resource_manager_deferred& resources,
                        const scene_start_settings& settings);
    // On the loading worker, before destruction: scripts told, sounds, dynamic objects,
    // vehicles and GPU resources given back. A world never started has nothing to give.
    void release_resources(c_resource_manager_deferred& resources);
    // A streamed tile's objects are live.
    void on_tile_activated(c_world_tile& tile) override;
    void on_tile_deactivating(c_world_tile& tile) override;

    // What the container puts a vehicle into the world with, and takes it out with; the
    // caller adds the resources, the builds and its own flags.
    vehicle_add_to_world_args add_to_world_args();
    vehicle_remove_from_world_args remove_from_world_args();
    // What the container's tick hands the vehicles; host and damage rule as given.
    vehicle_container_tick_args container_tick_args(c_resource_manager_deferred* resources, bool host);

    // Builds the physics world; contact processing runs after every sub-step.
    void create_physics_world();
    // The physics world's internal tick callback: contact processing on the host, with the
    // scene as the world's user value.
    static void process_contacts(btDynamicsWorld* world, double time_step);

    // Contact processing, on the physics worker inside a step.
    // A hazard `hazard` touched `other` at the manifold's points.
    void on_hazard_contact(const mm_physics_scene_object& hazard, const mm_physics_scene_object& other,
                           const btPersistentManifold& manifold);
    // Keeps one entry per pair: a later contact replaces it only with a larger impulse.
    static void record_contact_pair(mm_queue<scene_contact_pair>& pairs, mm_physics_scene_object* a,
                                    mm_physics_scene_object* b, const btManifoldPoint& point, float strength);
    void apply_collision_damage(const scene_contact_pair& pair);
    // A blade side (`side_b` names which side of the pair it is).
    contact_side_lookup damage_vehicle_at_contact(const scene_contact_pair& pair, bool side_b, float strength);
    // A body side: the block at the contact point, with damage `strength`.
    contact_side_lookup damage_block_at_contact(const scene_contact_pair& pair, bool side_b, float strength);
    contact_side_lookup test_block_at_contact(const scene_contact_pair& pair, bool side_b);

    // The physics step. `start_physics_step` fills in the task and queues it on the
    // physics worker; `wait_physics_step` waits for a step in flight (at once when none),
    // then applies the queued physics commands in order and copies the results out, timing
    // each of the three phases in its own cell of the logic profiler when `cells` is given.
    // Returns the nanoseconds spent waiting for the worker.
    struct physics_join_cells
    {
        mm_platform_base* platform = nullptr;
        uint32_t wait = 0;
        uint32_t events = 0;
        uint32_t copy = 0;
    };
    void start_physics_step(float substep_rate, mm_platform_base* profiler_owner);
    uint64_t wait_physics_step(const physics_join_cells* cells = nullptr);

    // Loading a saved world from "working" and what the record's readers need
    // (c_scene_saved_world.cpp). Each load is true when its file was read; a scene record
    // of another version is false, keeping what was read before the version.
    bool load_saved_world(mm_platform_base& platform, c_resource_manager_deferred& resources);
    bool load_tree_states(mm_platform_base& platform);
    bool load_oil_spill_state(mm_platform_base& platform);
    // The clock from the game settings' day length and the career's date and time.
    void rebuild_clock_from_career();
    // The spawn record's saved transponders listed again with their saved positions.
    void restore_vehicle_transponders(const c_vehicle_spawn_record& record);
    // Every spawned addon component's references from its saved ids.
    void relink_spawned_components();

    // World tick: one game tick of every world-wide system, in its fixed order of phases
    // (each timed in row 0 of the logic profiler, columns 30 to 41), with what happened on
    // the host sent to every player. The physics step runs between `apply_motion_states`
    // and `read_back_physics`, never during the tick. Null application data, platform or
    // scripts are a world without them.
    void tick(c_application_data* application, mm_platform_base* platform, c_resource_manager_deferred& resources,
              mm_network_api& session, mm_vec3_f64& camera_position, float view_distance, uint64_t previous_tick,
              c_script_operators_base* script_operators);
    // Before the step: every running vehicle's bodies take their received or predicted
    // motion; on a client the replicated objects and fish take theirs.
    void apply_motion_states(uint32_t network_tick);
    // After the step: the vehicles, the live objects and the fish take their bodies' places.
    void read_back_physics(c_resource_manager_deferred& resources, c_script_operators_base* script_operators);
    // The loaded tile's ground under the position; 0 where no tile is loaded.
    float get_terrain_height(const mm_vec3_f64& position) const;
    // The tick's rules (c_scene_tick_rules.cpp).
    void tick_mineral_regrowth();
    void tick_volcano_bombs(c_resource_manager_deferred* resources);
    void tick_fires(c_resource_manager_deferred* resources, c_script_operators_base* script_operators);
    void tick_meteors();
    void tick_queued_spawns(c_resource_manager_deferred* resources);
    void send_contact_outputs();
    // The tick's effects on vehicle blocks and its damage notices (c_scene_tick_effects.cpp).
    // Each effect batch record lights the block of its body under its world point.
    void hand_effect_records_to_blocks();
    // The host's trees catch fire from the effect batch's records; the records are emptied.
    void spread_fire_from_effect_records(bool host);
    // The vehicles' component-damaged notices of this tick: on the host every non-zero one
    // reaches the scripts ("onVehicleDamaged"); the list is emptied on every peer.
    void dispatch_component_damage(bool host, c_script_operators_base* script_operators);
    // The session's players as the tick sends to them, filled at the start of every tick:
    // on the host every joined peer with an update open; none on a client.
    c_network_message_sink tick_players;
    // The vehicles destroyed by this tick's blasts, announced to the scripts.
    mm_queue<uint32_t> despawned_vehicles;
    // Every spawned vehicle's bodies, listed once per tick for the objects and wildlife.
    mm_queue<c_scene_vehicle_body*> tick_vehicle_bodies;
    // The wildlife's view of the blasts.
    c_wildlife_explosion_link explosion_wildlife{wildlife};

    // "version" first; a record of any other version stops there, with the version read,
    // so the caller can refuse it. Then the sections in their fixed order,
    // "script_ui_id_counter" and "dlc" (`active_content`). In XML a section is a child element (left out when empty); in
    // binary the sections follow each other with no marker.
    void serialise_record(mm_document& document, mm_xml_node* node);

    // --- Player characters, world start and addon locations ---

    // Host, when a player is welcomed: the character record of the player with the peer id
    // in the session's peers. It reuses, in single player, the first player record that is
    // not waiting; in multiplayer, the waiting record of the same Steam id (the two halves
    // low first). Otherwise a new record at the identity with `look` (when given), its
    // slots emptied but a flashlight (slot 2) and binoculars (slot 3). The record takes the
    // peer id and stops waiting; a live character is released from every link and taken
    // over. The local player's record becomes `focus_object`. Null without such a peer.
    dynamic_object_data* spawn_player_character(const dynamic_object_instantiation_context& context,
                                                mm_network_api& session, uint16_t peer_id,
                                                const character_appearance* look, uint32_t steam_id_low,
                                                uint32_t steam_id_high);
    // Client, applying the host's event: the record with the id (made from `data` when
    // missing) bound to the announced player with the peer id, made live unless this
    // process hosts. Null, with nothing changed, when no player has that peer id.
    dynamic_object_data* attach_player_character(const dynamic_object_instantiation_context& context,
                                                 mm_network_api& session, uint16_t peer_id, uint32_t record_id,
                                                 const mm_byte_buffer& data);
    // The live character of the announced player with the peer id, or null.
    c_scene_object_character* find_player_character(mm_network_api& session, uint16_t peer_id);
    // The character record of the peer with the id (host's peers), or null.
    dynamic_object_data* find_player_record(mm_network_api& session, uint16_t peer_id);
    // The same among the announced players.
    dynamic_object_data* find_joining_player_record(mm_network_api& session, uint16_t peer_id);
    // The live character of `focus_object` when that record is live (state 4), else null.
    c_scene_object_character* get_focus_character();

    // How long `start_new_game` waits for the addon library's Workshop query before it goes
    // on with the installed addons alone.
    uint32_t workshop_wait_limit_ms = 10000;
    // A new game: version 4 and the career reset from the application data; on the host
    // the chosen addons, the Workshop query, the wait for the query (the online-service
    // callbacks run meanwhile) and the chosen Workshop addons loaded.
    void start_new_game(mm_file_system& files, const c_application_data& application);
    // A new or loaded world: the tile library (kept as it is without a resource manager,
    // which the layout's textures then go without); on the host the layout generated from the
    // world seed and the tree states sized; then the rail network's close nodes merged and
    // (for a loaded world) the volcanoes' resources.
    void start_world(mm_file_system& files, c_resource_manager_deferred* resources, bool new_world);
    // Host: one script instance per active addon of the career, for each loaded addon of
    // that folder with a script, ids from 0.
    void start_playlist_scripts();
    // Host: the automatic locations of every active addon placed and spawned.
    void spawn_playlist_locations(mm_file_system& files);
    // One addon's automatic locations: each placed its spawn count of times (0: once per tile
    // record, until a search fails), never twice on one cell, and its components spawned.
    void spawn_playlist(mm_file_system& files, c_playlist& playlist, uint32_t playlist_index,
                        mm_queue<addon_location_placement>* placements = nullptr);
    // The addon editor's test of one location: the addon folder read into `test_location`
    // and the location with the id placed (open sea within 8000 m) and spawned whole, every
    // kind. Whether the addon loaded.
    bool spawn_addon_location(mm_file_system& files, const mm_string& folder, int32_t store, uint32_t playlist_index,
                              uint32_t location_id);
    // The target lists every addon spawn of this world uses.
    addon_spawn_targets spawn_targets(mm_file_system& files);

    // Developer drawings of `update_frame`, by bit of its flags word.
    static constexpr uint32_t scene_debug_live_objects = 0x200;
    static constexpr uint32_t scene_debug_ambient_points = 0x400;
    static constexpr uint32_t scene_debug_objects = 0x1000;
    static constexpr uint32_t scene_debug_rail_network = 0x4000;
    static constexpr uint32_t scene_debug_tree_cells = 0x8000;
    static constexpr uint32_t scene_debug_addon_zones = 0x10000;
    static constexpr uint32_t scene_debug_fish = 0x80000;
    static constexpr uint32_t scene_debug_minerals = 0x200000;
    // Main thread, once per frame: the tile layout's, the vehicles' and the objects' debug
    // views, then the drawings whose bits are set in `debug_flags`. Objects draw within
    // 1000 m of the camera: every record with 0x1000, else the live ones with 0x200.
    void update_frame(mm_platform_api& platform, const mm_camera& camera, uint32_t debug_flags);

    // --- Server replication (host only): far objects and vehicles sleep and near ones wake,
    // every remote peer is told what exists and sees the map's vehicles and zones, and in a
    // multiplayer session one state at a time is streamed under a byte budget.
    using sleep_cluster = scene_sleep_cluster;
    // Once per server tick after the game tick.
    void update_replication(const scene_replication_context& context);
    // To the nearest peer with a character or live no-sleep vehicle; the largest finite
    // float when there is none.
    float nearest_observer_distance_squared(const scene_replication_context& context,
                                            const mm_vec3_f64& point) const;
    void find_sleep_changes(const scene_replication_context& context, mm_queue_owned<sleep_cluster>& waking,
                            mm_queue_owned<sleep_cluster>& sleeping);
    void grow_sleep_clusters(const scene_replication_context& context, mm_queue_owned<sleep_cluster>& waking,
                             mm_queue_owned<sleep_cluster>& sleeping);
    void merge_sleep_clusters(mm_queue_owned<sleep_cluster>& clusters);
    void sync_world_with_peers(const scene_replication_context& context);
    void sync_one_state(const scene_replication_context& context);
    // Steps of the above.
    void serve_unload_requests(const scene_replication_context& context);
    // Reads the record's vehicle file and starts its load; false (nothing changed) when the
    // file cannot be read.
    bool wake_vehicle_record(const scene_replication_context& context, c_vehicle_spawn_record& record,
                             float distance_squared);
    void wake_object_record(dynamic_object_data& record, float distance_squared);
    // The record's container entry, linked when the container holds the vehicle; null while
    // the vehicle sleeps.
    c_vehicle_local_container_entry* link_vehicle_entry(c_vehicle_spawn_record& record);
    // Out of the world and the container, its state file written (or deleted for a
    // discarded or first-spawn vehicle), the peers and scripts told.
    void unload_vehicle(const scene_replication_context& context, c_vehicle_spawn_record& record);
    bool complete_waking_cluster(const scene_replication_context& context, sleep_cluster& cluster);
    void complete_sleeping_cluster(const scene_replication_context& context, sleep_cluster& cluster,
                                   uint32_t& released);
    void bring_vehicle_alive(const scene_replication_context& context, c_vehicle_spawn_record& record);
    void update_map_zones(const scene_replication_context& context);
    // Returns true when the record was removed from the list.
    bool update_map_vehicle_or_remove(const scene_replication_context& context, uint32_t index, bool map_tick);
    void despawn_vehicle_record(const scene_replication_context& context, uint32_t index);
    void purge_removed_objects(const scene_replication_context& context);
    // A workbench vehicle's tanks, hoppers and rods filled on its first spawn, charged to the
    // tile's stock where it pays.
    void fill_first_spawn(const scene_replication_context& context, c_vehicle_local_container_entry& entry);
    void null_selected_vehicle(const scene_replication_context& context, const c_scene_vehicle_group* group);
    // What the world's objects are made live with: its physics, audio, sources, particles,
    // flares and radios, with the given files, resources and event sink.
    dynamic_object_instantiation_context object_instantiation_context(mm_file_system* files,
                                                                      c_resource_manager_deferred* resources,
                                                                      c_network_message_sink* peers);
    dynamic_object_world_lists object_world_lists(const scene_replication_context& context);
};

// The whole world under the element `name` ("scene" for XML; binary documents ignore it).
void serialise_scene(mm_document& document, mm_xml_node* parent, const char* name, c_scene& scene);
