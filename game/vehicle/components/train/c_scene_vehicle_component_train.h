#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/framework/ports/component_coupling_records.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"

#include <cstdint>

struct train_group;
struct mm_physics_constraint;
class mm_physics_scene_object;
class c_audio_sound_bank;
class c_audio_positional_manager;
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"

// A rail bogie: turns its wheels with the vehicle's speed along the rail, trades speed
// with a torque network, brakes, and adds its traction to the body's lead bogie, whose
// track joint motor drives the vehicle. The two end bogies of a body carry a box of their
// own hinged to the body (on the host). Slipping wheels squeal and throw sparks.
class c_scene_vehicle_component_train : public c_scene_vehicle_component_extended_base
{
public:
    // Definition flag: the body calls create_physics.
    static constexpr uint32_t flag_physics = 0x1;
    // Slip (revolutions per second) above which the wheels squeal, spark and report.
    static constexpr float slip_threshold = 3.0f;

    c_scene_vehicle_component_train();
    // Stops the squeal and lets the sparks go.
    ~c_scene_vehicle_component_train() override;

    c_scene_vehicle_component_train* as_train() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_train; }
    bool is_drawn_dynamically() const override { return true; }
    // One coupling per definition entry: the "train" couplings between bogies.
    void build_couplings() override { build_coupling_records(definition, coupling_records, couplings); }

    // Torque, brake and the slip output (train/train_ports.cpp).
    void bind_logic_nodes() override;
    void register_slots() override;
    void reset_state() override;
    // "input_torque", "input_float", "output_bool", "rotation_speed" (state); "body", the
    // box's motion, on the host while the box exists.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void assign_sounds(c_audio_sound_bank& bank, mm_file_system& files) override;
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;
    void register_with_body(component_phase_lists& lists) override;

    // The end bogies' box and pivot hinge, on the host (train/train_physics.cpp).
    void create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                        const mm_vec3* center_of_mass) override;
    void destroy_physics(mm_physics_scene& scene) override;
    void move_attached_physics(mm_physics_scene& scene, const mm_mat4_f64& transform) override;

    // Wheels, torque, traction, brake hold, squeal and sparks (train/train_tick.cpp).
    void pre_update(mm_physics_scene& scene, mm_physics_scene_object* body_object, const mm_vec3& center_of_mass,
                    float island_mass, c_vehicle_world_sources* sources) override;
    void update(const vehicle_component_update_args& args) override;
    void post_update(const vehicle_component_post_update_args& args) override;

    // Wheel sets and coupling rods (train/train_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }

    // Whether the lead is tied to a rail: its track joint on the host, the host's word elsewhere.
    bool lead_on_rail() const;
    // The bogie's world position: its voxel centre through the body transform.
    static mm_vec3_f64 voxel_world_point(const c_scene_vehicle_component_train& bogie,
                                         const mm_physics_scene_object& body_object, const mm_vec3& center_of_mass);
    // The wheel contact points in component space, for the axle layout (none for another).
    uint32_t get_wheel_points(mm_vec3 out[6]) const;

    mm_queue_owned<c_vehicle_component_coupling> coupling_records;
    // The body's bogie furthest forward (greatest voxel z); set on every bogie.
    c_scene_vehicle_component_train* lead = nullptr;
    // The wheel set of the bogies coupled to this one; the body's wheel phases own it.
    struct train_group* train_group = nullptr;
    // Set on the front and rear bogies, which carry the physics of the set.
    uint8_t has_physics = 0;
    // The bogie's own rigid body and its pivot joint to the vehicle body; both come with the
    // bogie's physics.
    mm_physics_scene_object* box = nullptr;
    mm_physics_constraint* hinge = nullptr;
    // The joint that keeps the bogie on its track segment; the host alone makes it, and the
    // bogie is on the track exactly while it exists.
    mm_physics_constraint* slider = nullptr;
    // The rail nodes of the segment the bogie runs on, from current toward next.
    uint32_t rail_node_current = 0;
    uint32_t rail_node_next = 0;
    // Ticks a derailed bogie waits before it may take a track again.
    uint32_t rail_cooldown = 0;
    // The start and direction of the segment last joined, and (on peers that do not host)
    // the attach state the host last sent.
    mm_vec3_f64 rail_point;
    mm_vec3 rail_direction{};
    uint8_t rail_attached = 0;
    // The bogie's forward axis in the world, kept with its rigid body (`box`).
    mm_vec3 forward_axis{0.0f, 0.0f, 1.0f};

    c_vehicle_torque_slot input_torque;
    // Brake, 0 to 1.
    c_vehicle_logic_slot_input_f32 input_float;
    // On while the wheels slip by more than three revolutions a second.
    c_vehicle_logic_slot_output_bool output_bool;
    // Wheel speed, revolutions per second.
    float rotation_speed = 0.0f;
    // Lead only: the summed traction weight and weighted wheel surface speed of the tick.
    float drive_weight = 0.0f;
    float drive_speed = 0.0f;
    // The world point the brake holds the bogie to.
    mm_vec3_f64 brake_anchor;
    // Radians, growing without wrapping.
    float wheel_angle = 0.0f;
    // The sparks, made while the wheels slip.
    mm_shared_data<c_vehicle_world_streak_list> sparks;
    c_audio_positional_sound_handle brake_sound;
    c_audio_sound_bank* sound_bank = nullptr;
    c_audio_positional_manager* audio = nullptr;
};
