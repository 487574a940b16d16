#pragma once

#include "game/render/materials/c_material_screen.h"

// A tube light (a strip lamp) added to the lit scene: it lights as a capsule between its
// two end points, drawn over a box around it.
class c_material_light_tube : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_inverse = nullptr;
    mm_program_slot* gdepth = nullptr;
    mm_program_slot* gcolor = nullptr;
    mm_program_slot* gnormal = nullptr;
    mm_program_slot* light_point0 = nullptr;
    mm_program_slot* light_point1 = nullptr;
    mm_program_slot* light_range = nullptr;
    mm_program_slot* light_color = nullptr;
    mm_program_slot* camera_position = nullptr;

    void init(mm_resource_manager& manager);
    void bind(const mm_camera& camera, const mm_camera& render_camera, const mm_resource_target_multiple& gbuffer);
    // The end points as the record holds them, even when equal (a point drawn as a tube).
    void draw(const mm_resource_geometry& geometry, const mm_mat4& world, const mm_vec3& point0,
              const mm_vec3& point1, float range, const mm_vec3& color) const;
};
