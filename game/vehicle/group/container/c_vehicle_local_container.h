#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_task_worker.h"
#include "engine/templates/mm_thread_task_set_priority.h"
#include "game/vehicle/group/container/c_vehicle_local_container_base.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/vehicle/group/container/fire_ignition_request.h"
#include "game/vehicle/body/hull/surface_refresh_request.h"
#include "game/vehicle/group/container/vehicle_container_tick_args.h"
#include "game/vehicle/body/hull/vehicle_force_workers.h"
#include "game/vehicle/body/fires/water_spray_hit.h"
#include "game/vehicle/group/vehicle_lifecycle_args.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include <cstdint>
#include <span>

class c_client_to_server_request_queue;

// A burning voxel of a vehicle as the world's fires see it.
struct vehicle_burning_block
{
    mm_vec3_f64 position;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel;
    // Surface kinds burning there.
    uint32_t heat = 0;
};
class c_network_peer;
class c_scene_vehicle_component_base;
class c_vehicle_world_foam;
class c_vehicle_hull_model;
class mm_physics_scene;
class mm_camera;
class mm_platform_api;
class c_network_peer;

// Every vehicle this peer simulates or shows, one entry per vehicle id in creation order.
// Vehicle documents are parsed on the load worker so that spawning a large vehicle does not
// stall the logic thread; the tick worker runs the per-body force tasks. Everything else
// runs on the logic thread; a vehicle whose entry is loading belongs to its load task.
class c_vehicle_local_container : public c_vehicle_local_container_base
{
public:
    c_vehicle_local_container();
    // Waits for every load still running before the vehicles go.
    ~c_vehicle_local_container() override;
    c_vehicle_local_container(const c_vehicle_local_container&) = delete;
    c_vehicle_local_container& operator=(const c_vehicle_local_container&) = delete;

    // A new entry in the created state; an entry with the same id is not looked for.
    c_vehicle_local_container_entry* create_entry(uint32_t vehicle_id, const mm_mat4_f64& initial_transform,
                                                  const mm_string& edit_grid_id,
                                                  const mm_vec3_f64& edit_grid_position, bool spawn_static,
                                                  int32_t map_mode, bool is_render_vehicle, bool is_first_spawn,
                                                  const mm_string& custom_tooltip, bool is_editable,
                                                  bool is_invulnerable);
    // Queues the parse of the compressed vehicle file for a created entry; any other state
    // leaves it alone (a repeated spawn does not reload). Non-empty state bytes are swapped
    // into the entry's last state. The scene, library and game data of `args` are used,
    // and its first-spawn and player-created flags.
    void start_load_task(uint32_t vehicle_id, const mm_byte_buffer& compressed_file, mm_byte_buffer& state_bytes,
                         const vehicle_load_args& args);
    // Client side: every entry whose load has finished asks the host for its state.
    void request_loaded_vehicle_states(c_client_to_server_request_queue& requests);
    // Client side, when the host's first state arrives: the vehicle enters the world with
    // the state applied. Only an entry that asked for its state is spawned.
    void spawn_loaded_vehicle(uint32_t vehicle_id, vehicle_add_to_world_args args, const mm_byte_buffer& delta,
                              const vehicle_serialise_context& context);
    void apply_state_delta(uint32_t vehicle_id, const mm_byte_buffer& delta, const vehicle_serialise_context& context);
    void apply_motion_state(uint32_t vehicle_id, const mm_byte_buffer& compressed,
                            const vehicle_serialise_context& context, uint32_t update_stamp);
    // Waits for the entry's load, takes the vehicle out of the world and drops the entry.
    void remove_vehicle(uint32_t vehicle_id, vehicle_remove_from_world_args args);

    // Lookups: the first entry with the id.
    c_vehicle_local_container_entry* find_entry(uint32_t vehicle_id) const;
    void get_vehicle_ids(mm_queue<uint32_t>& out) const;
    c_scene_vehicle_component_base* find_component(uint32_t vehicle_id, uint32_t body_unique_id, int32_t x,
                                                   int32_t y, int32_t z) const;
    // The block at the voxel of the body with that index in the vehicle's body list: null
    // unless the vehicle is spawned, the index is below its body count and a block fills
    // the voxel.
    c_scene_vehicle_component_base* find_component_at(uint32_t vehicle_id, uint32_t body_index,
                                                      const mm_vec3_s32& voxel_position) const;
    bool get_body_transform(uint32_t vehicle_id, uint32_t body_index, mm_mat4_f64& out) const override;
    bool get_vehicle_transform(uint32_t vehicle_id, mm_mat4_f64& out) const override;
    bool get_vehicle_bounds(uint32_t vehicle_id, mm_aabb_f64& out) const override;
    c_scene_vehicle_body* get_body(uint32_t vehicle_id, uint32_t body_index) const override;
    c_scene_vehicle_group* get_vehicle(uint32_t vehicle_id) const override;

    // After the physics step, for every spawned vehicle whose bodies all have physics: the
    // vehicle follows its first body, and every body takes its place in the vehicle and lets
    // its blocks follow their physics. The scene and resources of `args` are required.
    void sync_transforms(const vehicle_container_tick_args& args);
    // Debug drawing of the spawned vehicles: each body's own view when `debug_flags` has
    // 0x10, and the blocks whose component type is set in `enabled_types` (types beyond
    // its end are off).
    void draw_debug(mm_platform_api& platform, const mm_camera& camera, uint32_t debug_flags,
                    std::span<const uint8_t> enabled_types) const;

