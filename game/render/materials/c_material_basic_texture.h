#pragma once

#include "engine/render/mm_camera.h"
#include "engine/render/mm_material.h"

// Textured quads of the 3D view (mm_vf_pos_uv_clr), drawn with the engine's textured draw
// (draw_geometry), whose names and their order this program shares.
class c_material_basic_texture : public mm_material_basic_texture
{
public:
    void init(mm_resource_manager& manager);
    // "mat_view_proj" from the camera; the quads' textures go on unit 0.
    void bind(const mm_camera& camera);
};
