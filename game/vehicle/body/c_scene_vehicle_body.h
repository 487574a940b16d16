#pragma once

#include "engine/audio/c_audio_sound.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_octree.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/vehicle/body/render/body_mesh_chunks.h"
#include "game/vehicle/body/network/c_body_network_state.h"
#include "game/vehicle/body/fires/c_vehicle_body_fires.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/body/assemblies/track_links.h"
#include "game/vehicle/body/assemblies/track_loop.h"
#include "game/vehicle/body/voxels/c_vehicle_voxel_entry.h"
#include "game/vehicle/world/c_vehicle_world_effect.h"
#include "game/vehicle/world/c_vehicle_world_foam.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/body/physics/collision_debug_mesh.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/group/name_count_list.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/body/voxels/vehicle_body_voxel_mark.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include <cstdint>
#include <memory>

class c_audio_positional_manager;
class c_audio_sound_bank;
class c_client_to_server_request_queue;
class c_mesh_render_list;
class c_network_message_sink;
class mm_task_worker;
class vehicle_force_workers;
class mm_camera;
class mm_platform_api;
struct vehicle_component_post_update_args;
struct vehicle_component_update_args;
class c_resource_manager_deferred;
class c_scene_vehicle_component_base;
class c_scene_vehicle_component_dynamic_base;
class c_scene_vehicle_group;
class c_vehicle_world_ladders;
class collision_voxel_set;
class component_definition;
class component_surface_definition;
class mm_file_system;
class mm_physics_scene;
class mm_physics_scene_object;
struct vehicle_component_draw_args;
struct vehicle_water_effect_view;
struct vehicle_body_build;
class c_game_data;
class c_vehicle_world_ocean;
class c_vehicle_world_weather;
class coal_network;
class engine_network;
class fluid_network;
class manifold_network;
class piston_network;
class rocket_fuel_network;
class torque_network;
class c_scene_vehicle_component_solid_rocket;
class c_scene_vehicle_component_water;

// One rigid body of a vehicle: the blocks that share one physics object, the voxel map
// saying which block fills each 0.25 m cell, the lists the tick walks, the transforms, the
// hull and fires, the water effects and the sounds. The group creates, owns and deletes it;
// the body owns its components.
class c_scene_vehicle_body
{
public:
    using voxel_map_type = mm_octree<c_vehicle_voxel_entry, 512>;
    static constexpr int32_t voxel_limit = 255;

    explicit c_scene_vehicle_body(uint32_t body_unique_id = 0);
    ~c_scene_vehicle_body();
    c_scene_vehicle_body(const c_scene_vehicle_body&) = delete;
    c_scene_vehicle_body& operator=(const c_scene_vehicle_body&) = delete;

    // One smoothing step of the body's physics object towards its replicated transform
    // (c_body_network_state); nothing on the host.
    void smooth_to_network_transform(mm_physics_scene& scene, mm_physics_scene_object* object, uint32_t step);

