#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/c_editable_float.h"
#include "game/vehicle/components/radar/sensor_tracking.h"
#include "game/vehicle/components/radar/radar_target.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/display/component_named_tooltip.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"

struct vehicle_world;
class c_network_message_sink;

// The powered radar. Kinds 0 and 1 sweep a narrow pyramid about their mount and report
// the strongest physics objects and radar points in it; kind 2 finds beacons on the channel
// of its number input. Every kind reports up to 8 targets (composite output), a tracking
// signal (second composite output) and its sweep angle in turns.
class c_scene_vehicle_component_radar : public c_scene_vehicle_component_extended_base
{
public:
    enum e_radar_sweep_mode : int32_t
    {
        sweep_mode_static = 0,
        sweep_mode_clockwise = 1,
        sweep_mode_anticlockwise = 2,
        sweep_mode_sweep = 3,
    };
    // Kind 0 looks along its +Z and sweeps about Y; kind 1 looks along +Y and sweeps about
    // Z; kind 2 looks along +Y for beacons.
    static constexpr int32_t kind_beacon_locator = 2;
    static constexpr int32_t kind_up = 1;
    static constexpr uint32_t max_targets = 8;

    c_scene_vehicle_component_radar* as_radar() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_radar; }
    bool has_properties() const override { return true; }

    // Ports bound to the definition's nodes, then the range and scan interval
    // (radar_ports.cpp).
    void bind_logic_nodes() override;
    // Logic: on/off, number out, number in; the electric port; target out, tracking out.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // Electric ("Electric not connected"), then on/off ("Missing On/Off").
    void get_required_ports(component_required_ports& out) override;
    void reset_state() override;
    // Design (flag 1): the beam settings; state (flag 4): the sweep and the ports
    // (radar_serialise.cpp).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // The dynamic rows; "Infrared" for kind 2, the sweep and beam rows otherwise
    // (radar_panel.cpp).
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;

    // Kinds 0 and 1 tick here, kind 2 in the post-tick (radar_tick.cpp).
    void update(const vehicle_component_update_args& args) override;
    void post_update(const vehicle_component_post_update_args& args) override;

    // The name alone for a named block; otherwise nothing below detail 2, from there the
    // name and the port lines.
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override
    {
        component_named_tooltip(*this, out, point, detail);
    }

    bool is_drawn_dynamically() const override { return true; }
    // The antenna turned by the sweep (radar_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }
    // Targets, examined boxes, the beam and the pyramid's edges (radar_draw.cpp).
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;

    int32_t get_radar_kind() const;
    // "radar_range" × 0.02 × 0.02 / (fov y × fov x), and the ticks between scans it gives.
    void compute_range();
    // 1 with "infinite_batteries"; otherwise the port's supply with its EMP fade.
    float get_powered_factor() const;
    // The block's world frame: the body's transform, the block's rotation with the
    // definition's mirror signs, and its place (radar_detection.cpp).
    mm_mat4_f64 get_block_world(const mm_mat4_f64& body_world, const mm_vec3& body_center) const;
    // The beam's frame: block × sweep × pitch.
    mm_mat4_f64 get_beam_world(const mm_mat4_f64& block_world) const;
    // The five planes of the detection pyramid from the beam frame.
    void make_pyramid(const mm_mat4_f64& beam, mm_plane (&planes)[5]) const;

    // The scan of kinds 0 and 1 and the beacon pass of kind 2 (radar_detection.cpp,
    // radar_beacons.cpp); each replaces the targets and updates the tracking signal.
    void scan(const vehicle_world* world, mm_physics_scene* scene, c_network_message_sink* sink,
              const mm_mat4_f64& block_world, uint32_t vehicle_id);
    void find_beacons(const vehicle_world* world, mm_physics_scene* scene, const mm_mat4_f64& block_world);
    // No targets and a cleared tracking state.
    void clear_targets();
    // The kind's up, right and forward axes in world space.
    sensor_axes get_reference_axes(const mm_mat4_f64& block_world) const;
    // The accepted target at `position` with the strength it was found with.
    radar_target& accept_target(const mm_vec3_f64& origin, const mm_vec3_f64& position, float strength,
                                const mm_physics_scene_object* object, const sensor_axes& axes);

    c_vehicle_electric_slot input_electric;
    c_vehicle_logic_slot_input_bool input_on_off;
    c_vehicle_logic_slot_input_f32 input_float;
    c_vehicle_logic_slot_output_f32 output_float;
    c_vehicle_logic_slot_output_composite output_targets;
    c_vehicle_logic_slot_output_composite output_tracking;

    // Turns.
    float m_fov_x = 0.02f;
    float m_fov_y = 0.02f;
    float m_pitch_angle = 0.0f;
    c_editable_float m_sweep_limit;
    c_editable_float m_sweep_speed = c_editable_float::construct_from_value(1.0f);
    // Saved and loaded; nothing else reads it.
    float m_range_factor = 0.0f;
    e_radar_sweep_mode m_sweep_mode = sweep_mode_clockwise;
    uint32_t m_interval_counter = 0;
    int32_t scan_interval = 15;
    // Radians, unbounded; positive turns the beam toward the block's right.
    float m_sweep_angle = 0.0f;
    bool m_sweeping_clockwise = false;
    float effective_range = 0.0f;
    // This scan's targets, strongest first.
    mm_queue<radar_target> targets;
    sensor_tracking tracking;
    // The beacon class kind 2 finds.
    bool is_infrared = false;
    // For the developer overlay: the targets' positions and the boxes of the examined
    // physics objects.
    mm_queue<mm_vec3_f64> target_positions;
    mm_queue<mm_aabb_f64> target_bounds;

private:
    // Steps shared by both tick phases; `sweep` only for kinds 0 and 1.
    void tick(const vehicle_world* world, mm_physics_scene* scene, c_network_message_sink* sink,
              mm_physics_scene_object* body_object, const mm_vec3& center_of_mass, uint32_t vehicle_id);
    void write_outputs();
};
