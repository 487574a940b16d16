#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_array.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/vehicle/group/vehicle_author.h"
#include "game/vehicle/group/vehicle_component_list_entry.h"
#include "game/vehicle/group/vehicle_link.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/vehicle/group/vehicle_raycast_hit.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include <cstdint>
#include <string>

class c_mesh_render_list;
class c_resource_manager_deferred;
class c_scene_vehicle_body;
class c_client_to_server_request_queue;
class c_vehicle_world_drill_rods;
class c_audio_positional_manager;
class c_resource_manager_deferred;
class c_scene_vehicle_component_base;
class c_scene_vehicle_component_button;
class c_scene_vehicle_component_dynamic_base;
class c_scene_vehicle_component_electric;
class c_scene_vehicle_component_multibody;
class c_scene_vehicle_component_rope_hook;
class c_scene_vehicle_component_sign;
class c_scene_vehicle_component_indicator;
class c_scene_vehicle_component_seat;
class c_scene_vehicle_component_steam;
class c_scene_vehicle_component_water;
class c_scene_vehicle_component_weapon;
class c_vehicle_electric_slot;
class c_vehicle_logic_slot;
class c_vehicle_rope_slot;
class c_vehicle_world_sources;
class c_vehicle_world_rails;
class c_network_peer;
class mm_document;
class mm_file_system;
class mm_physics_scene;
class mm_task_worker;
class vehicle_force_workers;
struct vehicle_component_post_update_args;
struct vehicle_world;
struct vehicle_add_to_world_args;
struct vehicle_body_build;
struct vehicle_coupling_lists;
struct vehicle_load_args;
struct vehicle_remove_from_world_args;
struct vehicle_part_paint;
struct name_count;
class component_definition_library;

// A render geometry drawn with the vehicle besides its bodies.
struct vehicle_extra_geometry
{
    c_resource_handle geometry;
};

// One vehicle: its rigid bodies in order (a body's index in the list is its index
// everywhere: state file, impulses, transforms), its world transform, the links between
// component ports, the networks those ports form, its authors, flags and the lists that
// the loader and the tick fill. It owns its bodies, links, networks, extra geometry and
// authors; each body owns its components.
class c_scene_vehicle_group
{
public:
    static constexpr uint32_t current_data_version = 3;

    explicit c_scene_vehicle_group(const mm_mat4_f64& initial_transform = mm_mat4_f64{});
    ~c_scene_vehicle_group();
    c_scene_vehicle_group(const c_scene_vehicle_group&) = delete;
    c_scene_vehicle_group& operator=(const c_scene_vehicle_group&) = delete;

    // Construction and teardown.
    c_scene_vehicle_body* add_body(uint32_t unique_id);
    // Every body's resources released, then the bodies destroyed.
    void clear(c_resource_manager_deferred& resources);
    void destroy_bodies();
    // The last body takes the removed body's place.
    void remove_body_at(uint32_t index);

    // Lookups: bodies in list order, first hit wins.
    bool find_body_index(const c_scene_vehicle_body* body, uint32_t& out_index) const;
    c_scene_vehicle_body* find_body_at_voxel(int32_t x, int32_t y, int32_t z) const;
    bool find_body_index_at_voxel(int32_t x, int32_t y, int32_t z, uint32_t& out_index) const;
    c_scene_vehicle_component_base* find_component_at_voxel(int32_t x, int32_t y, int32_t z) const;
    c_scene_vehicle_body* find_body_by_id(uint32_t unique_id) const;
    // The port of that kind whose definition node sits on the voxel of the body; null for
    // a body index out of range, no component, or a component without ports.
    c_vehicle_logic_slot* find_logic_slot_at(uint32_t body_index, int32_t x, int32_t y, int32_t z,
                                             uint32_t node_type) const;
    c_vehicle_electric_slot* find_electric_slot_at(uint32_t body_index, int32_t x, int32_t y, int32_t z) const;
    c_vehicle_rope_slot* find_rope_slot_at(uint32_t body_index, int32_t x, int32_t y, int32_t z) const;
    // The jointed part at the component's child voxel, in any body.
    c_scene_vehicle_component_multibody* find_linked_part(const c_scene_vehicle_component_base& component) const;

    // Geometry and mass. The bounds leave the box untouched for a vehicle without voxels.
    void get_voxel_bounds(mm_aabb_f64& out) const;
    void refresh_body_bounds();
    // In the vehicle's own frame (the vehicle transform is not applied).
    void get_bounds(mm_aabb_f64& out) const;
    // Balances the masses first; in world space.
    void get_center_of_mass(mm_vec3_f64& out);
    // The plain sum of every component's mass, as the editor shows it; the bodies' masses
    // are left alone (balance_body_masses rescales them, get_total_mass sums them).
    float compute_mass() const;
    void balance_body_masses();
    // A static vehicle in the world becomes a free one: its first body takes its balanced
    // mass and gravity and wakes. Nothing happens to a vehicle that is not static.
    void release_static(mm_physics_scene& scene);
    // A world segment against every body's voxels; hits sorted by distance.
    bool raycast(const mm_segment_f64& segment, mm_queue<vehicle_raycast_hit>& out_hits,
                 uint8_t include_marked) const;