    // Body metres of the occupied voxels (each ±0.125 around its centre); false, with the box
    // untouched, when the body has none.
    bool get_local_bounds(mm_aabb_f64& box) const;
    // Places the component's cells; on success the body holds it (and owns it).
    bool add_component(c_scene_vehicle_component_base* component);
    // Clears the component's cells in every case; deletes it when the body held it.
    bool remove_component(c_scene_vehicle_component_base* component);
    // Takes the index-th component out of the body without deleting it; null for an index
    // beyond the list.
    c_scene_vehicle_component_base* detach_component(uint32_t index);
    // Stores the entry at the voxel; false for a coordinate outside ±255, a taken cell or the
    // empty entry.
    bool add_voxel_entry(const c_vehicle_voxel_entry& entry, const mm_vec3_s32& position);
    c_scene_vehicle_component_base* find_component_at_voxel(const mm_vec3_s32& position) const;
    // Registers a mark of the kind at the voxel, once per kind and voxel; false when refused
    // (already marked so, or a voxel this body does not fill).
    bool mark_voxel(const mm_vec3_s32& position, uint32_t kind);
    // Mass-weighted centre of the components in body metres; (0, 0, 0) for a total mass of 0.
    void compute_center_of_mass(mm_vec3& out_point, float& out_total_mass) const;
    void load_sounds(c_audio_sound_bank& bank, mm_file_system& files);
    // The solid voxels of every component, and the shapes definitions bring of their own.
    void collect_collision_voxels(collision_voxel_set& set);
    // The body's compound rigid body at its centre of mass from the merged set (whose
    // hulls it takes), then the components' own physics.
    void create_physics(mm_physics_scene& scene, collision_voxel_set& set, const mm_mat4_f64& vehicle_transform);
    // The collision debug parts as one geometry.
    void upload_debug_mesh(c_resource_manager_deferred& resources);
    void remove_from_world(c_resource_manager_deferred& resources, mm_physics_scene& scene,
                           c_vehicle_world_ladders* ladders);
    void release(c_resource_manager_deferred& resources);
    // Appends the key of every chunk the inclusive voxel box touches that the list lacks.
    void collect_chunks_in_box(mm_queue<body_mesh_chunk_ref>& list, const mm_vec3_s32& min,
                               const mm_vec3_s32& max);
    static void collect_chunks_around_component(c_scene_vehicle_component_base& component,
                                                mm_queue<body_mesh_chunk_ref>& list);

    // Placement of a component's cells, all or none.
    bool place_component_voxels(c_scene_vehicle_component_base& component);
    // Removes the cells of the component that it owns; cells of other components stay.
    void remove_component_voxels(c_scene_vehicle_component_base& component);
    // Whether the surface of `owner` is covered by a facing surface of `neighbour`.
    static bool is_surface_hidden(const component_surface_definition& surface,
                                  const c_scene_vehicle_component_base& owner,
                                  const c_scene_vehicle_component_base& neighbour);
    // Joins the facing coupling points of touching components.
    void match_couplings();
    // The door-seal records of frame loops, doors and turret parts and the turret ring
    // records of ring loops, made anew from the components.
    void build_door_seal_records(uint32_t vehicle_id);
    // Everything derived from the components once they are read: render geometry, centre of
    // mass, collision voxels and regions, door-seal records, the hull with its compartments,
    // the fire maps and the compartment bindings. The voxel box about the centre of mass
    // keeps its values on a body without voxels.
    void build_after_load(vehicle_body_build& build, uint32_t vehicle_id);
    // Puts out every fire of the body (the host's answer to a burnt-out body, and resets).
    void clear_fires();
    // The compartment of the hull holding the world point at the last force evaluation,
    // with its index and water level; null outside every compartment.
    c_vehicle_compartment* get_compartment_at_position(const mm_vec3_f64& point, int32_t& out_index,
                                                       float& out_water_level) const;
    // Empties the lists the blocks register in when the vehicle enters the world, the
    // contact lists among them.
    void reset_contacts();
    // Enters the block's buoyancy surfaces into the hull's surface graph again.
    void refresh_component_surfaces(const c_scene_vehicle_component_base& component);

