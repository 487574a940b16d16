#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/text/mm_string.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/body/physics/vehicle_contact_records.h"

struct lua_State;
class c_vehicle_logic_slot;
class mm_physics_scene;
class mm_physics_scene_object;
struct mm_vec3;
class c_vehicle_fluid_slot;
class c_vehicle_torque_slot;
class c_vehicle_electric_slot;
class c_vehicle_rope_slot;
class c_vehicle_sail_slot;
class c_vehicle_component_coupling;
class component_phase_lists;
class c_resource_manager_deferred;
class c_audio_sound_bank;
class c_audio_manager;
class c_audio_positional_manager;
class c_mesh_render_list;
class c_vehicle_hull_model;
class mm_file_system;
class mm_physics_scene;
class mm_physics_scene_object;
struct mm_ray;
struct mm_mat4_f64;
struct vehicle_motion_head_list;
class c_vehicle_world_sources;
struct vehicle_component_update_args;
struct vehicle_component_post_update_args;
struct vehicle_component_draw_args;

// A block that does more than sit in the hull: it may have ports, couplings, a tick and a
// name of the player's choosing. Every operation here does nothing (or answers "none")
// until a block overrides it.
class c_scene_vehicle_component_dynamic_base : public c_scene_vehicle_component_base
{
public:
    // Definitions with this flag let the player name the block.
    static constexpr uint32_t flag_nameable = 0x2000;

    c_scene_vehicle_component_dynamic_base* as_dynamic() override { return this; }

    // Nameable blocks have a panel (for the name at least).
    bool has_properties() const override;
    // Set for a nameable block with a name.
    bool has_custom_name() const override;
    // A heading with the definition's name (the player's name is the row below it), then
    // for a nameable block the "Display Name" row. Blocks add their rows after these.
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    // The player's name when there is one, else the definition's.
    void get_display_name(mm_string& out) const override;
    // The base keys, then "custom_name" with the design data.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;

