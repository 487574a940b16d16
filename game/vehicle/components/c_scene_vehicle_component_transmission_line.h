#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"

// A shaft or pipe block: no ports or data of its own; the body joins the torque and fluid
// ports of other blocks through chains of these (build_transmission_networks).
class c_scene_vehicle_component_transmission_line : public c_scene_vehicle_component_dynamic_base
{
public:
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_transmission; }
    // A shaft never shows a tooltip, whatever the detail.
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override;
    // The shared editor-only mesh, at the block's cell in the body whose world is given.
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override;
};
