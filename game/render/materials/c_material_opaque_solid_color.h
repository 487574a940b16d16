#pragma once

#include "game/render/materials/c_material_screen.h"

// Meshes in one solid colour for the editors, shown only between two distances from the
// camera; the alpha can be forced to full.
class c_material_opaque_solid_color : public c_material_screen
{
public:
    mm_program_slot* vertexPosition_in = nullptr;
    mm_program_slot* color_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* object_color = nullptr;
    mm_program_slot* camera_position = nullptr;
    mm_program_slot* min_frag_dist = nullptr;
    mm_program_slot* max_frag_dist = nullptr;
    mm_program_slot* is_full_alpha_override = nullptr;

    void init(mm_resource_manager& manager);
    // The flag reaches the program inverted: set, the program receives 0.
    void bind(float minimum_distance, const mm_camera& camera, uint8_t full_alpha, float maximum_distance);
    // Position at 0 and a colour of four bytes at 12 of 28-byte vertices; every index.
    void draw(const mm_resource_geometry& geometry, const mm_mat4& world, float r, float g, float b, float a) const;
};