    // The body element of a vehicle document; false only when a binary read meets an
    // entry it cannot build (the vehicle reader then stops).
    bool serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* element,
                   uint32_t data_version);
    bool serialise_components_xml(const vehicle_serialise_context& context, mm_document& document,
                                  mm_xml_node* element, uint32_t data_version);
    bool serialise_components_binary(const vehicle_serialise_context& context, mm_document& document,
                                     mm_xml_node* element, uint32_t data_version);
    static std::unique_ptr<c_scene_vehicle_component_base> construct_component(int32_t component_type);
    // Puts a freshly read component into the body or drops (deletes) it, counting drops by
    // overlap in pending_entries.
    void add_loaded_component(std::unique_ptr<c_scene_vehicle_component_base> component,
                              const component_definition& definition);
    // The run-time state element of the vehicle-state document.
    void serialise_state(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* element);

    // Render meshes in 16-voxel chunks.
    void build_render_geometry(mm_queue_owned<body_mesh_built_chunk>& surface_lists,
                               mm_queue_owned<body_mesh_built_chunk>& damage_lists, uint32_t variant);
    void build_surface_mesh_chunk(const body_mesh_chunk_key& key, body_mesh_built_chunk& built, uint32_t variant);
    void build_damage_mesh_chunk(const body_mesh_chunk_key& key, body_mesh_built_chunk& built);
    void upload_render_geometry(c_resource_manager_deferred& resources,
                                const mm_queue_owned<body_mesh_built_chunk>& surface_lists,
                                const mm_queue_owned<body_mesh_built_chunk>& damage_lists);
    void rebuild_surface_mesh_chunk(c_resource_manager_deferred& resources, const mm_vec3_s32& position,
                                    uint32_t variant);
    void rebuild_damage_mesh_chunk(c_resource_manager_deferred& resources, const mm_vec3_s32& position);
    void rebuild_surface_mesh(c_resource_manager_deferred& resources, uint32_t variant);
    void rebuild_damage_mesh(c_resource_manager_deferred& resources);
    // The links of every track loop as mesh instances of the lead wheel's primary variant,
    // for a body at `world` that was at `previous_world` a frame ago.
    void draw_track_links(mm_queue<track_link_instance>& out, const mm_mat4_f64& world,
                          const mm_mat4_f64& previous_world) const;
    // The track links, then the blocks drawn apart from the chunk meshes (detail parts only
    // when asked), each at its place in the body; with an editor list, what only the editor
    // shows of each block goes there. The chunk meshes are drawn by the renderer itself.
    void draw(c_mesh_render_list& list, mm_queue<track_link_instance>& track_links, const mm_mat4_f64& world,
              const mm_mat4_f64& previous_world, const vehicle_component_draw_args& args,
              c_mesh_render_list* editor_list, bool include_detail);

    // Shafts and pipes: joins the torque and fluid ports linked through chains of
    // transmission lines (or facing each other directly) into networks appended to the
    // lists; a network left with one port is dissolved.
    void build_transmission_networks(mm_queue_owned<torque_network>& torque_networks,
                                     mm_queue_owned<fluid_network>& fluid_networks);
    // Machines of coupled parts, after match_couplings: cylinder groups and engines of
    // modular engine parts, coal stores and piston sets of steam parts, the wheel sets of
    // rail bogies. Each part joins the group of the first walk that reaches it.
    void assemble_modular_engines(mm_queue_owned<manifold_network>& manifold_networks,
                                  mm_queue_owned<engine_network>& engine_networks);
    void assemble_steam_machines(mm_queue_owned<coal_network>& coal_networks,
                                 mm_queue_owned<piston_network>& piston_networks);
    void assemble_trains();
    // Joins the rocket and every rocket coupled to it (not yet charged) to the charge,
    // adding each one's propellant when filling.
    static void join_rocket_group(c_scene_vehicle_component_solid_rocket* rocket, rocket_fuel_network* group,
                                  bool fill);
    // Runs of parts found by place and orientation when the vehicle enters the world, in
    // this order, after the body's physics object exists.
    void link_slider_tracks();
    void set_slider_limits(mm_physics_scene& scene);
    void build_ladders(c_vehicle_world_ladders& registry);
    void build_track_loops();
    void link_jet_engine_parts();
    void build_gun_barrels();
    // A spawned vehicle's start: tanks and boilers whose request flag is set are filled,
    // guns loaded (rounds paid from the game data's money when `pay` is set and money is
    // not infinite), and, when enabled, every fluid and engine part takes the temperature
    // of the water or air around the body.
    void fill_initial_contents();
    void load_initial_ammunition(uint32_t* shot_counters, c_game_data& game_data, bool fill, bool pay);
    void set_entry_temperatures(const c_vehicle_world_ocean& ocean, const c_vehicle_world_weather& weather,
                                const mm_mat4_f64& vehicle_transform, bool enabled);

    // The tick, in the game tick's order. After the physics step: the body's transform in
    // its vehicle, the blocks' physics follow-up, then the queued impacts.
    void post_physics_update(mm_physics_scene& scene, c_resource_manager_deferred& resources,
                             const vehicle_world& world, c_audio_positional_manager* audio,
                             const mm_mat4_f64& inverse_vehicle_transform, uint32_t index,
                             c_network_message_sink* message_sink, uint32_t vehicle_id);
    // Before the vehicles' logic, for a body with a physics object: its wind, the force
    // model's preparation and a new task on the worker (the previous one waited for and
    // deleted). False, with nothing queued, without a physics object. With force workers
    // the task's water part is queued on several of them, and the first free one runs it.
    bool start_tick_task(mm_task_worker& worker, const vehicle_world& world, const mm_mat4_f64& vehicle_transform,
                         vehicle_force_workers* force_workers = nullptr);
    // Waits until the current task has finished. The container calls it before its
    // containment search, so that the task's work on the hull never overlaps the logic
    // thread's use of the same compartments, transforms, seals and oil.
    void finish_tick_task();
    // Waits until the current task's work on the hull is done, but not for the water
    // part's spare entries still queued on force workers that are yet to wake: they only
    // find the part claimed. The task stays until finish_tick_task() has waited for them.
    void finish_tick_work();
    // The logic thread's help while it would wait: runs the current task's water part here
    // unless a worker has taken it already.
    void run_free_water_part();
    // The blocks' update with the caller's tick record, whose body fields the body fills;
    // then, physics object or not, the compartment temperatures.
    void update_components(vehicle_component_update_args args);
    // Ambient temperature, easing and refining of every compartment and refining tank.
    void update_compartment_temperatures(const vehicle_world& world);
    // The body update phases after the blocks' update; nothing without a physics object.
    // `body_index` is the body's place in its vehicle, for the damage notices.
    void update(vehicle_component_post_update_args args, c_resource_manager_deferred& resources,
                c_audio_positional_manager* audio, c_client_to_server_request_queue* requests, uint32_t body_index);
    // Rebuilds the surface and damage meshes of every listed chunk of this body.
    void rebuild_chunks(c_resource_manager_deferred& resources, const mm_queue<body_mesh_chunk_ref>& list);

    // Door seals (host only): alignment with the faced ring, the seal state event, the fixed
    // constraint and the sounds.
    void update_door_seals(mm_physics_scene& scene, c_network_message_sink* message_sink,
                           c_audio_positional_manager* audio);
    // Sprays through open openings whose two sides' water levels differ.
    void update_opening_sprays(const vehicle_world& world);

    // The body's debug view under the vehicle's transform: its axes, centre of mass, door
    // seals, turret rings, breaches, the hull volume (unless skipped) and the sprays.
    // With them the fluid ports in networks, the track loops and the fire maps.
    void draw_debug_view(mm_platform_api& platform, const mm_camera& camera, const mm_mat4_f64& vehicle_transform,
                         uint32_t debug_flags, bool skip_hull_view, uint32_t body_index) const;

    // Impacts, damage, breaches and repair (body_impacts.cpp, body_breaches.cpp).
    void queue_impact(int32_t kind, const mm_vec3& position, const mm_vec3& hit_vector, float impulse, float radius,
                      uint8_t ignites);
    void handle_impacts(mm_physics_scene& scene, c_resource_manager_deferred& resources, const vehicle_world& world,
                        c_audio_positional_manager* audio, c_network_message_sink* message_sink,
                        uint32_t vehicle_id, uint32_t body_index);
    void apply_impact_damage(c_resource_manager_deferred& resources, const vehicle_world& world,
                             c_audio_positional_manager* audio, const mm_vec3& position, float impulse, float radius,
                             c_network_message_sink* message_sink, uint32_t vehicle_id, uint32_t body_index);
    // One tick of breach upkeep and of the flow through the holes.
    void update_breaches(const vehicle_world& world, uint32_t oil_owner);
    // Lowers the damage of the blocks in the sphere by `amount` and brings back rotor blades;
    // `repair_sound` plays where anything was repaired.
    void repair_in_sphere(c_resource_manager_deferred& resources, const vehicle_world& world,
                          c_audio_positional_manager* audio, const c_audio_sound* repair_sound,
                          const mm_vec3_f64& point, const mm_vec3_s32& centre_voxel, uint32_t amount, float radius,
                          c_network_message_sink* message_sink, uint32_t vehicle_id, uint32_t body_index);

    // 1
    c_body_network_state motion_replication;
    // 2, 3
    mm_queue_owned<vehicle_body_breach> breaches;
    mm_queue<vehicle_body_impact> impacts;
    // 4, 5: the owning group (not owned) and its byte.
    c_scene_vehicle_group* group = nullptr;
    uint8_t group_byte = 0;
    // 6
    physics_user_record user_record;
    // 7 - 9
    mm_mat4 initial_local_transform;
    mm_mat4 local_transform;
    mm_mat4 editor_transform;
    // The local transform the renderer drew the body with last; set at its first draw.
    mm_mat4 drawn_local_transform;
    uint8_t drawn_before = 0;
    // 10
    mm_aabb_f64 local_bounds{};
    mm_aabb_f64 com_bounds{};
    // 11: the entries in its slots; cells -255 to 255 on each axis.
    voxel_map_type voxel_map;
    // What mark_voxel registered, in order.
    mm_queue<vehicle_body_voxel_mark> voxel_marks;
    // 12, 13: owned; the dynamic ones again, in the same order, not owned.
    mm_queue<c_scene_vehicle_component_base*> components;
    mm_queue<c_scene_vehicle_component_dynamic_base*> dynamic_components;
    // 14
    component_phase_lists phase_lists;
    // 15
    mm_queue<body_mesh_chunk_key> surface_chunk_keys;
    mm_queue<body_mesh_chunk_key> damage_chunk_keys;
    body_mesh_chunk_list surface_chunks;
    body_mesh_chunk_list damage_chunks;
    // 16, 17: attached by the world unless no_water_effects; not owned.
    c_vehicle_world_foam* foam_trail = nullptr;
    c_vehicle_world_foam* foam_particles = nullptr;
    // 18
    mm_queue<vehicle_body_bubble> bubbles;
    c_resource_handle bubble_geometry;
    int32_t bubble_quad_count = 0;
    float bubble_scale = 1.0f;
    // 19: the fluid-jet strips its outlets throw, kept by the world's spray effect. They are
    // stepped once a tick by the container's update_body_effects, which carries the hit list,
    // so the body's own update does not step them a second time.
    mm_shared_data<c_vehicle_world_spray_effect> jets;
    // 20
    mm_queue_owned<collision_debug_mesh_part> debug_mesh_parts;
    c_resource_handle debug_mesh_geometry;
    // 21
    mm_shared_data<c_vehicle_world_emitter> spray_emitter;
    // 22
    mm_physics_scene_object* physics_object = nullptr;
    // 23, 24
    mm_vec3 center_of_mass{};
    float mass = 0.0f;
    float gravity = 10.0f;
    // 25, 26
    c_vehicle_hull_model hull;
    c_vehicle_body_fires fires;
    // 27 - 31
    mm_queue_owned<vehicle_turret_ring> turrets;
    mm_queue_owned<vehicle_door_seal> door_seals;
    // Registered with the world, which owns and frees them.
    mm_queue<c_ladder_record*> ladders;
    // World objects fixed to the body (opaque here; the world fixes and frees them), in fixing order.
    mm_queue<void*> attached_objects;
    mm_queue_owned<track_loop> tracks;
    mm_queue_owned<train_group> phase_wheels;
    // 32 - 34
    c_audio_sound door_seal_sound;
    c_audio_sound door_unseal_sound;
    int32_t crash_sound_cooldown = 0;
    c_audio_sound crash_sounds_small[4];
    c_audio_sound crash_sounds_large[4];
    // 35
    uint8_t no_water_effects = 0;
    // A body set apart: a blast's test of whether it holds the whole vehicle skips it.
    uint8_t excluded = 0;
    // 36
    uint32_t unique_id = 0;
    // 37: components a read dropped for overlapping, by display name.
    mm_queue<name_count> pending_entries;
    // 38
    std::unique_ptr<vehicle_body_tick_task> tick_task;
    // 39, 40
    void* containing_compartment = nullptr;
    float containing_water_level = -1000.0f;
    mm_vec3 containing_flow_velocity{};
    mm_vec3 wind_velocity{};
    // 41
    mm_queue<c_scene_vehicle_component_base*> editor_list;
    uint32_t editor_word = 0;

    // Water effects while in the world (body_water_effects.cpp). Entering it: the foam
    // particles' geometry, the spray's, and for a body that moves its foam trail sized to its
    // voxel box; no foam with no_water_effects. foam_trail and foam_particles point into the
    // records kept here.
    void create_water_effects(c_resource_manager_deferred& resources, c_vehicle_world_particles* particles);
    // The bubbles' billboard geometry, with room for 1024 quads.
    void create_effect_geometry(c_resource_manager_deferred& resources);
    // Per frame, for the renderer: the foam trail's and foam particles' geometry rewritten
    // from their state, when the body has a physics object and water effects.
    void update_water_effect_geometry(c_resource_manager_deferred& resources, const vehicle_water_effect_view& view);
    // Leaving the world: the effect geometry released, the records and the water-state ids
    // dropped.
    void release_water_effects(c_resource_manager_deferred& resources);
    mm_shared_data<c_vehicle_world_foam> foam_trail_record;
    mm_shared_data<c_vehicle_world_foam> foam_particles_record;

