#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

class c_vehicle_compartment;

// A control surface (rudders, fins, wings): an electric actuator turns the surface towards
// its number input, and the surface pushes on its body against the flow of water and of
// air through it, along its normal.
class c_scene_vehicle_component_rudder : public c_scene_vehicle_component_extended_base
{
public:
    // Definition flag: the extra lift of air flowing along the hinge axis.
    static constexpr uint32_t flag_airflow = 0x8000;
    // The actuator moves this share of the distance to its target per unit of charge.
    static constexpr float actuator_step = 0.099999994f;
    // Water and air impulses, per unit of the connected mass.
    static constexpr float impulse_limit = 5.0f;

    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_rudder; }
    bool has_tooltip() const override { return true; }
    bool is_drawn_dynamically() const override { return true; }

    // The ports, and whether the input is inverted by the mirror bits across the hinge axis.
    void bind_logic_nodes() override;
    // Logic: the angle; electric: the actuator's power.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // Electric ("Electric not connected"), then the angle ("Missing Input").
    void get_required_ports(component_required_ports& out) override;
    // State only: the ports, "rotation" (the deflection), "input_rotation".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // The actuator at rest, the surface at the middle of its range.
    void reset_state() override;
    // The compartment holding the definition's sample cell: inside one it pushes nothing.
    void bind_compartment(c_vehicle_hull_model& hull, uint32_t vehicle_id, uint32_t unique_id) override;
    // The actuator, then the water and the air forces (rudder/rudder_tick.cpp).
    void update(const vehicle_component_update_args& args) override;
    // The moving part at its pivot, turned by the deflection (rudder/rudder_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override;
    // The fixed part is baked into the body.
    void write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement, bool use_alternative) override;

    // The deflection about the hinge axis as a matrix (component axes, rotated).
    mm_mat3 get_deflection_matrix() const;
    // Moves the actuator one tick towards the input, drawing its charge.
    void update_actuator();

    // This tick's impulse (water and air), world axes.
    mm_vec3 force_total{};
    // Where the last water impulse acted.
    mm_vec3_f64 force_point;
    bool invert_input = false;
    // Null outside every compartment.
    c_vehicle_compartment* compartment = nullptr;
    c_vehicle_logic_slot_input_f32 input_value;
    c_vehicle_electric_slot input_electric;
    // The actuator's position, -1 to 1.
    float input_rotation = 0.0f;
    // The deflection in radians (the base class keeps the placement as `rotation`).
    float surface_rotation = 0.0f;
    // This tick's world normal of the surface.
    mm_vec3 normal{};
};
