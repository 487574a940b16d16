#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/physics/mm_physics_ghost_object.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"

#include <cstdint>

class mm_physics_scene_object_compound_shape;
struct mm_physics_constraint;

// A steerable ski: a runner of its own hinged to the body so that it pitches a little
// against a spring, turned about its upright axis by a number input, and gripping the
// ground sideways through a contact sphere around it.
class c_scene_vehicle_component_ski : public c_scene_vehicle_component_extended_base
{
public:
    // One touched object: where and how the runner meets it, and what the grip did there.
    struct contact
    {
        mm_physics_scene_object* object = nullptr;
        mm_vec3_f64 point;
        mm_vec3 normal{};
        mm_vec3 body_point{};
        mm_vec3 object_point{};
        mm_vec3 slide{};
        mm_vec3 impulse{};
        mm_vec3_f64 anchor;
        bool touched = false;
    };

    // Definition flag: the body calls create_physics.
    static constexpr uint32_t flag_physics = 0x1;
    // The runner's nominal mass before the vehicle's balance.
    static constexpr float runner_mass = 10.0f;

    c_scene_vehicle_component_ski();

    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_ski; }
    bool has_properties() const override { return true; }
    bool is_drawn_dynamically() const override { return true; }

    void bind_logic_nodes() override;
    void register_slots() override;
    void reset_state() override;
    // "spring_factor" (design); "input_float" (state); "body", the runner's motion, while
    // the runner exists.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // The dynamic rows, then "Spring Strength" from 0 to 100 %.
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    void register_with_body(component_phase_lists& lists) override;

    // The runner takes part in the mass balancing as a body of its own.
    bool has_attached_body_mass() const override { return true; }
    float get_attached_body_mass() const override { return runner_mass; }
    float get_attached_body_mass_scale() const override { return gravity; }
    void set_attached_body_mass(float new_mass, float scale) override;

    // Runner, contact sphere and sprung hinge (ski_physics.cpp).
    void create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                        const mm_vec3* center_of_mass) override;
    void destroy_physics(mm_physics_scene& scene) override;
    void move_attached_physics(mm_physics_scene& scene, const mm_mat4_f64& transform) override;

    // Steering and the sideways grip (ski_tick.cpp).
    void update(const vehicle_component_update_args& args) override;
    // The steering angle the input asks for; a damaged ski keeps its angle.
    void update_steering();
    // The side axis in the world: the block's x axis turned by the steering and the body.
    mm_vec3 get_side_axis(const mm_physics_scene_object& body_object) const;
    // Matches `overlaps` to the contact records and grips sideways; impulses on the host.
    void update_contacts(const vehicle_component_update_args& args, const mm_vec3& side);

    // Runner and mount (ski_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }

    float mass = runner_mass;
    float gravity = 0.0f;
    mm_physics_scene_object_compound_shape* runner = nullptr;
    mm_physics_constraint* hinge = nullptr;
    mm_physics_ghost_object* ghost = nullptr;
    mm_mat4_f64 frame_a;
    mm_mat4_f64 frame_b;
    mm_mat4_f64 previous_transform;
    mm_queue<contact> contacts;
    mm_queue<mm_physics_ghost_contact> overlaps;
    float steer = 0.0f;
    // Zeroed values made at their first use (steer_result, impulse_result), so that a ski
    // never run keeps none.
    mm_shared_data<float> steer_result;
    c_vehicle_logic_slot_input_f32 input_float;
    float spring_factor = 0.25f;
    mm_shared_data<mm_vec3> impulse_result;
};
