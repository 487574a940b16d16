#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_lazy_block.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/body/network/c_body_network_state.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/components/wheel/wheel_wake.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include <cstdint>

class mm_physics_scene_object_sphere;
struct mm_physics_constraint;

// A suspension wheel: a tyre on a ray-cast spring and damper with a sphere of its own, or,
// for definitions with a track kind, a track wheel that its body ties to the others of its
// track loop. Bodies of the tick live in wheel_advanced/.
class c_scene_vehicle_component_wheel_advanced : public c_scene_vehicle_component_extended_base
{
public:
    enum e_tire_type : int32_t
    {
        tire_type_high_grip = 0,
        tire_type_all_round = 1,
        tire_type_high_speed = 2,
    };

    // Definition flag of wheels on a rigid mount: no spring, no damper, no linkage.
    static constexpr uint32_t flag_rigid_mount = 0x800000;

    c_scene_vehicle_component_wheel_advanced();

    c_scene_vehicle_component_wheel_advanced* as_wheel_advanced() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_wheel_advanced; }

    // Settings, ports and panel (wheel_advanced/wheel_advanced_settings.cpp).
    bool has_properties() const override { return true; }
    bool is_drawn_dynamically() const override { return true; }
    void bind_logic_nodes() override;
    void register_slots() override;
    // The axle, which the editor finds joined by where its end lies.
    void get_required_ports(component_required_ports& out) override;
    void reset_state() override;
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;
    void register_with_body(component_phase_lists& lists) override;

    // The sphere, the hinge and motion replication (wheel_advanced/wheel_advanced_physics.cpp).
    void create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                        const mm_vec3* center_of_mass) override;
    void destroy_physics(mm_physics_scene& scene) override;
    void move_attached_physics(mm_physics_scene& scene, const mm_mat4_f64& transform) override;
    bool collect_physics_states(vehicle_motion_head_list& heads) override;
    void apply_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                       const mm_vec3& center_of_mass) override;
    void restore_physics_state(mm_physics_scene& scene, uint32_t step) override;

    // The tick (wheel_advanced/wheel_advanced_tick.cpp).
    void update(const vehicle_component_update_args& args) override;
    void post_update(const vehicle_component_post_update_args& args) override;

    // Drawing (wheel_advanced/wheel_advanced_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_editor(const block_shape_meshes& shape_meshes, c_mesh_render_list& list, const mm_mat4_f64& world,
                     bool use_alternative, uint32_t color_1, uint32_t color_2, uint32_t color_3) override;
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override;
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;

    // Grip of the tread (a track wheel's by its linking) and the share of speed kept per tick.
    float get_tread_factor() const;
    float get_rolling_decay() const;
    // The tyre radius: the definition's radius grown by the size setting.
    float get_tire_radius() const;
    bool is_track_wheel() const;
    bool is_rigid_mount() const;
    // The tyre mesh drawn: the tread for tyres, 0 for track wheels and for treads out of range.
    uint32_t get_tread_mesh_index() const;
    // The component rotation as a matrix (component space to body space).
    mm_mat3 get_rotation_matrix() const;
    // The half turn about the flip axis when the definition mirrors the axle, else identity.
    mm_mat4_f64 get_flip() const;

    // Replicated transform of the sphere: the host's world transform, elsewhere the target
    // the sphere glides to.
    c_body_network_state motion;
    // The body's owner record with this wheel as its component: the sphere's owner.
    physics_user_record owner_record;
    mm_physics_scene_object_sphere* sphere = nullptr;
    // Host only.
    mm_physics_constraint* hinge = nullptr;
    c_vehicle_torque_slot input_torque;
    // Handbrake.
    c_vehicle_logic_slot_input_bool input_bool;
    // Brake amount 0..1.
    c_vehicle_logic_slot_input_f32 input_float;
    // Steering -1..1.
    c_vehicle_logic_slot_input_f32 input_float_2;
    bool is_on = false;
    // Spin angle in radians, wrapped into -pi..pi; track links follow it.
    float prev_rotation = 0.0f;
    // Revolutions per second; a track loop shares its signed mean among its wheels.
    float rotation_speed = 0.0f;
    float steering_rotation = 0.0f;
    // The wheel spins and drives the other way (a mirrored wheel).
    bool drive_flip = false;
    bool steer_flip = false;
    // The axle is not turned onto the body's y axis: only then does the wheel touch ground.
    bool axle_horizontal = false;
    // Where create_physics put the sphere, and the hinge's frames in the body and in the
    // sphere (host only); made by create_physics, identities until then.
    struct physics_frames
    {
        mm_mat4_f64 start;
        mm_mat4_f64 hinge_body;
        mm_mat4_f64 hinge_wheel;
    };
    mm_lazy_block<physics_frames> frames;
    // The skid sound.
    // Made at its first bind or play, so a block that never sounds keeps none.
    mm_lazy_block<looped_sound_instance> sound;
    float grip_factor = 1.0f;
    float stiffness_factor = 0.4f;
    float damping_factor = 0.11f;
    float wheel_size = 1.0f;
    // Track tension on track wheels.
    float tyre_pressure = 1.0f;
    mm_shared_data<c_vehicle_world_emitter> smoke_emitter;
    float prev_ground_distance = 0.0f;
    // How far the wheel centre hangs below its rest place.
    float suspension_drop = 0.0f;
    // Zones of the last suspension ray, for the overlay.
    mm_vec3_f64 spring_start;
    mm_vec3_f64 spring_end;
    mm_vec3_f64 bump_start;
    mm_vec3_f64 bump_end;
    float bump_compression = 0.0f;
    float spring_compression = 0.0f;
    mm_vec3_f64 ground_anchor_local;
    mm_vec3_f64 ground_anchor;
    mm_physics_scene_object* ground_object = nullptr;
    mm_vec3 tyre_force{};
    mm_vec3_f64 ground_point;
    // Set by the body when the wheel runs in a track loop.
    bool track_linked = false;
    e_tire_type tire_type = tire_type_all_round;
    // The last impulses the physics scene applied, zeroed values made at the first push so
    // that a wheel never driven keeps none.
    mm_shared_data<mm_vec3> friction_impulse_holder;
    mm_shared_data<mm_vec3> bump_impulse_holder;
    mm_shared_data<mm_vec3> spring_impulse_holder;
    // The brake, steering and drive the body was last woken for (host).
    wheel_wake_inputs wake_inputs;
};
