#pragma once

#include "engine/render/mm_camera.h"
#include "engine/render/mm_resource_target.h"
#include "game/render/materials/c_material_depth_base.h"

// Depth of what lies below the water surface: fragments above the water camera's height map
// are dropped.
class c_material_depth_below_water : public c_material_depth_base
{
public:
    mm_program_slot* vertexPosition_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_frag = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_world_to_water_camera = nullptr;
    mm_program_slot* mat_world_to_water_camera_inverse = nullptr;
    mm_program_slot* texture_water_depth = nullptr;

    void init(mm_resource_manager& manager);
    // The water depth target's depth texture goes on unit 0.
    void bind(const mm_mat4& view_projection, const mm_camera& water_camera, const mm_resource_target& water_depth);
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world);
};
