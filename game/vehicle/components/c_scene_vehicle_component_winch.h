#pragma once

#include "game/vehicle/components/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/framework/draw_editor_only_mesh.h"

// A jointed block whose hook hangs on a rope it pays out and reels in.
class c_scene_vehicle_component_winch : public c_scene_vehicle_component_multibody
{
public:
    c_scene_vehicle_component_winch* as_winch() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_winch; }
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }
};