    bool has_occupants() const;
    // Appends unless an author of that steam id is present (the name is not updated).
    void add_author(uint64_t steam_id, const mm_string& username);
    // Keeps the first author of each steam id, in order.
    void remove_duplicate_authors();
    // One render instance per extra geometry record, placed by the offset of B from A.
    void submit_extra_geometry(c_mesh_render_list& list, const mm_mat4_f64& a, const mm_mat4_f64& b) const;

    // Per-tick steps of a vehicle in the world.
    // At the start of the world update: a force task on the worker for every body with a
    // physics object (its wind taken unless it is enclosed), its water part on the force
    // workers when given; the count queued.
    uint32_t submit_tick_tasks(mm_task_worker& worker, const vehicle_world& world,
                               vehicle_force_workers* force_workers = nullptr);
    // Before the blocks' update: the tick count, the engines' noise, each body's countdown
    // and its blocks' pre_update (bodies with a physics object), then the network balance.
    void pre_tick(mm_physics_scene& scene, c_vehicle_world_sources* sources);
    void wait_tick_tasks(mm_physics_scene& scene);
    // The vehicle's post-tick: every body's update phases and underwater fire check, the
    // weapons' tick values cleared, the machine networks, then each link's first port copies
    // its value on. `audio` and `requests` may be null (no sounds, no fire requests).
    void post_tick(const vehicle_component_post_update_args& args, c_resource_manager_deferred& resources,
                   c_audio_positional_manager* audio, c_client_to_server_request_queue* requests);
    void post_update_bodies(const vehicle_component_post_update_args& args, c_resource_manager_deferred& resources,
                            c_audio_positional_manager* audio, c_client_to_server_request_queue* requests);
    // Between the components' pre_update and update: fluid grants, torque carried through
    // gear links, and the charge of wired stores pooled, over all networks in list order.
    void balance_networks();
    // The shaft speeds that the torque carried in sets, and the pooled charge level handed
    // to every electric port.
    void finish_network_balance();
    // Gives every store its share of the charge pooled this tick and clears the pool
    // references; the balance of the networks fills the pools.
    void return_electric_charge();
    // The shared per-tick values of the engine, manifold and piston networks.
    void update_machine_networks(c_vehicle_world_sources* sources, const vehicle_world* world,
                                 uint32_t world_tick);

    // Keeps every bogie of `rail_bogies` on its track segment, moves it on to the next one
    // past an end (choosing the branch at a switch), derails it at a dead end or, with
    // vehicle damage on, when it swings too far at speed, and puts a free bogie back on a
    // track it sits on; every change goes to the other peers. Only the host runs it.
    void update_rail_bogies(mm_physics_scene& scene, mm_queue_owned<c_network_peer>& peers,
                            const c_vehicle_world_rails& rails, bool host, bool vehicle_damage);
    // The bogie at the voxel joins the segment from `position` along `direction`, or
    // leaves its track. The host makes or removes the slider joint; other peers only store
    // the attach state. The segment is stored unless the host detached.
    void set_bogie_track_joint(mm_physics_scene& scene, const mm_vec3_s32& voxel, const mm_vec3_f64& position,
                               const mm_vec3& direction, bool attach, bool host);

    // Networks built from the links, body groups, and links mended after a read.
    void build_link_networks();
    void build_body_groups();
    // Components found overlapping another body are taken off and handed to `removed`.
    void repair_links(mm_queue_owned<c_scene_vehicle_component_base>& removed);

    // The vehicle document (root "vehicle") and the vehicle-state document
    // ("vehicle_state"), both directions; binary documents start with the first field.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* element);
    void serialise_state(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* element);
    // Reads a whole document of either kind from its text or bytes; false (with load_failed
    // set) for a document that is damaged.
    bool read_document(const vehicle_serialise_context& context, int32_t format, const mm_byte_buffer& bytes);
    // The vehicle document as XML text written with the structure flag.
    mm_string write_xml(const vehicle_serialise_context& context);
    // Stored in the user folder, compressed (under path + ".bin") or plain.
    bool save_file(mm_file_system& files, const mm_string& path, const vehicle_serialise_context& context,
                   bool compress);
    // Written into the workshop staging folder; the full path, empty on failure.
    std::u16string save_for_upload(mm_file_system& files, const mm_string& path,
                                   const vehicle_serialise_context& context);

