#pragma once

#include "game/render/materials/c_material_screen.h"

// Adds the light-volume target over the scene, a quad over the whole screen.
class c_material_light_spot_volume_composite : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_coord0_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* texture_color = nullptr;

    void init(mm_resource_manager& manager);
    void bind(const mm_camera& camera, const mm_resource_target& source);
    // The directional light's full-screen draw.
    void draw(const mm_drawable_geometry<mm_vf_pos_uv>& quad) const;
};
