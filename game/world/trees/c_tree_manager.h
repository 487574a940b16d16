#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/audio/c_audio_sound.h"
#include "engine/audio/mm_audio_source.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_quadtree.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/effects/c_particle_effect_forest_fire_object.h"
#include "game/world/trees/forest_fire_record.h"
#include "game/world/trees/tree_cell.h"

#include <cstdint>

class c_audio_manager;
class c_audio_positional_manager;
class c_jet_strip_list;
class c_client_to_server_request_queue;
class c_network_message_sink;
class c_server_to_client_event_list;
class c_resource_manager_deferred;
class c_vehicle_world_ocean;
class c_vehicle_world_weather;
class c_vehicle_local_container;
class c_world_source_registry;
class mm_physics_scene;
class mm_stream;

// What the manager's update reaches of the world. A null member is a service the world does
// not have: no peers as nobody to tell, no particles as no flames, no ocean as a calm sea at
// height 0, no weather as still, dry air.
struct tree_update_args
{
    bool hosting = true;
    c_resource_manager_deferred* resources = nullptr;
    mm_physics_scene* physics = nullptr;
    c_network_message_sink* peers = nullptr;
    c_particle_effect_forest_fire_list* particles = nullptr;
    const c_vehicle_world_ocean* ocean = nullptr;
    const c_vehicle_world_weather* weather = nullptr;
    // Where the forest is heard from when the manager has no positional audio.
    mm_vec3_f64 listener;
    // The world's fires, which can light the forest; none: no world fires.
    c_world_source_registry* sources = nullptr;
    // The audio settings' effects volume and mute flag.
    float effects_volume = 1.0f;
    bool effects_muted = false;
};

class c_tree_manager_base
{
public:
    virtual ~c_tree_manager_base() = default;
    // 0 to 1: how hot the forest fire is at the position.
    virtual float fire_heat(const mm_vec3_f64& position) const = 0;
};

// Every tree of the world in 500 m cells, and the forest fire that runs through them.
class c_tree_manager : public c_tree_manager_base
{
public:
    static constexpr int32_t key_min = -256;
    static constexpr int32_t key_max = 255;
    static constexpr uint32_t fire_step_updates = 30;

    // Rotation of tree i of any cell: entry i mod 8; shared by every manager of the process
    // and drawn again by each construction.
    static mm_mat4 orientations[8];
    static const mm_mat4& orientation(uint32_t tree_index) { return orientations[tree_index % 8]; }

    mm_vec3_f64 sway_direction_previous{0.0, 0.0, 1.0};
    mm_vec3_f64 sway_direction_target{0.0, 0.0, 1.0};
    float sway_blend = 1.0f;
    // (x, 0, z): drifts the flames and carries the fire.
    mm_vec3_f64 wind;
    mm_quadtree<tree_cell, 512> cell_index;
    // Every cell in creation order; the index owns them.
    mm_queue<tree_cell*> cells;
    // Cells with burning trees; may hold empty or repeated cells until pruned.
    mm_queue<tree_cell*> burning_cells;
    uint32_t fire_tick = 0;
    uint32_t next_fallen_id = 0;
    double lod_distances[2] = {500.0, 1000.0};
    uint8_t is_client = 0;
    // Loudness of the fire crackle and the leaf rustle, 0 to 1, from the last update.
    float fire_volume = 0.0f;
    float rustle_volume = 0.0f;
    // Set by the world after construction: the forest loops play through `audio`, the fall
    // sound and the listener's place come from `positional_audio`.
    c_audio_manager* audio = nullptr;
    mm_audio_voice_handle fire_voice;
    mm_audio_voice_handle rustle_voice;
    c_audio_positional_manager* positional_audio = nullptr;
    c_audio_sound fall_sound;
    c_audio_positional_sound_handle fall_sound_handle;
    // The effects volume of the last update, 0 while muted.
    float effects_gain = 1.0f;
    // At most max_fallen_trees, oldest first; owned so their user records stay put.
    static constexpr uint32_t max_fallen_trees = 50;
    mm_queue_owned<fallen_tree> fallen_trees;
    // Falls made inside contact handling, announced by the next update.
    struct pending_fall
    {
        tree_cell* cell = nullptr;
        uint32_t tree_index = 0;
        uint32_t fallen_id = 0;
    };
    mm_queue<pending_fall> pending_falls;
    // Cells whose draw lists are live.
    mm_queue<tree_cell*> visible_cells;
    static constexpr int32_t visible_updates = 60;

