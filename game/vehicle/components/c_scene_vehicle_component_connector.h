#pragma once

#include "engine/foundation/mm_vec.h"
#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "game/vehicle/group/coupling_force_record.h"

class mm_physics_scene;
class mm_physics_scene_object;
struct mm_physics_constraint;

// A coupling block that joins two vehicles.
class c_scene_vehicle_component_connector : public c_scene_vehicle_component_handle
{
public:
    c_scene_vehicle_component_connector* as_connector() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_connector; }

    // A slider track (connector_type 6): the first connector of its straight run, itself for
    // the head. On the head only: the travel either side of it along the run (metres), the
    // run's two ends (body metres from the centre of mass) and its length.
    c_scene_vehicle_component_connector* run_head = nullptr;
    float run_upper = 0.0f;
    float run_lower = 0.0f;
    mm_vec3 run_start{};
    mm_vec3 run_end{};
    float run_length = 0.0f;
    // The connector of another vehicle this one is coupled to, and the joint both hold.
    c_scene_vehicle_component_connector* partner = nullptr;
    mm_physics_constraint* joint = nullptr;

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
    // Definition flag: attraction stays off for the ball kinds.
    static constexpr uint32_t flag_no_attraction = 0x100000;

    // The attraction switch to on/off input 0.
    void bind_logic_nodes() override;
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // Attracts while the switch is on and the block is undamaged.
    void update(const vehicle_component_update_args& args) override;
    // The pairing pass's records are used up each tick.
    void post_update(const vehicle_component_post_update_args& args) override;

    int32_t kind() const;
    // Joins this free connector (the searching side) to `other` on another body: each
    // becomes the other's partner (a rail carriage's partner is the head of the rail) and,
    // on the host, the joint of the kind holds the two bodies: fixed for couplers, launchers
    // and hardpoints, snapped to quarter turns; a ball joint; a hinge; a slider along the
    // rail. Nothing happens when this connector is already coupled.
    void couple(mm_physics_scene& scene, mm_physics_scene_object* own_object, const mm_vec3& own_center,
                c_scene_vehicle_component_connector& other, mm_physics_scene_object* other_object,
                const mm_vec3& other_center);
    // Separates the pair (both sides) and drops the joint; the head of a rail also lets go
    // of every carriage on it.
    void decouple(mm_physics_scene& scene);

    // A carriage on this rail head and its slider.
    struct rail_carriage
    {
        c_scene_vehicle_component_connector* carriage = nullptr;
        mm_physics_constraint* slider = nullptr;
    };

    c_vehicle_logic_slot_input_bool input_on_off;
    // Attraction wanted this tick.
    uint8_t is_attracting = 0;
    // 1 on the side that performed the coupling.
    uint8_t is_initiator = 0;
    // Metres: how far the pairing pass looks, and how close a pair locks.
    float attraction_range = 10.0f;
    float lock_distance = 0.25f;
    // Ticks during which attraction stays off.
    int32_t release_countdown = 0;
    // The coupling point in the world, written by the pairing pass for a free, attracting
    // connector.
    mm_vec3_f64 world_position;
    // Filled by the pairing pass and used up every tick.
    mm_queue<coupling_force_record> attraction_targets;
    mm_queue<coupling_force_record> alignment_targets;
    // The joints of the ball and hinge kinds (`joint` holds the fixed one), and a
    // carriage's slider.
    mm_physics_constraint* ball_joint = nullptr;
    mm_physics_constraint* hinge_joint = nullptr;
    mm_physics_constraint* slider_joint = nullptr;
    // Rail head only: the carriages coupled to its rail.
    mm_queue<rail_carriage> rail_carriages;
};
