#pragma once

#include "game/render/materials/c_material_screen.h"

// An explosion's shock wave: a bright shell, brightest at its rim as seen from the camera.
class c_material_shockwave : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* camera_position = nullptr;
    mm_program_slot* intensity = nullptr;

    void init(mm_resource_manager& manager);
    void bind(const mm_camera& camera);
    // Position at 0 and normal at 16 of 28-byte vertices; every index.
    void draw(float strength, const mm_resource_geometry& geometry, const mm_mat4& world) const;
};