    // The script-visible components sorted into their lists, and seats bound by name.
    void index_components();
    // Moves the vehicle with its bodies and attached parts; returns new × inverse(old).
    mm_mat4_f64 set_transform(mm_physics_scene& scene, const mm_mat4_f64& new_transform);

    // The script finders: the first entry of the kind's list at the voxel or of that
    // custom name; on a miss null, and the out index is left as it was.
    c_scene_vehicle_component_button* find_button_at_voxel(int32_t x, int32_t y, int32_t z,
                                                           uint32_t& out_body_index) const;
    c_scene_vehicle_component_button* find_button_by_name(const mm_string& name, uint32_t& out_body_index) const;
    c_scene_vehicle_component_seat* find_seat_at_voxel(int32_t x, int32_t y, int32_t z,
                                                       uint32_t& out_body_index) const;
    c_scene_vehicle_component_seat* find_seat_by_name(const mm_string& name, uint32_t& out_body_index) const;
    c_scene_vehicle_component_water* find_tank_at_voxel(int32_t x, int32_t y, int32_t z,
                                                        uint32_t& out_body_index) const;
    c_scene_vehicle_component_water* find_tank_by_name(const mm_string& name, uint32_t& out_body_index) const;
    c_scene_vehicle_component_electric* find_battery_at_voxel(int32_t x, int32_t y, int32_t z,
                                                              uint32_t& out_body_index) const;
    c_scene_vehicle_component_electric* find_battery_by_name(const mm_string& name,
                                                             uint32_t& out_body_index) const;
    c_scene_vehicle_component_steam* find_hopper_at_voxel(int32_t x, int32_t y, int32_t z,
                                                          uint32_t& out_body_index) const;
    c_scene_vehicle_component_steam* find_hopper_by_name(const mm_string& name, uint32_t& out_body_index) const;
    c_scene_vehicle_component_weapon* find_gun_at_voxel(int32_t x, int32_t y, int32_t z,
                                                        uint32_t& out_body_index) const;
    c_scene_vehicle_component_weapon* find_gun_by_name(const mm_string& name, uint32_t& out_body_index) const;
    c_scene_vehicle_component_rope_hook* find_rope_hook_at_voxel(int32_t x, int32_t y, int32_t z,
                                                                 uint32_t& out_body_index) const;
    c_scene_vehicle_component_rope_hook* find_rope_hook_by_name(const mm_string& name,
                                                                uint32_t& out_body_index) const;
    c_scene_vehicle_component_sign* find_sign_at_voxel(int32_t x, int32_t y, int32_t z,
                                                       uint32_t& out_body_index) const;
    c_scene_vehicle_component_sign* find_sign_by_name(const mm_string& name, uint32_t& out_body_index) const;
    c_scene_vehicle_component_indicator* find_dial_at_voxel(int32_t x, int32_t y, int32_t z,
                                                            uint32_t& out_body_index) const;
    c_scene_vehicle_component_indicator* find_dial_by_name(const mm_string& name, uint32_t& out_body_index) const;
    // The bodies' masses summed.
    float get_total_mass() const;

    // Into and out of the world. The load reads the document and prepares everything that
    // needs neither the physics world nor the GPU, one build record per body; it runs on a
    // worker and touches only this vehicle and the records. Adding and removing run on the
    // logic thread.
    void load_from_buffer(const vehicle_load_args& args, const mm_byte_buffer& bytes,
                          mm_queue_owned<vehicle_body_build>& builds);
    void add_to_world(const vehicle_add_to_world_args& args);
    void remove_from_world(const vehicle_remove_from_world_args& args);
    // Steps of the above. Jointed parts left without their partner are removed.
    void link_jointed_parts();
    void link_part_companions();
    void pair_doorways();
    void register_couplers(vehicle_coupling_lists& lists);
    void unregister_couplers(mm_physics_scene& scene, vehicle_coupling_lists& lists);
    // The charges of the body's solid rockets, filled on a first spawn.
    void build_rocket_fuel_networks(c_scene_vehicle_body& body, bool is_first_spawn);
    // The host's first spawn: every storage rack set to spawn a rod asks for one.
    void request_drill_rod_storage(c_client_to_server_request_queue& requests) const;
    // A client's spawn: every rig block that a drill rod string names as its holder takes
    // hold of that string again.
    void rejoin_drill_rod_strings(mm_physics_scene& scene, const c_vehicle_world_drill_rods& drill_rods);

