#pragma once

#include "game/render/materials/c_material_screen_pass.h"

// Halves a picture for the next level of a chain: each output texel averages its source
// texels, which the program finds by the source's texel size.
class c_material_downsample : public c_material_screen_pass
{
public:
    mm_program_slot* inv_resolution = nullptr;

    void init(mm_resource_manager& manager)
    {
        create_screen_pass(manager, "downsample");
        inv_resolution = program->add_uniform("inv_resolution");
    }
    void apply(const mm_drawable_geometry<mm_vf_pos_uv>& quad, const mm_resource_target& source) const
    {
        apply_with_texel_size(inv_resolution, quad, source);
    }
};
