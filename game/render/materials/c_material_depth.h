#pragma once

#include "engine/render/mm_drawable_geometry.h"
#include "engine/templates/mm_vertex_formats.h"
#include "game/render/materials/c_material_depth_base.h"

// Meshes into a depth target (shadow maps, depth passes): positions of 28-byte vertices only.
class c_material_depth : public c_material_depth_base
{
public:
    mm_program_slot* vertexPosition_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;

    // full clear: the reduced program "depth_cheap", with the same names.
    void init(mm_resource_manager& manager, bool full);
    void bind(const mm_mat4& view_projection);
    // count 0: every index from `first`.
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world);

    // The pipeline's depth quad, for the far fill of the interiors.
    void draw_quad(const mm_drawable_geometry<mm_vf_pos_clr_normal>& quad, const mm_mat4& world);
};
