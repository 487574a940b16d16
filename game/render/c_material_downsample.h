#pragma once

#include "game/render/c_material_screen_pass.h"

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
        set_vec2(inv_resolution, 1.0f / float(source.width), 1.0f / float(source.height));
        c_material_screen_pass::apply(quad, source);
    }
};
