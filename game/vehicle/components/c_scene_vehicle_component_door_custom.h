#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/draw_editor_only_mesh.h"

struct vehicle_door_seal;

// A door whose leaf is built from the vehicle's own blocks.
class c_scene_vehicle_component_door_custom : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_door_custom* as_door_custom() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_door_custom; }
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }
    // The seal record of the frame loop this piece switches (not owned); null otherwise.
    vehicle_door_seal* door_seal = nullptr;
};