    // Editing a vehicle outside the world (vehicle and mission editors). An empty buffer
    // or a vehicle without bodies gives one body holding one "01_block" at the origin.
    void load_for_editing(c_resource_manager_deferred& resources, component_definition_library& library,
                          mm_physics_scene* scene, const mm_byte_buffer& bytes);
    // False, with the vehicle left empty, when the file cannot be read or its text is not a
    // vehicle (an editor must not open it and save an empty vehicle over the file). Root
    // kind 4 reads from the player's folder; the components dropped while reading from any
    // other root are added to `warnings`.
    bool load_file(mm_file_system& files, c_resource_manager_deferred& resources, const mm_string& path,
                   mm_physics_scene* scene, component_definition_library& library, mm_queue<name_count>& warnings,
                   uint8_t root_kind);
    // Adds the component to its body (which then owns it); a jointed parent part brings its
    // child part on a new body, handed back in `out_child`. When the component cannot be
    // added, its child part and that body go again and `out_child` is left as it was.
    bool add_component(component_definition_library& library, c_scene_vehicle_component_base* component,
                       const vehicle_part_paint* paint, c_scene_vehicle_component_base*& out_child);
    // Removes (and deletes) the component, its jointed partner and every link ending at
    // either (copies go to `out_removed_links`); bodies left empty are removed, and the
    // flag says whether the component's own body went.
    bool remove_component(c_resource_manager_deferred& resources, mm_physics_scene* scene,
                          c_scene_vehicle_component_base* component, c_scene_vehicle_body*& out_partner_body,
                          bool& out_body_removed, mm_queue<vehicle_link>& out_removed_links);
    // Every component of `source` moves to `target`; then every empty body is dropped with
    // its meshes, keeping the order of the others.
    void merge_body_into(c_resource_manager_deferred& resources, c_scene_vehicle_body* target,
                         c_scene_vehicle_body* source);
    // Whether a surface of one body faces a surface of the other that it can join; bodies
    // joined through a jointed part never touch.
    bool bodies_touch(const c_scene_vehicle_body& a, const c_scene_vehicle_body& b) const;
    void rebuild_render_meshes(c_resource_manager_deferred& resources, uint32_t variant);

    mm_queue_owned<c_scene_vehicle_body> bodies;
    // Per body index: its body group, and the factor its per-tick steps get.
    mm_array<int32_t> body_group_of;
    mm_array<float> body_group_factor;
    uint32_t body_group_count = 0;
    mm_queue<vehicle_link> links;
    mm_queue_owned<fluid_network> fluid_networks;
    mm_queue_owned<torque_network> torque_networks;
    mm_queue_owned<electric_network> electric_networks;
    mm_queue_owned<rope_network> rope_networks;
    // Of the rope kind; nothing fills it.
    mm_queue_owned<rope_network> spare_networks;
    mm_queue<c_scene_vehicle_component_base*> rail_bogies;
    mm_queue_owned<engine_network> engine_networks;
    mm_queue_owned<manifold_network> manifold_networks;
    mm_queue_owned<coal_network> coal_networks;
    mm_queue_owned<piston_network> piston_networks;
    // Written by weapons during a tick; cleared by post_tick.
    uint32_t tick_values[8] = {};
    mm_queue_owned<rocket_fuel_network> rocket_fuel_networks;
    mm_queue_owned<vehicle_extra_geometry> extra_geometry;
    uint32_t vehicle_id = 0;
    // The last body unique id handed out.
    uint32_t bodies_id = 0;
    uint32_t tick_count = 0;
    mm_vec2_s32 tile_offset{};
    mm_mat4_f64 transform;
    mm_mat4_f64 second_transform;
    // The transform the renderer drew the vehicle with last; set at its first draw.
    mm_mat4_f64 drawn_transform;
    uint8_t drawn_before = 0;
    float heaviest_body_mass = 0.0f;
    uint32_t heaviest_body_index = 0;
    float balanced_mass = 0.0f;
    bool is_static = false;
    bool spawn_static = false;
    bool no_sleep = false;
    uint32_t data_version = current_data_version;
    bool load_failed = false;
    uint32_t source_size = 0;
    mm_queue<vehicle_author> authors;
    mm_vec3 editor_placement_offset{};
    mm_vec3_s32 voxel_min{};
    mm_vec3_s32 voxel_max{};
    uint32_t render_setting = 2;
    mm_string name{"Error"};
    // Script-visible components by kind, in body order.
    mm_queue<vehicle_component_list_entry> seats;
    mm_queue<vehicle_component_list_entry> buttons;
    mm_queue<vehicle_component_list_entry> signs;
    mm_queue<vehicle_component_list_entry> indicators;
    mm_queue<vehicle_component_list_entry> tanks;
    mm_queue<vehicle_component_list_entry> batteries;
    mm_queue<vehicle_component_list_entry> steam_components;
    mm_queue<vehicle_component_list_entry> nuclear_components;
    mm_queue<vehicle_component_list_entry> weapons;
    mm_queue<vehicle_component_list_entry> rope_hooks;

private:
    void serialise_bodies(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* element,
                          uint32_t read_version);
    void clear_component_lists();
};
