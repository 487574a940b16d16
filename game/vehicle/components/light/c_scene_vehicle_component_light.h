#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/render/c_resource_handle.h"
#include "engine/render/mm_camera.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include <cstdint>

// A fixed lamp: a point lamp shining all round or a spot lamp with a cone, optionally aimed
// by a composite signal (definition flag `flag_pivot`) and optionally infrared (the
// player's choice where the definition has `flag_infrared`). The tick switches it and
// draws its power; a damaged lamp flickers on its voxel's phase, a broken one stays dark.
// The renderer asks it every frame for its light's transform (update_light_transform) and
// reads what it keeps for the light: transforms, spot camera, cone, IES texture and shadow
// target. The light's colour is the block's additive colour.
class c_scene_vehicle_component_light : public c_scene_vehicle_component_extended_base
{
public:
    static constexpr uint32_t flag_pivot = 0x40000;
    static constexpr uint32_t flag_infrared = 0x8000000;
    static constexpr int32_t light_type_point = 0;
    static constexpr int32_t light_type_spot = 1;
    // Charge asked each tick while on, at full supply.
    static constexpr float electric_draw = 0.0001f;
    // Brightness of the meshes, and of the glowing part at full supply.
    static constexpr float draw_intensity = 5.0f;
    // Size of the shadow target, texels a side.
    static constexpr uint32_t shadow_target_size = 256;

    c_scene_vehicle_component_light* as_light() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_light; }
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }

    // The three ports on the definition's first on/off, composite and electric nodes, and
    // the flicker phase of the voxel.
    void bind_logic_nodes() override;
    // Logic: on/off, composite; electric: the electric port, owned by the lamp.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // Electric ("Electric not connected"), then on/off ("Missing On/Off").
    void get_required_ports(component_required_ports& out) override;
    // Only lamps that may be infrared have a panel.
    bool has_properties() const override;
    // The block's rows, then "Infrared" for lamps that may be infrared.
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    // Design (flag 1): "ir". State (flag 4): "input_value", "input_composite",
    // "input_electric", for a pivoting lamp "input_composite" once more and "pivot", then
    // "light_is_on" and "damage_counter".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // Off, aimed straight.
    void reset_state() override;
    // The compartment the definition's sample cell lies in.
    void bind_compartment(c_vehicle_hull_model& hull, uint32_t vehicle_id, uint32_t unique_id) override;
    // Spot lamps: the spot camera's planes, the cone, the IES texture and the shadow target.
    void create_render_resources(c_resource_manager_deferred& resources, uint32_t quality) override;
    void destroy_render_resources(c_resource_manager_deferred& resources) override;

    // On state, flicker and power (light_tick.cpp).
    void update(const vehicle_component_update_args& args) override;
    bool has_tooltip() const override { return true; }
    bool is_drawn_dynamically() const override { return true; }
    bool is_detail_part() const override { return true; }
    bool has_cable() const override { return light_is_on; }
    // The plain meshes in the paint, the glass and, while lit and powered, the glowing part
    // in the light's colour; an infrared lamp glows only into a night-vision list
    // (light_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    // A spot lamp's origin as a disc and its beam as a 1 m line, with its stored aim.
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;
    // The world box the light reaches from its last transform (light_transform.cpp).
    void get_extra_bounds(mm_aabb_f64& out) const override;

    // Keeps the last transform as the previous one and works out the light's world
    // transform from the body's world transform; a pivoting lamp takes its aim from the
    // composite input first (light_transform.cpp).
    virtual void update_light_transform(const mm_mat4_f64& body_world);

    // The supply level of the electric port (1 with infinite batteries).
    float get_supply_level() const;
    // The light's frame in the body without its roll correction: the lamp's origin in the
    // block, turned by the block and mirror, aimed along "light_forward" and by `aim`.
    mm_mat4_f64 get_light_frame(const mm_vec2& aim) const;

    c_vehicle_logic_slot_input_bool input_value;
    c_vehicle_logic_slot_input_composite input_composite;
    c_vehicle_electric_slot input_electric;
    // The on state the last tick decided.
    bool light_is_on = false;
    bool ir = false;
    // A pivoting lamp's aim: x yaws, y pitches, each -1 to 1 (45 degrees either way).
    mm_vec2 pivot{};
    mm_mat4_f64 world_transform;
    mm_mat4_f64 previous_world_transform;
    // The spot lamp's view, which the renderer draws its shadow with.
    mm_camera_perspective spot_camera;
    // Scales the unit cone to the spot's reach.
    mm_mat4 cone_scale;
    c_resource_handle ies_texture;
    c_resource_handle shadow_target;
    uint32_t damage_counter = 0;
    // 0 to 29, from the voxel position; not saved.
    uint32_t flicker_phase = 0;
    // 1 + the index of the lamp's compartment, 0 when it is in none.
    int32_t compartment_index = 0;

protected:
    // Steps shared with the dynamic lamp: the on state from the input and the flicker;
    // whether the lamp may draw power this tick (not in a dark flicker tick, not broken).
    bool update_on_state();
    // Draws the lamp's power while it is on.
    void draw_power();
    // The lamp's three lists under `world` (which the definition mirrors).
    void draw_lists(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
                    const vehicle_component_draw_args& args);
};
