#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_lazy_block.h"
#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/group/coupling/coupling_force_record.h"

class mm_physics_scene;
class mm_physics_scene_object;
struct mm_physics_constraint;

// A coupling block that pulls a matching connector of another vehicle towards it, locks onto
// it with the joint of its kind and, while coupled, carries signals, video, shaft torque,
// fluid and power across.
class c_scene_vehicle_component_connector : public c_scene_vehicle_component_handle
{
public:
    c_scene_vehicle_component_connector* as_connector() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_connector; }
    bool has_tooltip() const override { return true; }
    bool is_drawn_dynamically() const override { return true; }
    bool is_detail_part() const override { return true; }

    // The kinds of "connector_type".
    static constexpr int32_t kind_fixed = 0;
    static constexpr int32_t kind_ball = 1;
    static constexpr int32_t kind_hinge = 2;
    static constexpr int32_t kind_ball_fluid = 3;
    static constexpr int32_t kind_ball_powered = 4;
    static constexpr int32_t kind_rail_carriage = 5;
    static constexpr int32_t kind_rail = 6;
    static constexpr int32_t kind_launcher = 7;
    static constexpr int32_t kind_hardpoint = 8;
    // Definition flag of the automatic coupler: it holds until its switch goes on, and the
    // pairing pass pulls nothing toward it.
    static constexpr uint32_t flag_no_attraction = 0x100000;

    // "ordinance_type" of a hardpoint; 0 is unset.
    static constexpr int32_t ordinance_utility = 1;
    static constexpr int32_t ordinance_cannon = 12;
    // The hardpoint's ordnance names, by value from 1.
    static const char* const ordinance_labels[12];

    // Ticks an automatic coupler stays released after its switch goes off.
    static constexpr int32_t release_ticks = 120;
    // The attraction's reach (m²), and the alignment pull's share of it.
    static constexpr double pull_reach = 1.0;
    static constexpr float alignment_share = 0.15f;
    // Charge taken per listed target and tick, times the electric factor.
    static constexpr float pull_draw = 0.1f;
    // The carriage's motor force on the rail.
    static constexpr float carriage_motor_force = 10000.0f;
    // A shaft across a coupling is held as one.
    static constexpr float torque_link_factor = 1000000.0f;

    // The ports from the definition's nodes (connector/connector_ports.cpp).
    void bind_logic_nodes() override;
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // Electric ("Electric not connected"), then the switch ("Missing On/Off").
    void get_required_ports(component_required_ports& out) override;
    // Only a hardpoint has a panel: its ordnance kind.
    bool has_properties() const override;
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void reset_state() override;
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;

    // The switch, the launch, the automatic coupler, the carriage's motor, the signals to
    // the partner and the initiator's fluid (connector/connector_tick.cpp).
    void update(const vehicle_component_update_args& args) override;
    // The magnetic pull toward the pairing pass's targets; the lists are used up.
    void post_update(const vehicle_component_post_update_args& args) override;

    // The glowing face while it attracts (connector/connector_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;

    int32_t kind() const;
    bool is_automatic() const;
    // 1 with "infinite_batteries", else the electric port's supply fraction.
    float electric_factor() const;

    // Joins this free connector (the searching side) to `other` on another body: each
    // becomes the other's partner (a rail carriage's partner is the head of the rail), the
    // ports of the kind are linked on every peer and, on the host, the joint of the kind
    // holds the two bodies: fixed for couplers, launchers and hardpoints, snapped to quarter
    // turns; a ball joint; a hinge; a slider along the rail. Nothing happens when this
    // connector is already coupled.
    void couple(mm_physics_scene& scene, mm_physics_scene_object* own_object, const mm_vec3& own_center,
                c_scene_vehicle_component_connector& other, mm_physics_scene_object* other_object,
                const mm_vec3& other_center);
    // Separates the pair (both sides): the received values cleared, the links and the joint
    // dropped; the head of a rail also lets go of every carriage on it.
    void decouple(mm_physics_scene& scene);

    // A carriage on this rail head and its slider.
    struct rail_carriage
    {
        c_scene_vehicle_component_connector* carriage = nullptr;
        mm_physics_constraint* slider = nullptr;
    };

    // Attraction switch.
    c_vehicle_logic_slot_input_bool input_on_off;
    // Sent across; the launch command of a launcher, the hold of a carriage.
    c_vehicle_logic_slot_input_bool input_bool;
    // Coupled (a hardpoint: launch requested).
    c_vehicle_logic_slot_output_bool output_bool;
    // The partner's `input_bool`.
    c_vehicle_logic_slot_output_bool output_bool2;
    c_vehicle_logic_slot_input_f32 input_float;
    // The partner's `input_float` (from a hardpoint: its ordnance kind).
    c_vehicle_logic_slot_output_f32 output_float;
    c_vehicle_logic_slot_input_composite input_composite;
    c_vehicle_logic_slot_output_composite output_composite;
    c_vehicle_logic_slot_input_video input_video;
    c_vehicle_logic_slot_output_video output_video;
    c_vehicle_torque_slot torque;
    c_vehicle_fluid_slot fluid;
    c_vehicle_electric_slot electric;
    // The connector of another vehicle this one is coupled to; a carriage's is the rail head.
    c_scene_vehicle_component_connector* partner = nullptr;
    // The joint of the coupling, shared by both sides (host only).
    mm_physics_constraint* ball_joint = nullptr;
    mm_physics_constraint* fixed_joint = nullptr;
    mm_physics_constraint* hinge_joint = nullptr;
    // 1 on the side that performed the coupling.
    uint8_t is_initiator = 0;
    // Attraction wanted this tick.
    uint8_t is_attracting = 0;
    // Metres: how far the pairing pass looks, and how close a pair locks.
    float attraction_range = 10.0f;
    float lock_distance = 0.25f;
    // Ticks during which attraction stays off.
    int32_t release_countdown = 0;
    // The coupling point in the world, written by the pairing pass.
    mm_vec3_f64 world_position;
    // Rail head only: the carriages coupled to its rail.
    mm_queue<rail_carriage> rail_carriages;
    // Carriage only: its slider along the rail.
    mm_physics_constraint* slider_joint = nullptr;
    // A rail segment (connector_type 6): the first connector of its straight run, itself for
    // the head. On the head only: the run's two ends (body metres from the centre of mass),
    // the travel either side of it along the run (metres) and its length.
    c_scene_vehicle_component_connector* rail_head = nullptr;
    mm_vec3 rail_start{};
    mm_vec3 rail_end{};
    float rail_upper = 0.0f;
    float rail_lower = 0.0f;
    float rail_length = 0.0f;
    // Carriage: the place held on the rail.
    float slider_target_pos = 0.0f;
    // Filled by the pairing pass and used up every tick.
    mm_queue<coupling_force_record> attraction_targets;
    mm_queue<coupling_force_record> alignment_targets;
    // The magnet point in the world, refreshed every post_update.
    mm_vec3_f64 magnet_position;
    // The definition's sound effect "connector": played only in the world, so made at its
    // first use there (the runtime's attach or a connection), and none in a loaded block.
    mm_lazy_block<looped_sound_instance> sound;
    // Hardpoint: the ordnance it carries.
    int32_t ordinance_type = 0;
    // Hardpoint: launch requested by the coupled launcher.
    uint8_t is_launch = 0;
    // Carriage: whether its slider's motor is driven now.
    uint8_t slider_motor_on = 0;
};
