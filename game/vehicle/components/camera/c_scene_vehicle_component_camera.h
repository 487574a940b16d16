#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/render/mm_camera.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

// A video camera. Its video output names the camera so that a monitor can show its view;
// depending on the definition it turns its head (to absolute angles or at a commanded
// speed), holds a stabilised direction, tracks the point its laser hit, tilts on a pivot,
// zooms, measures distance with a laser and, for long-range cameras, publishes laser hits
// as beacons. Ticks on the logic thread; the picture is rendered by the game's monitor
// drawing from `make_view`.
class c_scene_vehicle_component_camera : public c_scene_vehicle_component_extended_base
{
public:
    // Definition flags.
    static constexpr uint32_t flag_movable_head = 0x100;
    static constexpr uint32_t flag_pivot_head = 0x40000;
    static constexpr uint32_t flag_long_range = 0x8000000;

    // Charge per tick while powered, and on top of it in a tick the head moves.
    static constexpr float idle_demand = 0.0001f;
    static constexpr float move_demand = 0.001f;
    static constexpr float laser_range = 500.0f;
    static constexpr float long_laser_range = 4000.0f;
    static constexpr float view_near = 0.1f;
    static constexpr float view_far = 20100.0f;

    c_scene_vehicle_component_camera* as_camera() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_camera; }
    bool has_properties() const override;

    // The ports bound to the definition's nodes (camera_ports.cpp).
    void bind_logic_nodes() override;
    // Logic: video, ir, laser, stabilized, tracking, fov, rot_y, rot_x, wavelength,
    // composite_in, dist, composite_out; then the electric port.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // Electric, then the video output.
    void get_required_ports(component_required_ports& out) override;
    // Zoom, both head angles and the pivot back to 0.
    void reset_state() override;
    // Design (flag 1): "ir_laser". State (flag 4): the ports, "rot_x_internal",
    // "rot_y_internal", "pivot" (camera_serialise.cpp).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // The dynamic rows; a movable head adds the "Infrared" checkbox.
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;

    // One tick (camera_tick.cpp).
    void update(const vehicle_component_update_args& args) override;

    bool is_drawn_dynamically() const override { return true; }
    // The head, its gimbal, the laser's glow and beam (camera_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }

    // The view the monitor drawing renders (camera_view.cpp): at the lens, along the head's
    // view axis, with the zoom's field of view. The caller updates it with its aspect.
    mm_camera_perspective make_view(const mm_vec3& body_center, const mm_mat4_f64& body_world) const;

    // The head's frame: the block at `block_world`, its part origin, the head pivot and the
    // head's yaw and pitch; with `with_pivot` a pivot head's tilt too. The view axis is its +Y.
    mm_mat4_f64 get_head_frame(const mm_mat4_f64& block_world, bool with_pivot) const;
    // The pivot head's tilt (identity without the pivot flag).
    mm_mat4_f64 get_pivot_tilt() const;
    // The block's world matrix with the body's rigid body at `body_world`.
    mm_mat4_f64 get_block_world(const mm_vec3& body_center, const mm_mat4_f64& body_world) const;

    // The definition's flags, 0 without one.
    uint32_t get_definition_flags() const;
    // max(0, (300 − emp) / 300) × supply; 1 with "infinite_batteries".
    float get_powered_factor() const;

    c_vehicle_logic_slot_output_video output_video;
    c_vehicle_logic_slot_input_bool input_ir;
    c_vehicle_logic_slot_input_bool input_laser;
    c_vehicle_logic_slot_input_bool input_stabilized;
    c_vehicle_logic_slot_input_bool input_tracking;
    c_vehicle_logic_slot_input_f32 input_fov;
    c_vehicle_logic_slot_input_f32 input_rot_y;
    c_vehicle_logic_slot_input_f32 input_rot_x;
    c_vehicle_logic_slot_input_f32 input_wavelength;
    c_vehicle_logic_slot_input_composite input_composite;
    c_vehicle_logic_slot_output_f32 output_distance;
    c_vehicle_logic_slot_output_composite output_composite;
    c_vehicle_electric_slot electric_port;

    // Who the feed comes from, written when the vehicle enters the world, so that a
    // monitor can find the camera again: the vehicle, the body's unique id and the
    // camera's voxel.
    uint32_t feed_vehicle_id = 0;
    uint32_t feed_body_id = 0;
    mm_vec3_s32 feed_voxel;
    // Set once the identity is written: the signal is a camera feed.
    uint8_t feed_registered = 0;

    // The "ir" input, honoured by long-range cameras only.
    bool infrared_active = false;
    // Setting: the laser is infrared.
    bool ir_laser = false;
    // 0 to 1, from the "fov" input.
    float zoom = 0.0f;
    // The head's yaw and pitch, radians.
    float rot_y_internal = 0.0f;
    float rot_x_internal = 0.0f;
    // The pivot's tilt, each -1 to 1.
    mm_vec2 pivot{};
    bool laser_hit = false;
    bool stabilize_active = false;
    bool track_active = false;
    // Set by the monitor drawing while it renders this camera's own view.
    bool hidden_for_own_view = false;
    // World direction held while stabilising, world point held while tracking.
    mm_vec3_f64 stabilized_direction{};
    mm_vec3_f64 tracking_target{};
    mm_vec3_f64 hit_point{};
    mm_vec3_f64 previous_hit_point{};
    float laser_distance = 0.0f;
    // The tick's power ratio, which the video output carries as its level.
    float power_ratio = 0.0f;
};