    // Every body's foam trail of the vehicles the logic thread holds (loading ones are the
    // load worker's and are left out).
    void collect_foam_trails(mm_queue<c_vehicle_world_foam*>& out) const;
    // The water and compartment state of every body of the spawned vehicles, in entry and
    // body order.
    void collect_body_hydro_states(mm_queue<c_vehicle_hull_model*>& out) const;
    // One tick of every body's water spray (loading vehicles left out); where the water
    // strikes a body a hit goes to `hits`.
    void update_body_effects(mm_physics_scene& scene, water_spray_hit_list& hits);

    // The tick of every spawned vehicle, in entry order. At the start of the world update:
    // the bodies' force tasks on the tick worker, their water parts spread over the force
    // workers.
    void submit_tick_tasks(const vehicle_world& world);
    // Later in the update: the enclosing compartments, every vehicle's pre-tick, its blocks'
    // update and post-tick, the rail bogies, then this tick's water hits and fire requests,
    // and last the force tasks waited for and their forces applied.
    void tick(const vehicle_container_tick_args& args);
    // The force tasks of this tick done, the logic thread running the water parts no worker
    // has taken yet: after it the hulls may be read. `tick` starts with it; the world calls
    // it sooner when something reads the hulls before the vehicles tick.
    void finish_tick_tasks();
    // For every spawned body with a physics object: the compartment of another body that
    // holds its origin, taken from the body with the fewest components that still has more
    // than it has; its water level and the velocity of that body at the origin.
    void find_enclosing_compartments();

    // Joins the coupling part at each voxel when both vehicles are spawned, both parts are
    // of one family (connectors, docking doors, nuclear parts) and neither is coupled.
    void couple_components(mm_physics_scene& scene, uint32_t vehicle_id_a, const mm_vec3_s32& voxel_a,
                           uint32_t vehicle_id_b, const mm_vec3_s32& voxel_b);
    // Separates the coupled part at the voxel from its partner, waking both bodies. A body
    // left without a coupled connector gets its own mass back unless it is static. A vehicle
    // still loading belongs to its load task and is left alone.
    void uncouple_component(mm_physics_scene& scene, uint32_t vehicle_id, const mm_vec3_s32& voxel);
    // Pairs the feed connectors of belt-fed weapons whose feed couplings meet, anew each tick.
    void pair_belt_weapons();
    // The coupling step of the tick: every free, switched-on part of each family is pulled
    // toward matching parts of other bodies near it; on the host the parts close and aligned
    // enough couple, switched-off ones are separated, and every peer but the local one is
    // told.
    void couple_vehicles(mm_physics_scene& scene, mm_queue_owned<c_network_peer>* peers);

    // Fires of the world tick. Every burning voxel of the spawned bodies with physics, in
    // entry, body and map order (outer map first), with its world position.
    void collect_burning_blocks(mm_queue<vehicle_burning_block>& out) const;
    // A world fire's heat: every spawned body whose bounds come within the fire's reach
    // (radius x magnitude) catches fire at the block nearest the fire, when one is there.
    void apply_fire_heat(const mm_vec3_f64& position, float radius, float magnitude);
    // A fire laid on a vehicle at a world point (the world's effect batch): the point in the
    // body's frame about its voxel origin, rounded to the voxel grid, lights the block there.
    // False when the vehicle is not running, the body index is past its bodies, the body has
    // no physics object or no block fills that voxel.
    bool ignite_block_at_world_point(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_f64& position);

    // Filled during a tick, served and emptied at its end.
    fire_ignition_request_list ignition_requests;
    water_spray_hit_list water_spray_hits;
    surface_refresh_request_list surface_refresh_requests;

    // Queues a push on the body (limited to 150 times the object's scale). An unknown
    // vehicle, a body index past the count, a body without physics object or a vehicle
    // still loading is left alone.
    void apply_body_impulse(mm_physics_scene& scene, uint32_t vehicle_id, uint32_t body_index,
                            const mm_vec3& impulse, const mm_vec3& relative_point);
    // The bogie's track joint, for the first spawned vehicle with the id.
    void set_bogie_track_joint(mm_physics_scene& scene, uint32_t vehicle_id, const mm_vec3_s32& voxel,
                               const mm_vec3_f64& position, const mm_vec3& direction, bool attach, bool host);
    // Once per tick after the vehicles: each spawned vehicle's force tasks waited for, then
    // what its blocks touched turned into effects on characters: impact and push values,
    // and on the host damage events to every connected peer.
    void apply_contacts(mm_physics_scene& scene, const vehicle_world* world, mm_queue_owned<c_network_peer>* peers,
                        bool host);
    // Every block whose surfaces changed this tick entered into its body's hull again, while
    // the body still holds it; the list is left empty.
    void serve_surface_refresh_requests();

    uint32_t render_setting = 2;
    vehicle_coupling_lists couplers;
    mm_task_worker load_worker;
    // The water part of the force tasks; declared before the tick worker, whose tasks wait
    // for them, so that it goes after it.
    vehicle_force_workers force_workers;
    mm_task_worker tick_worker;
    mm_thread_task_set_priority priority_task;
    mm_queue_owned<c_vehicle_local_container_entry> entries;

private:
    // The first spawned entry with the id, or null.
    c_vehicle_local_container_entry* find_spawned(uint32_t vehicle_id) const;
    // Reads a binary vehicle-state document into the vehicle with the context's flags
    // replaced by `flags`.
    static void read_state(c_scene_vehicle_group& group, const mm_byte_buffer& bytes,
                           const vehicle_serialise_context& context, uint32_t flags);
};