    // The forest fires the missions follow; the playlist list reports their start and end.
    forest_fire_list forest_fires;
    // Burning trees this close (metres, across the ground) belong to one fire: farther than
    // a spread step reaches, so that a fire's own gaps do not split it.
    static constexpr double forest_fire_link_distance = 30.0;

    c_tree_manager();
    ~c_tree_manager() override;
    c_tree_manager(const c_tree_manager&) = delete;
    c_tree_manager& operator=(const c_tree_manager&) = delete;

    // Adds a tree at a world position; false, with nothing added, when the position lies
    // outside the cells the index can hold.
    bool add_tree(float scale, const mm_vec3_f64& position);
    // The trees of one tile's list (x, y, z relative to the tile, w the scale). Trees outside
    // the index are left out and counted in one log line; returns how many.
    uint32_t add_tile_trees(int32_t tile_x, int32_t tile_z, const mm_queue<mm_vec4>& tile_trees);
    static mm_vec2_s32 cell_key(const mm_vec3_f64& position);
    tree_cell* find_cell(int32_t key_x, int32_t key_z) const;
    // Appends the cells whose keys lie in the rectangle of the box's x and z.
    void collect_cells(mm_queue<tree_cell*>& out, const mm_vec3_f64& min, const mm_vec3_f64& max) const;

    // Once per world update on every peer.
    void update(const tree_update_args& args);

    // The nearest unburnt tree within 50 m (fallen ones count); the search ends at the first
    // within 5 m. False, with 50, when there is none.
    bool find_nearest_standing_tree(const mm_vec3_f64& position, double& out_distance) const;
    // The forest's loudness at the listener: the fire from its heat within 100 m, the rustle
    // from the nearest tree and the wind.
    void update_forest_volumes(const mm_vec3_f64& listener, float wind_factor);
    // Starts, stops and sets the loudness of the fire and rustle loops from the volumes.
    void update_forest_sounds();
    // Stops both loops and lets their voices go.
    void stop_sounds();
    // The fall sound at the body's origin, replacing the last one.
    void play_fall_sound(const mm_vec3_f64& origin);
    // Where the forest is heard from: the positional audio's listener, else the argument's.
    mm_vec3_f64 forest_listener(const tree_update_args& args) const;
    // On the host: capsules for the cells near every spawned vehicle's bodies.
    void activate_physics_near_vehicles(mm_physics_scene* physics, c_vehicle_local_container& vehicles);

    float fire_heat_at(const mm_vec3_f64& position, float radius) const;
    float fire_heat(const mm_vec3_f64& position) const override { return fire_heat_at(position, 8.0f); }
    // The strongest forest fire (0 to 1) of the burning trees in the box of half size
    // `radius` around the position.
    float get_fire_intensity(const mm_vec3_f64& position, float radius) const;

    // The state stream: cell count, then per cell key x, key z, n and n states.
    uint32_t tree_state_stream_size() const;
    void write_tree_states(mm_stream& stream) const;
    void read_tree_states(mm_stream& stream, c_particle_effect_forest_fire_list* particles);
    void clear_tree_states();
    // When the world lets go of its resources: every cell's flames, capsules and draw
    // buffers, then the cells themselves. The fallen trees stay.
    void release_cells(mm_physics_scene& physics);

    // Host only: one event per peer, the host's own player left out.
    void send_tree_update(uint32_t code, const tree_cell& cell, uint32_t i, c_network_message_sink* peers) const;
    void send_fall_notice(const tree_cell& cell, uint32_t i, uint32_t fallen_id, c_network_message_sink* peers) const;
    // A client's side of update codes 1 to 3.
    void apply_tree_update(uint32_t code, tree_cell& cell, uint32_t i, uint16_t state, c_network_message_sink* peers,
                           c_particle_effect_forest_fire_list* particles);

