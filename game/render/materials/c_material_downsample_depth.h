#pragma once

#include "game/render/materials/c_material_screen.h"

// The first level of the depth pyramid: the scene's depth as view distances.
class c_material_downsample_depth : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_coord0_in = nullptr;
    mm_program_slot* mat_proj = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* texture_diffuse = nullptr;
    mm_program_slot* previous_mip_level = nullptr;
    mm_program_slot* is_ray_distance = nullptr;

    void init(mm_resource_manager& manager);
    // With `ray_distance` the distances read from a depth buffer run along each pixel's ray
    // rather than the view's axis.
    void bind(const mm_camera& fullscreen_camera, const mm_camera& render_camera, bool ray_distance = false);
    // From the g-buffer's depth texture ("previous_mip_level" -1: read a depth buffer).
    void apply(const mm_drawable_geometry<mm_vf_pos_uv>& quad, const mm_resource_target_multiple& gbuffer) const;
    // The same from the depth texture of a single target.
    void apply_from_target(const mm_drawable_geometry<mm_vf_pos_uv>& quad, const mm_resource_target& target) const;

private:
    void apply_depth(const mm_drawable_geometry<mm_vf_pos_uv>& quad, uint32_t depth_texture) const;
};
