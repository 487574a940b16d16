#pragma once

#include "engine/render/mm_camera.h"
#include "engine/render/mm_material.h"

// The editors' gizmo handles (mm_vf_pos_clr_normal, position and normal read) in one colour,
// shaded by how they face the camera. Each gizmo owner keeps its own.
class c_material_selection_widget : public mm_material
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* normal_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* camera_position = nullptr;
    mm_program_slot* color = nullptr;

    void init(mm_resource_manager& manager);
    void bind(const mm_camera& camera, uint32_t packed_color);
    // All of the geometry's indices.
    void draw(const mm_resource_geometry& geometry, const mm_mat4& world);
};
