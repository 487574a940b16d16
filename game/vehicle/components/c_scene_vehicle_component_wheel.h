/*
 * Reports the wheel's component type and hands its editor-only drawing to the shared helper,
 * passing the render list and world matrix on unchanged.
 */
#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/draw_editor_only_mesh.h"

// A wheel.
class c_scene_vehicle_component_wheel : public c_scene_vehicle_component_extended_base
{
public:
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_wheel; }
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }
};
