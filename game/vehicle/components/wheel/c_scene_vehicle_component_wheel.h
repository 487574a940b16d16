#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/physics/mm_physics_ghost_object.h"
#include "engine/templates/mm_lazy_block.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/components/wheel/wheel_wake.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"

#include <cstdint>

class mm_physics_scene_object_sphere;
struct mm_physics_constraint;

// The simple wheel: a sphere hinged to the body that the torque network drives through the
// hinge motor, that an on/off input and a number input brake and a second number input
// steers, and whose tyre grips what it touches through a spring on the sliding velocity.
class c_scene_vehicle_component_wheel : public c_scene_vehicle_component_extended_base
{
public:
    // What the tyre touches: one entry per touched object, kept from tick to tick while the
    // object stays in contact. `object` is a key only: it is read through this tick's
    // overlaps, never through an entry.
    struct contact
    {
        mm_physics_scene_object* object = nullptr;
        mm_vec3_f64 point;
        mm_vec3 normal{};
        mm_vec3 body_point{};
        mm_vec3 object_point{};
        mm_vec3 force{};
        mm_vec3 anchor_local{};
        mm_vec3_f64 anchor;
        bool held = false;
        mm_vec3 slide{};
    };

    // Definition flag: the body calls create_physics.
    static constexpr uint32_t flag_physics = 0x1;
    // The squared sliding speed above which the tyre skids (sound and smoke).
    static constexpr float skid_threshold = 15.0f;
    static constexpr uint32_t effect_tyre_smoke = 6;
    // Impulses on the sphere and the body, per unit of the connected mass.
    static constexpr float impulse_limit = 100.0f;

    c_scene_vehicle_component_wheel();
    // Stops the skid sound and closes the smoke.
    ~c_scene_vehicle_component_wheel() override;

    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_wheel; }
    bool has_properties() const override { return true; }
    bool has_tooltip() const override { return true; }
    bool is_drawn_dynamically() const override { return true; }

    // Ports and their nodes, and the drive and steering flips from the mirror bits.
    void bind_logic_nodes() override;
    // Logic: handbrake, brake, steering; torque: the axle.
    void register_slots() override;
    // The axle, which the editor finds joined by where its end lies.
    void get_required_ports(component_required_ports& out) override;
    void reset_state() override;
    // "grip_factor" (design); the ports, "is_on", "steering_rotation", "prev_rotation",
    // "rotation_speed" (state); "body", the sphere's motion, while the sphere exists.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // The dynamic rows, then "Grip" from 1 to 100 %.
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    // The mount is baked into the body; the tyre is drawn by `draw`.
    void write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement, bool use_alternative) override;

    // The skid loop ("wheel") through the positional pool.
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;

    // The wheel's sphere takes part in the mass balancing as a body of its own: its raw mass
    // is the definition's, and the balance hands back its mass and gravity.
    bool has_attached_body_mass() const override { return true; }
    float get_attached_body_mass() const override;
    float get_attached_body_mass_scale() const override { return gravity; }
    void set_attached_body_mass(float new_mass, float scale) override;
    void register_with_body(component_phase_lists& lists) override;

    // The physics (wheel/wheel_physics.cpp).
    void create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                        const mm_vec3* center_of_mass) override;
    void destroy_physics(mm_physics_scene& scene) override;
    void move_attached_physics(mm_physics_scene& scene, const mm_mat4_f64& transform) override;

    // Steering, the tyre contacts, skid sound and smoke (wheel/wheel_tick.cpp).
    void update(const vehicle_component_update_args& args) override;
    // Brake and drive through the hinge motor (wheel/wheel_drive.cpp).
    void post_update(const vehicle_component_post_update_args& args) override;

    // The tyre at the wheel centre, turned as the sphere is (wheel/wheel_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override;

    // The component's rotation as a float matrix (component axes to body axes).
    mm_mat3 get_rotation_matrix() const;
    // The definition's "revision" 1 picks the stronger tyre and drive constants.
    bool is_revision_1() const;
    // Steps of the tick, public for the tests.
    void update_steering();
    // Matches this tick's overlaps to the contact entries and computes their forces; the
    // largest squared slide of the tick (0 without contacts). Impulses only on the host.
    float update_contacts(const vehicle_component_update_args& args);

    float mass = 0.0f;
    float gravity = 0.0f;
    mm_physics_scene_object_sphere* sphere = nullptr;
    mm_physics_constraint* hinge = nullptr;
    mm_physics_ghost_object* contact_sensor = nullptr;
    c_vehicle_torque_slot input_torque;
    c_vehicle_logic_slot_input_bool input_bool;
    c_vehicle_logic_slot_input_f32 input_float;
    c_vehicle_logic_slot_input_f32 input_float_2;
    bool is_on = false;
    float prev_rotation = 0.0f;
    float rotation_speed = 0.0f;
    float steering_rotation = 0.0f;
    bool drive_flip = false;
    bool steer_flip = false;
    // The hinge's frames in the body and in the sphere; made by create_physics, identities
    // until then.
    struct hinge_frame_pair
    {
        mm_mat4_f64 body;
        mm_mat4_f64 wheel;
    };
    mm_lazy_block<hinge_frame_pair> hinge_frames;
    mm_queue<contact> contacts;
    mm_queue<mm_physics_ghost_contact> overlaps;
    // Made at its first bind or play, so a block that never sounds keeps none.
    mm_lazy_block<looped_sound_instance> sound;
    float grip_factor = 1.0f;
    mm_shared_data<c_vehicle_world_emitter> smoke_emitter;
    // A zeroed value made at the first push, so that a wheel never driven keeps none.
    mm_shared_data<mm_vec3> last_body_impulse;
    // The brake, steering and drive the body was last woken for.
    wheel_wake_inputs wake_inputs;

    // Where the skid value came from this tick, for the smoke: the contact's normal, the
    // tyre's velocity there and the overlap's position.
    mm_vec3 skid_normal{};
    mm_vec3 skid_velocity{};
    mm_vec3_f64 skid_position;
};
