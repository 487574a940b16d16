#pragma once

#include "game/render/materials/c_material_screen.h"

// The g-buffer's debug views over the whole screen: index 0 depth, 1 normals and light
// factor, 2 colour, 3 ambient occlusion, 4 velocity, 5 water depth; 6 the stencil view's
// tint colour.
class c_material_debug : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_coord0_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* gdepth = nullptr;
    mm_program_slot* gnormal = nullptr;
    mm_program_slot* gcolor = nullptr;
    mm_program_slot* texture_ssao = nullptr;
    mm_program_slot* texture_velocity = nullptr;
    mm_program_slot* texture_water_depth = nullptr;
    mm_program_slot* color_override = nullptr;
    mm_program_slot* texture_index = nullptr;

    void init(mm_resource_manager& manager);
    void bind(const mm_camera& camera, uint8_t view_index);
    void apply(const mm_drawable_geometry<mm_vf_pos_uv>& quad, const mm_resource_target_multiple& gbuffer,
               const mm_resource_target& ssao, const mm_resource_target& water_depth, float r, float g,
               float b) const;
};
