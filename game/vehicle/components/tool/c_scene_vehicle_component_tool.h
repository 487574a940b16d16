#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/components/tool/c_world_tool_source.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include <cstdint>

// A powered tool that works on the world along a short segment in front of it, from 0.25 m
// to 1 m out along its (mirrored) local y. Switched on and powered it draws charge and marks
// its record in the world's tool list active: every tick, or, for tool type 0, one tick in 61.
class c_scene_vehicle_component_tool : public c_scene_vehicle_component_extended_base
{
public:
    // Charge asked each tick while on.
    static constexpr float electric_draw = 0.5f;
    // Ticks a pulsed tool waits between pulses.
    static constexpr int32_t pulse_interval = 60;

    c_scene_vehicle_component_tool* as_tool() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_tool; }
    bool has_tooltip() const override { return true; }
    bool is_drawn_dynamically() const override { return true; }
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }

    // The switch, the number output and the power port to the definition's first nodes.
    void bind_logic_nodes() override;
    // Logic: the switch, then the number output; electric: the power port.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // Electric ("Electric not connected"), then the switch ("Missing On/Off").
    void get_required_ports(component_required_ports& out) override;
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override;
    // The extended base's keys; then, with the state, the three ports.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void update(const vehicle_component_update_args& args) override;
    // Mesh 0's opaque list at the block's matrices.
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    // The segment, green while active, else red.
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;

    c_vehicle_electric_slot input_electric;
    c_vehicle_logic_slot_input_bool input_on_off;
    // Never written, so it reads 0.
    c_vehicle_logic_slot_output_f32 input_float;
    // World ends of the working segment.
    mm_vec3_f64 tool_start;
    mm_vec3_f64 tool_end;
    // Ticks until the next pulse of a pulsed tool; kept while off.
    int32_t pulse_countdown = 0;
    // This tool's record, also held by the world's tool list; made on the first tick.
    mm_shared_data<c_world_tool_source> tool_source;
};
