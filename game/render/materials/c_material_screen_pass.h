#pragma once

#include "game/render/materials/c_material_screen.h"

// A full-screen pass over one source: the bright pass of the bloom, the ambient
// occlusion's blur and the FXAA share the bind (the camera's view-projection, the source
// sampler on unit 0) and draw the quad with the source's colour on unit 0.
class c_material_screen_pass : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_coord0_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* texture_diffuse = nullptr;

    void bind(const mm_camera& camera);
    void apply(const mm_drawable_geometry<mm_vf_pos_uv>& quad, const mm_resource_target& source) const;

protected:
    // The program, its two attributes and its first two uniforms.
    void create_screen_pass(mm_resource_manager& manager, const char* name);
    // For the passes that sample around each texel: the source's texel size, then the draw.
    void apply_with_texel_size(const mm_program_slot* inv_resolution, const mm_drawable_geometry<mm_vf_pos_uv>& quad,
                               const mm_resource_target& source) const
    {
        set_vec2(inv_resolution, 1.0f / float(source.width), 1.0f / float(source.height));
        c_material_screen_pass::apply(quad, source);
    }
};
