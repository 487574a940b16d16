#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/framework/fluids/fluid_volume.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_component_coupling.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include <cstdint>

class c_audio_positional_manager;
class mm_physics_scene;
class mm_physics_scene_object;
struct mm_physics_constraint;
struct vehicle_door_seal;

// A jointed block: its parent part sits in one body and its child part in another body of
// the same vehicle; the parent makes the hinge or slider between the two bodies and drives
// it from its ports.
class c_scene_vehicle_component_multibody : public c_scene_vehicle_component_extended_base
{
public:
    // Definition flags read here.
    static constexpr uint32_t flag_passive = 0x80;
    static constexpr uint32_t flag_hinge_limited = 0x100;
    static constexpr uint32_t flag_hinge_unlimited = 0x200;
    // The drive reads: 0x100 motorised, 0x200 velocity mode, 0x1000 two buttons, 0x10000 a
    // slider spring.
    static constexpr uint32_t flag_motorised = flag_hinge_limited;
    static constexpr uint32_t flag_velocity_mode = flag_hinge_unlimited;
    static constexpr uint32_t flag_two_button = 0x1000;
    static constexpr uint32_t flag_oil_rig = 0x4000;
    static constexpr uint32_t flag_spring = 0x10000;
    static constexpr uint32_t flag_hinge_from_zero = 0x20000;
    static constexpr float child_torque_limit = 1e6f;

    // The drive's gearing: force times G, speed over G (G from 1 to 32).
    enum e_gear_ratio : int32_t
    {
        ratio_1_1 = 0,
        ratio_1_2 = 1,
        ratio_1_4 = 2,
        ratio_1_8 = 3,
        ratio_1_16 = 4,
        ratio_1_32 = 5,
    };
    static constexpr uint32_t gear_ratio_count = 6;
    // A saved file without the key had this ratio; a new block starts at 1:4.
    static constexpr e_gear_ratio gear_ratio_when_absent = ratio_1_8;
    // G for the ratio; any value outside the table drives as 1:32.
    static float gear_multiplier(int32_t ratio);

    c_scene_vehicle_component_multibody();

    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_multibody; }
    // Driven joints and springs have rows; passive parts none.
    bool has_properties() const override;
    // Sliders draw their two moving meshes.
    bool is_drawn_dynamically() const override;
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }
    c_scene_vehicle_component_multibody* as_multibody() override { return this; }
    c_scene_vehicle_component_base* get_child_component() override { return child; }

    void bind_logic_nodes() override;
    void register_slots() override;
    void build_couplings() override;
    // The motion counters, both shared values and the held fluid back to rest.
    void reset_state() override;
    // Update and post-update.
    void register_with_body(component_phase_lists& lists) override;
    // The fluid passed on to the child part, or the pumpjack's well (multibody_tick.cpp).
    void update(const vehicle_component_update_args& args) override;
    // The joint's drive, readback, wake-up and sound (multibody_tick.cpp).
    void post_update(const vehicle_component_post_update_args& args) override;
    // Electric ("Electric not connected").
    void get_required_ports(component_required_ports& out) override;
    // "Speed", "Max Power" and "Gear Ratio" as the joint's modes call for (multibody_panel.cpp).
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    // Design: "max_force_scalar", "gear_ratio", "input_velocity"; state: the ports, the
    // rotation readback, "axis_value", "contained_volume".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // Slider meshes 0 and 1 tilted by the slide.
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    // The "multibody" sound effect through the pool.
    void attach_runtime(c_audio_positional_manager* pool);
    void detach_runtime() override;
    // With a child: lets torque pass through the joint.
    void link_child_torque();
    // The hinge or slider between the parent's and the child's body objects; the centres of
    // mass are those of the two bodies, in their body metres.
    void create_constraint(mm_physics_scene& scene, mm_physics_scene_object* parent_object,
                           mm_physics_scene_object* child_object, const mm_vec3& parent_center,
                           const mm_vec3& child_center);
    void destroy_constraint(mm_physics_scene& scene);

    // The child part on the other body (set by the vehicle), and on a child its parent.
    c_scene_vehicle_component_multibody* child = nullptr;
    c_scene_vehicle_component_multibody* parent = nullptr;
    mm_physics_constraint* constraint = nullptr;
    mm_physics_scene_object* joined_body_object = nullptr;
    uint32_t reserved_word = 0;
    // The oil rig's pumpjack coupling.
    c_vehicle_component_coupling coupling;
    c_vehicle_logic_slot_input_f32 input_1_axis;
    float axis_value = 0.0f;
    c_vehicle_logic_slot_input_bool input_bool_0;
    c_vehicle_logic_slot_input_bool input_bool_1;
    uint8_t tick_flags[2] = {};
    c_vehicle_logic_slot_output_f32 output_float_0;
    c_vehicle_fluid_slot fluid;
    c_vehicle_electric_slot electric;
    c_vehicle_torque_slot torque;
    float input_velocity = 1.0f;
    float tick_values[2] = {0.1f, 5.0f};
    float prev_rotation = 0.0f;
    float total_rotation = 0.0f;
    looped_sound_instance sound;
    // Set when the joint axis is mirrored.
    uint8_t reversed = 0;
    e_gear_ratio gear_ratio = ratio_1_4;
    float max_force_scalar = 1.0f;
    mm_shared_data<float> shared_values[2];
    fluid_volume contained_volume;
    // A turret part's record in its body's door seals.
    vehicle_door_seal* door_seal = nullptr;
    float tick_word_f32 = 0.0f;
    uint32_t tick_word_u32 = 0;
    // The pumpjack's slider position this tick and the last.
    float pump_position = 0.0f;
    float pump_prev_position = 0.0f;

protected:
    // The post-update sound step: loop while moving, its loudness by charge; audible record.
    void update_joint_sound(const vehicle_component_post_update_args& args, looped_sound_instance& instance,
                            bool moving, float volume, float pitch);
};
