#pragma once

#include "game/render/materials/c_material_screen_pass.h"

// Fast approximate antialiasing: softens jagged edges of the finished picture.
class c_material_fxaa : public c_material_screen_pass
{
public:
    mm_program_slot* inv_resolution = nullptr;

    void init(mm_resource_manager& manager)
    {
        create_screen_pass(manager, "fxaa");
        inv_resolution = program->add_uniform("inv_resolution");
    }
    // The source's texel size, then the shared draw.
    void apply(const mm_drawable_geometry<mm_vf_pos_uv>& quad, const mm_resource_target& source) const
    {
        apply_with_texel_size(inv_resolution, quad, source);
    }
};