    // Physics and rendering of blocks with parts of their own; nothing here.
    // One smoothing step of a separately replicated part toward its network transform.
    virtual void restore_physics_state(mm_physics_scene& scene, uint32_t step) { (void)scene, (void)step; }
    // `quality` is the vehicle's render setting (0 lowest).
    virtual void create_render_resources(c_resource_manager_deferred& resources, uint32_t quality)
    {
        (void)resources, (void)quality;
    }
    virtual void destroy_render_resources(c_resource_manager_deferred& resources) { (void)resources; }
    // Looks the block's sounds up in the bank (loading those it lacks), as the body does its own.
    virtual void assign_sounds(c_audio_sound_bank& bank, mm_file_system& files) { (void)bank, (void)files; }
    // Joins a jointed block's child body to its parent.
    virtual void create_constraint(mm_physics_scene& scene, mm_physics_scene_object* parent,
                                   mm_physics_scene_object* child, const mm_vec3& parent_center_of_mass,
                                   const mm_vec3& child_center_of_mass)
    {
        (void)scene, (void)parent, (void)child, (void)parent_center_of_mass, (void)child_center_of_mass;
    }
    virtual void destroy_constraint(mm_physics_scene& scene) { (void)scene; }
    // After every physics step, for blocks in the body's apply-physics list.
    virtual void apply_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                               const mm_vec3& center_of_mass)
    {
        (void)scene, (void)body_object, (void)center_of_mass;
    }
    // Finds the compartments the block's cells lie in (the hull holds the cell lookup and
    // the compartment list).
    virtual void bind_compartment(c_vehicle_hull_model& hull, uint32_t vehicle_id, uint32_t unique_id)
    {
        (void)hull, (void)vehicle_id, (void)unique_id;
    }
    // A block with a separately replicated rigid body appends its motion head and answers true.
    virtual bool collect_physics_states(vehicle_motion_head_list& heads)
    {
        (void)heads;
        return false;
    }
    virtual void move_attached_physics(mm_physics_scene& scene, const mm_mat4_f64& transform)
    {
        (void)scene, (void)transform;
    }

    // The secondary part of a jointed block; null for every other block.
    virtual c_scene_vehicle_component_base* get_child_component() { return nullptr; }
    // A block carrying another body's mass (jointed parts) reports it here.
    virtual bool has_attached_body_mass() const { return false; }
    virtual float get_attached_body_mass() const { return 0.0f; }
    virtual float get_attached_body_mass_scale() const { return 0.0f; }
    // The vehicle's mass balancing hands back the balanced mass and its scale.
    virtual void set_attached_body_mass(float mass, float scale) { (void)mass, (void)scale; }
    // Appends the block to the body's lists of the tick phases it takes part in.
    virtual void register_with_body(component_phase_lists& lists) { (void)lists; }

    // The tick phases, for blocks in the body's matching phase lists.
    virtual void pre_update(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                            const mm_vec3& center_of_mass, float island_mass, c_vehicle_world_sources* sources)
    {
        (void)scene, (void)body_object, (void)center_of_mass, (void)island_mass, (void)sources;
    }
    virtual void update(const vehicle_component_update_args& args) { (void)args; }
    virtual void post_update(const vehicle_component_post_update_args& args) { (void)args; }
    virtual void update_render_resources(c_resource_manager_deferred& resources) { (void)resources; }

    // The ports by kind; callers pass indices below the count.
    virtual uint32_t get_logic_slot_count() const { return 0; }
    virtual c_vehicle_logic_slot* get_logic_slot(uint32_t) { return nullptr; }
    virtual uint32_t get_fluid_slot_count() const { return 0; }
    virtual c_vehicle_fluid_slot* get_fluid_slot(uint32_t) { return nullptr; }
    virtual uint32_t get_torque_slot_count() const { return 0; }
    virtual c_vehicle_torque_slot* get_torque_slot(uint32_t) { return nullptr; }
    virtual uint32_t get_electric_slot_count() const { return 0; }
    virtual c_vehicle_electric_slot* get_electric_slot(uint32_t) { return nullptr; }
    virtual uint32_t get_rope_slot_count() const { return 0; }
    virtual c_vehicle_rope_slot* get_rope_slot(uint32_t) { return nullptr; }
    virtual uint32_t get_sail_slot_count() const { return 0; }
    virtual c_vehicle_sail_slot* get_sail_slot(uint32_t) { return nullptr; }

    // Empties the port lists and lists the block's ports again.
    virtual void register_slots() {}
    // The block's own state back to how a new vehicle starts.
    virtual void reset_state() {}
    // Every port's value and connections back to their defaults.
    virtual void reset_slots() {}
    virtual void apply_initial_state() {}
    // Unlinks the ports from the networks before they are rebuilt.
    virtual void detach_slot_networks() {}
    // One tick off the electromagnetic pulse of each electric port.
    virtual void count_down_emp() {}
    // Ticks of electromagnetic pulse added to each electric port.
    virtual void add_emp(uint32_t ticks) { (void)ticks; }
    // Builds the block's coupling points from its definition.
    virtual void build_couplings() {}
    // The block's own physics objects beside its body's rigid body (whose centre of mass
    // the pointer gives, in body metres); most blocks have none.
    virtual void create_physics(mm_physics_scene&, mm_physics_scene_object*, const mm_vec3*) {}
    virtual void destroy_physics(mm_physics_scene&) {}
    virtual uint32_t get_coupling_count() const { return 0; }
    // Null when the index is not below the count.
    virtual c_vehicle_component_coupling* get_coupling(uint32_t) { return nullptr; }

    // Whether a player may use the block now.
    virtual bool can_interact(uint32_t player_id) const
    {
        (void)player_id;
        return false;
    }
    virtual bool has_tooltip() const { return false; }
    // The live port lines of the hover tooltip; none here.
    virtual void get_slot_tooltip(mm_string& out) const;
    // The name of the part under the point; above detail 1 the port lines follow it.
    virtual void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const;

    // The block enters the world: it keeps the audio manager for its sounds.
    virtual void attach_runtime(c_audio_manager& audio) { (void)audio; }
    // Blocks whose sounds play at their place in the world take the positional pool.
    virtual void attach_runtime(c_audio_positional_manager* pool) { (void)pool; }
    virtual void detach_runtime() {}
    // Player input at a point of the block (block-local metres): whether it takes any
    // there, a press or its release, and the on state it shows there. A release of the
    // player's use calls clear_input.
    virtual bool accepts_input_at(const mm_vec3& local_point) const
    {
        (void)local_point;
        return false;
    }
    virtual void set_input_value(bool pressed, const mm_vec3& local_point)
    {
        (void)pressed, (void)local_point;
    }
    virtual void clear_input() {}
    virtual bool get_input_value(const mm_vec3& local_point) const
    {
        (void)local_point;
        return false;
    }
    virtual bool is_drawn_dynamically() const { return false; }
    virtual bool is_detail_part() const { return false; }
    // A constant answer of the block kind; lamps answer whether they are on. Nothing reads it yet.
    virtual bool has_cable() const { return false; }
    // Blocks drawn apart from the chunk meshes: world and previous-frame world matrices of
    // the block, the body's no-water-effects flag and what the caller passes through.
    virtual void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
                      bool no_water_effects, const vehicle_component_draw_args& args)
    {
        (void)list, (void)world, (void)previous_world, (void)no_water_effects, (void)args;
    }
    // What only the editor shows of the block.
    virtual void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world)
    {
        (void)list, (void)world;
    }
    // Whether the ray hits a moving part of the block.
    virtual bool pick_moving_part(const mm_ray& ray) const
    {
        (void)ray;
        return false;
    }
    // Bounds the block reaches outside its voxels; an all-zero box here.
    virtual void get_extra_bounds(mm_aabb_f64& out) const;

    // A new table on the script stack with "name" (the display name) and "pos" ("x", "y",
    // "z": the voxel position); returns its absolute stack index for blocks to add to.
    virtual int32_t push_script_data(lua_State* state) const;

    // The name the player gave the block.
    mm_string custom_name;

    // What the block touched this tick, read by the container when the block sits in its
    // body's impact-group list, or in a push or strike list; none by default.
    virtual const vehicle_impact_group* get_impact_group() const { return nullptr; }
    virtual const vehicle_value_contact_list* get_value_contacts() const { return nullptr; }
};
