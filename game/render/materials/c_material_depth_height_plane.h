#pragma once

#include "engine/render/mm_camera.h"
#include "game/render/materials/c_material_depth_base.h"

// Depth of what lies below a height: fragments above "clip_height" are dropped. The height
// material (program "depth_height") has the same names in the same order and shares this
// bind and draw.
class c_material_depth_height_plane : public c_material_depth_base
{
public:
    mm_program_slot* vertexPosition_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* clip_height = nullptr;
    mm_program_slot* camera_pos = nullptr;
    mm_program_slot* mat_view_proj_frag = nullptr;

    void init(mm_resource_manager& manager);
    void bind(const mm_camera& camera, const mm_mat4& view_projection);
    // A null geometry sets the two uniforms and draws nothing: the plane alone clips what the
    // pass draws next.
    void draw(const mm_resource_geometry* geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              float height);

protected:
    void add_names();
};

class c_material_depth_height : public c_material_depth_height_plane
{
public:
    void init(mm_resource_manager& manager);
};
