#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/mm_vec.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/c_vehicle_component_coupling.h"
#include "game/vehicle/framework/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/c_vehicle_port_slots.h"
#include "game/vehicle/framework/draw_editor_only_mesh.h"
#include "game/vehicle/components/torque/e_gear_ratio.h"
#include "game/vehicle/framework/fluid_volume.h"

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
    static constexpr uint32_t flag_hinge_limited = 0x100;
    static constexpr uint32_t flag_hinge_unlimited = 0x200;
    static constexpr uint32_t flag_oil_rig = 0x4000;
    static constexpr uint32_t flag_hinge_from_zero = 0x20000;
    static constexpr float child_torque_limit = 1e6f;

    c_scene_vehicle_component_multibody();

    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_multibody; }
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
    e_gear_ratio gear_ratio = gear_ratio_6_5;
    float max_force_scalar = 1.0f;
    mm_shared_data<float> shared_values[2];
    fluid_volume contained_volume;
    // A turret part's record in its body's door seals.
    vehicle_door_seal* door_seal = nullptr;
    float tick_word_f32 = 0.0f;
    uint32_t tick_word_u32 = 0;
};
