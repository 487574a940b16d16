#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/draw_editor_only_mesh.h"

// Every simple logic and sensor block: one class, told apart by its definition.
class c_scene_vehicle_component_logic_gate : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_logic_gate* as_logic_gate() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_logic_gate; }
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }
};