    void ignite_tree(tree_cell& cell, uint32_t i, uint8_t intensity, c_network_message_sink* peers,
                     c_particle_effect_forest_fire_list* particles);
    void ignite_nearest_tree(const mm_vec3_f64& position, c_network_message_sink* peers,
                             c_particle_effect_forest_fire_list* particles, float radius);
    // `position` is the tree's entry in the burning list, or -1 to look it up.
    void extinguish_tree(tree_cell& cell, uint32_t i, int32_t position, c_network_message_sink* peers);
    void extinguish_all(c_network_message_sink* peers);
    bool spread_fire_from(c_network_message_sink* peers, c_particle_effect_forest_fire_list* particles,
                          const mm_vec3_f64& source);
    void simulate_fire_host(const tree_update_args& args);
    void simulate_fire_client(const tree_update_args& args);
    void prune_burning_cells();
    // Host: regroups the burning trees into `forest_fires`. A group keeps the id of the fire it
    // touches (the oldest when it touches several); fires that touch no group keep their
    // record with no burning trees until the next grouping.
    void group_forest_fires();
    void apply_jets(c_jet_strip_list& jets, c_network_message_sink* peers);
    void emit_flames();

    void send_fallen_tree_update(uint32_t code, uint32_t position, c_network_message_sink* peers) const;
    // Stores the state in every fallen tree of the id; codes 1 to 3.
    void apply_fallen_tree_update(uint32_t code, uint32_t fallen_id, uint16_t state);
    void ignite_fallen_tree(uint32_t fallen_id, uint8_t intensity, c_network_message_sink* peers,
                            c_particle_effect_forest_fire_list* particles);
    void extinguish_fallen_tree(uint32_t fallen_id, c_network_message_sink* peers);
    fallen_tree* find_fallen_tree(uint32_t fallen_id);
    const mm_queue_owned<fallen_tree>& get_fallen_trees() const { return fallen_trees; }

    // Capsules for the trees of the cells the box overlaps, for the next 10 updates.
    void activate_physics_in_box(const mm_vec3_f64& min, const mm_vec3_f64& max, mm_physics_scene& physics);
    void fell_tree(tree_cell* cell, uint32_t i, uint32_t fallen_id, mm_physics_scene* physics,
                   c_particle_effect_forest_fire_list* particles);
    // On the host, from physics contact handling: the announcement waits for the next update.
    void fell_tree_from_contact(tree_cell* cell, uint32_t i, mm_physics_scene* physics,
                                c_particle_effect_forest_fire_list* particles);
    void fell_tree_and_notify(tree_cell* cell, uint32_t i, uint32_t fallen_id, c_network_message_sink* peers,
                              mm_physics_scene* physics, c_particle_effect_forest_fire_list* particles);
    // A client's side of a fall (update code 0): the tree falls with the host's id, and the
    // host is asked for the body's spin.
    void apply_fall_notice(tree_cell& cell, uint32_t i, uint32_t fallen_id, c_client_to_server_request_queue* host,
                           mm_physics_scene* physics, c_particle_effect_forest_fire_list* particles);
    // The host's answer to a spin request: the body's angular velocity to the asking peer.
    void answer_sync_tree_velocity(uint32_t fallen_id, c_server_to_client_event_list& requester);
    // The client gives its own body of that id the host's spin.
    void apply_sync_tree_velocity(uint32_t fallen_id, const mm_vec3& angular_velocity, mm_physics_scene& physics);
    void apply_explosion(const mm_vec3_f64& centre, float radius, float strength, c_network_message_sink* peers,
                         mm_physics_scene* physics, c_particle_effect_forest_fire_list* particles);

    // Makes the cells of P ± 0.2 × view distance visible for the next 60 updates.
    void mark_visible(c_resource_manager_deferred& resources, const mm_vec3_f64& camera, float view_distance);
    // 0 nearer than 500 m, 1 nearer than 1000 m, else 2.
    uint32_t select_lod(const mm_vec3_f64& camera, const mm_vec3_f64& position) const;
    const mm_queue<tree_cell*>& get_visible_cells() const { return visible_cells; }

private:
    // Update steps 2 and 4: cells no camera marked lately let go of their buffers; the rest
    // refill dirty lists.
    void update_visible_cells(c_resource_manager_deferred* resources);
    // Update steps 3 and 5: capsules no activation renewed go; fallen trees follow bodies.
    void update_physics(mm_physics_scene* physics);
    // The fire of a standing tree one step on: up until burnt, then down. True when it just
    // became burnt.
    static bool step_fire(uint16_t& state);
};
