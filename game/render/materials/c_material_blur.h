#pragma once

#include "game/render/materials/c_material_screen.h"

// One direction of the separable Gaussian blur; the depth-aware variant keeps edges between
// near and far apart by the depth target. The blur pass sets the uniforms itself.
class c_material_blur : public c_material_screen
{
public:
    mm_program_slot* vertexPosition_in = nullptr;
    mm_program_slot* vertexCoord0_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* texture_color = nullptr;
    // Only when depth-aware.
    mm_program_slot* texture_depth = nullptr;
    mm_program_slot* blur_radius = nullptr;
    mm_program_slot* blur_size = nullptr;
    uint8_t depth_aware = 0;

    void init(mm_resource_manager& manager, bool horizontal, bool is_depth_aware);
    // The program with the full-screen camera, the radius and the size of one texel of the
    // source (the pass steps along its own direction); the source reads unit 0, the depth 1.
    void bind(const mm_camera& camera, float radius, float texel_width, float texel_height);
    // The source on unit 0 and, only when depth-aware, the depth target's colour on unit 1.
    void apply(const mm_drawable_geometry<mm_vf_pos_uv>& quad, const mm_resource_target& source,
               const mm_resource_target* depth) const;
};
