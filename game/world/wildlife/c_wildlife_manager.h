#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/characters/animation/c_anim_rig.h"
#include "game/world/wildlife/c_scene_bird.h"
#include "game/world/wildlife/wildlife_disturbance.h"
#include "game/world/wildlife/wildlife_fish.h"
#include "game/world/wildlife/wildlife_tick_args.h"

#include <cstdint>

class c_pseudo_data_tile;
class c_world_tile;
class c_resource_manager_deferred;
class c_scene_tile_definition;
class c_server_to_client_event_despawn_fish;
class c_server_to_client_event_spawn_fish;
class c_server_to_client_event_sync_fish;
class mm_camera;
class mm_file_system;
class mm_physics_scene;
class mm_platform_api;

// The habitat values of a tile that one bird species takes.
struct bird_species_range
{
    uint32_t species = 0;
    float minimum = 0.0f;
    float maximum = 0.0f;
};

constexpr uint32_t bird_species_count = 10;
constexpr uint32_t fish_habitat_cells = 10;

// Per [band][depth] cell, bit k for fish species k; bits 58 to 63 count the species.
extern uint64_t g_fish_habitat_grid[fish_habitat_cells][fish_habitat_cells];

// The rig file of a bird species, under "rom/".
const char* bird_rig_file(uint32_t species);

// The world's small wildlife: birds that each peer keeps for itself, and fish that the host
// spawns and removes by events and every peer simulates. Lives as long as the world.
class c_wildlife_manager
{
public:
    static constexpr uint32_t fish_per_player = 32;

    mm_queue_owned<c_scene_bird> birds;
    mm_queue_owned<wildlife_fish> fish;
    mm_queue<bird_species_range> bird_species_ranges;
    c_anim_rig bird_rigs[bird_species_count];
    // Added since the last tick.
    mm_queue<wildlife_disturbance> pending_disturbances;
    uint32_t fish_limit = fish_per_player;
    // The id the next fish receives; saved as "fish_uid".
    uint32_t fish_uid = 0;
    uint32_t fish_round_robin = 0;
    // The host's own generator for where fish appear.
    uint32_t fish_random_state = 0;
    uint8_t resources_loaded = 0;

    // The species table and the fish habitat grid.
    c_wildlife_manager();
    ~c_wildlife_manager();
    c_wildlife_manager(const c_wildlife_manager&) = delete;
    c_wildlife_manager& operator=(const c_wildlife_manager&) = delete;

    // "fish_uid", then the list "fish"/"f". Reading replaces the fish rather than adding
    // to them, and drops (with a log line) saved fish of a species the table lacks.
    void serialise(mm_document& document, mm_xml_node* node);
    // A joining client's fish from the host's snapshot: the old fish and their capsules go first.
    void read_fish_snapshot(mm_physics_scene& physics, mm_document& document, mm_xml_node* node);

    // The ten bird rigs and the fish meshes.
    void load_resources(c_resource_manager_deferred& resources, mm_file_system& files);
    // Every bird and fish (perches freed, capsules destroyed), then the rigs and meshes.
    void release_resources(c_resource_manager_deferred& resources, mm_physics_scene& physics);

    // Frightens birds and fish near the sphere during the next tick.
    void add_disturbance(double x, double y, double z, float radius);
    // One world tick, while resources are loaded: the disturbances of this tick, the
    // birds, then the fish.
    void tick(const wildlife_tick_args& args);
    void update_birds(const wildlife_tick_args& args, const mm_queue<wildlife_disturbance>& disturbances);
    // Birds on some of the newly live tile's perches.
    void spawn_birds_at_perches(c_world_tile& tile);
    // Birds sitting on or flying to a perch of the definition let go of it; called before
    // the perches are deleted, so no bird keeps a pointer to a perch that is gone.
    void release_perches(const c_scene_tile_definition& definition);

    // The host's spawns and despawns, then every peer's capsules, swimming, probes and syncs.
    void update_fish(const wildlife_tick_args& args, const mm_queue<wildlife_disturbance>& disturbances);
    // Destroys the capsule and deletes the fish; the others keep their order.
    void remove_fish(mm_physics_scene& physics, uint32_t uid);
    wildlife_fish* find_fish(uint32_t uid);

    // The fish events, as every peer (the host too) applies them. A species the table
    // lacks makes no fish.
    void apply_spawn_fish(const c_server_to_client_event_spawn_fish& event);
    void apply_despawn_fish(mm_physics_scene& physics, const c_server_to_client_event_despawn_fish& event);
    void apply_sync_fish(const c_server_to_client_event_sync_fish& event);

    // Each fish's target heading (magenta) and, while fleeing, its flee heading (green).
    void draw_fish_debug(mm_platform_api& platform, const mm_camera& camera) const;

private:
    // The next value of the fish generator, 0 to 1.
    float next_fish_random();
    void collect_disturbances(const wildlife_tick_args& args, mm_queue<wildlife_disturbance>& out) const;
    void update_fish_host(const wildlife_tick_args& args);
    void try_spawn_fish(const wildlife_tick_args& args, const mm_vec3_f64& centre);
    // Tells the other peers and removes the fish at `index`.
    void despawn_fish_at(const wildlife_tick_args& args, uint32_t index);
    void create_fish_capsule(mm_physics_scene& physics, wildlife_fish& f);
    void probe_and_sync(const wildlife_tick_args& args);
    void destroy_all_fish(mm_physics_scene& physics);
    void drop_unknown_species();
};
