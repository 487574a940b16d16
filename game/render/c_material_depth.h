#pragma once

#include "game/render/c_material_depth_base.h"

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
};