private:
    // The voxel bounds as get_local_bounds gives them ({} for no voxels), kept until the
    // voxel map changes: the tick asks for them every time, and the walk visits every node.
    const mm_aabb_f64& tick_bounds();
    // The tanks among the components, the ones the temperature update may refine, kept
    // until the component list changes: the tick would otherwise ask every block.
    const mm_queue<c_scene_vehicle_component_water*>& water_components();
    mm_aabb_f64 tick_bounds_cache{};
    bool tick_bounds_valid = false;
    uint32_t tick_bounds_voxels = 0;
    mm_queue<c_scene_vehicle_component_water*> water_components_cache;
    bool water_components_valid = false;
    uint32_t water_components_count = 0;

    bool create_component_from_reference(const vehicle_serialise_context& context, mm_document& document,
                                         mm_xml_node* record, const component_definition* definition,
                                         uint32_t data_version);
    void build_mesh_chunk(const body_mesh_chunk_key& key, body_mesh_built_chunk& built, uint32_t variant,
                          bool damage);
    void rebuild_mesh_chunk(c_resource_manager_deferred& resources, const mm_vec3_s32& position, uint32_t variant,
                            bool damage);
    void rebuild_mesh(c_resource_manager_deferred& resources, uint32_t variant, bool damage);
};

// Asks each listed chunk's body, when it belongs to `group`, to rebuild that chunk's
// surface mesh.
void rebuild_group_chunks(c_resource_manager_deferred& resources, const mm_queue<body_mesh_chunk_ref>& list,
                          const c_scene_vehicle_group* group, uint32_t flag);
