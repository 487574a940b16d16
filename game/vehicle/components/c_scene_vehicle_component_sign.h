#pragma once

#include "engine/foundation/mm_color8.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/draw_editor_only_mesh.h"

// A sign with a text.
class c_scene_vehicle_component_sign : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_sign* as_sign() override { return this; }
    static constexpr uint32_t pixel_columns = 9;
    static constexpr uint32_t pixel_count = pixel_columns * pixel_columns;

    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_sign; }
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }

    // The sign face's 9 x 9 pixels, column u and row v at u + 9 v.
    mm_color8 pixels[pixel_count];
};
