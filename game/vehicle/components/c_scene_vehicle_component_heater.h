#pragma once

#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/components/c_scene_vehicle_component_powered_switch.h"
#include "game/vehicle/world/c_heat_volume.h"

#include <cstdint>

// An electric heater: switched on and powered it warms up over about 300 ticks (and cools
// over about 1200), and while warm it keeps a sphere of heat 10 m across its centre in the
// world, which the world's temperature reads. It glows orange as warm as it is. An
// intermittent heater flickers on its voxel's phase; a broken one stays off.
class c_scene_vehicle_component_heater : public c_scene_vehicle_component_powered_switch
{
public:
    // Charge asked each tick at full supply.
    static constexpr float electric_draw = 0.001f;
    // Heat gained at most, and lost at most, per tick.
    static constexpr float heat_rise = 0.0033333334f;
    static constexpr float heat_fall = 0.00083333335f;
    // Warmer than this the heater holds its heat volume.
    static constexpr float heat_volume_threshold = 0.01f;
    static constexpr float heat_volume_radius = 10.0f;

    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_heater; }
    // The ports, and the phase of the intermittent fault from the voxel position.
    void bind_logic_nodes() override;
    // The heater has state keys only: "input_on_off", "electric", "heat_factor",
    // "value_bool", "damage_counter".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // Bakes the main mesh in the three paint colours.
    void write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement, bool use_alternative) override;
    // Cold at once; a held volume goes at the next tick.
    void reset_state() override;
    void update(const vehicle_component_update_args& args) override;
    // The glowing list of mesh 0, orange, as bright as it is warm.
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    // The heat volume as a wire sphere.
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;

    uint32_t damage_counter = 0;
    // Not saved: bind_logic_nodes works it out again.
    uint32_t damage_seed = 0;
    // 0 cold to 1 fully warm.
    float heat_factor = 0.0f;
    // Held while warm; the world drops the volume when the last handle goes.
    mm_shared_data<c_heat_volume> heat_volume;
};
