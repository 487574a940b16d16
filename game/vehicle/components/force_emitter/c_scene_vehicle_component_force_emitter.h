#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/body/vehicle_body_records.h"

#include <cstdint>
#include <memory>

class c_audio_positional_manager;
class c_vehicle_compartment;
class mm_physics_ghost_object;
class mm_physics_scene_object_compound_shape;
struct mm_physics_constraint;

// What a blade touched in the last physics step.
struct force_emitter_blade_contact
{
    mm_vec3_f64 point;
    int32_t blade_index = 0;
    // The other object's user record and the object itself.
    void* other_user_data = nullptr;
    mm_physics_scene_object* other = nullptr;
    // The blade body's velocity at the point; zero without a blade body.
    mm_vec3 velocity{};
};

// A propeller or rotor that pushes the vehicle through water or air. Its spin comes from
// the torque network through its drive port; pitch commands come from its logic inputs.
// A definition with a blade mesh makes a bladed rotor: 2 to 8 blades that fold, break and
// come back one by one, each present blade adding thrust; otherwise it is one solid
// propeller.
class c_scene_vehicle_component_force_emitter : public c_scene_vehicle_component_extended_base
{
public:
    // Definition flags read here.
    static constexpr uint32_t flag_marine = 0x2;
    static constexpr uint32_t flag_single_input = 0x4;
    static constexpr uint32_t flag_no_blade_body = 0x80000;
    static constexpr uint32_t flag_adjustable_blades = 0x40000000;
    static constexpr uint32_t min_blade_count = 2;
    static constexpr uint32_t max_blade_count = 8;
    // Each repair hit on a rotor short of blades counts one; this many bring a blade back.
    static constexpr uint32_t repair_ticks_per_blade = 5;

    c_scene_vehicle_component_force_emitter();

    c_scene_vehicle_component_force_emitter* as_force_emitter() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_force_emitter; }

    // Also takes the definition's default blade pitch.
    void set_definition(const component_definition* new_definition) override;
    void bind_logic_nodes() override;
    void register_slots() override;
    // Spin and commands back to rest; the blade set stays.
    void reset_state() override;
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    bool has_properties() const override { return is_bladed(); }
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    bool can_interact(uint32_t player_id) const override;
    bool has_tooltip() const override { return true; }
    bool accepts_input_at(const mm_vec3& local_point) const override;
    // A press folds or unfolds a bladed rotor.
    void set_input_value(bool pressed, const mm_vec3& local_point) override;
    bool is_drawn_dynamically() const override { return true; }

    // The four sounds through the pool ("force_emitter", "low", "mid", "high"); leaving the
    // world stops them (the physics objects go with destroy_physics).
    void attach_runtime(c_audio_positional_manager* pool);
    void detach_runtime() override;

    bool has_attached_body_mass() const override { return true; }
    float get_attached_body_mass() const override { return attached_mass; }
    float get_attached_body_mass_scale() const override { return attached_mass_scale; }
    void register_with_body(component_phase_lists& lists) override;
    void bind_compartment(c_vehicle_hull_model& hull, uint32_t vehicle_id, uint32_t unique_id) override;

    // The tick (force_emitter_tick.cpp).
    void pre_update(mm_physics_scene& scene, mm_physics_scene_object* body_object, const mm_vec3& center_of_mass,
                    float island_mass, c_vehicle_world_sources* sources) override;
    void update(const vehicle_component_update_args& args) override;
    void post_update(const vehicle_component_post_update_args& args) override;

    // The blades' physics (force_emitter_blades.cpp): a sensor per blade position and, where
    // the definition allows, a rigid body of the present blades hinged to the hull.
    void create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                        const mm_vec3* center_of_mass) override;
    void destroy_physics(mm_physics_scene& scene) override;
    void apply_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                       const mm_vec3& center_of_mass) override;
    // Builds the blade body anew from the present blades, keeping the rotor's angle.
    void rebuild_blade_body(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                            const mm_vec3& center_of_mass);

    // Drawing (force_emitter_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_editor(const block_shape_meshes& shape_meshes, c_mesh_render_list& list, const mm_mat4_f64& world,
                     bool use_alternative, uint32_t color_1, uint32_t color_2, uint32_t color_3) override;
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override;

    // The definition has a blade mesh.
    bool is_bladed() const;
    // Present blades among the first `blade_count`.
    uint32_t get_blade_count_present() const;
    // The definition's maximum force, scaled by the present share of eight blades on a
    // bladed rotor.
    float get_max_force() const;
    // One repair hit: every fifth brings back the lowest missing blade and asks the next
    // tick to rebuild the blade body. Only an undamaged rotor short of blades is repaired.
    void repair_blade();

    // Where the emitter sits: its place relative to the body's centre of mass (body metres),
    // its rotation R as a matrix, the definition's mirror signs and their parity.
    mm_vec3 get_local_position(const mm_vec3& center_of_mass) const;
    mm_mat3 get_rotation_matrix() const;
    mm_vec3 get_flip_signs() const;
    float get_flip_parity() const;
    // The emitter's world frame: the body's rotation after R, at the emitter's world place.
    mm_mat4_f64 get_world_frame(const mm_physics_scene_object& body_object, const mm_vec3& center_of_mass) const;

    float prop_rot = 0.0f;
    float prev_prop_rot = 0.0f;
    float prop_vel = 0.0f;
    float render_rotation_vel = 0.0f;
    c_vehicle_logic_slot_input_f32 x_axis_value;
    c_vehicle_logic_slot_input_f32 y_axis_value;
    c_vehicle_logic_slot_input_f32 collective_value;
    c_vehicle_torque_slot torque_value;
    c_vehicle_torque_slot torque_value_2;
    mm_vec2 input_value{};
    float collective = 0.0f;
    uint32_t blade_count = 4;
    int32_t blade_pitch = 0;
    float axial_speed = 0.0f;
    bool folded = false;
    float blade_length = 0.5f;
    // The blade body's mass: always this value (the group's island bookkeeping reads it
    // before the blades are built, so it never starts at zero).
    float attached_mass = 10.0f;
    // The blade body's gravity, set by the group's island bookkeeping.
    float attached_mass_scale = 0.0f;
    physics_user_record blade_ghost_user_data;
    physics_user_record blade_body_user_data;
    // Host only.
    mm_physics_constraint* hinge = nullptr;
    mm_physics_scene_object_compound_shape* blade_body = nullptr;
    float hub_angle = 0.0f;
    uint32_t active_rotors = 0xFFFFFFFFu;
    mm_queue<mm_physics_ghost_object*> blade_ghosts;
    mm_queue<force_emitter_blade_contact> blade_contacts;
    mm_vec3 blade_centre{};
    bool rebuild_blades = false;
    uint32_t rotor_repair_ticks = 0;
    c_vehicle_compartment* compartment = nullptr;
    // The four loops, made the first time the runtime attaches a definition that has any of
    // them: an unbound loop does nothing, and a loaded block that never ran needs none. Kept
    // once made, so a loop's fades carry over a re-attach.
    struct looped_sounds
    {
        looped_sound_instance main;
        looped_sound_instance low;
        looped_sound_instance mid;
        looped_sound_instance high;
    };
    std::unique_ptr<looped_sounds> sounds;
    // Reverses the rotor's sense of spin.
    bool mirrored = false;
    // A zeroed value made at the first push, so that a rotor never run keeps none.
    mm_shared_data<mm_vec3> impulse_memory;
};
