/*
 * Declares the lava material, which reads the vertex normal and takes ash, fog and time values
 * that the plain additive material does not. Init must fill the slots before bind and draw use
 * them.
 */
#pragma once

#include "engine/render/mm_camera.h"
#include "game/render/materials/c_material_blended.h"

// Lava surfaces: molten orange glowing under a slowly moving dark crust.
class c_material_additive_lava : public c_material_blended
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* additive_factor = nullptr;
    // Set from draw's seconds, so passing the same value again keeps the crust still.
    mm_program_slot* time = nullptr;
    // Ash and fog are sent with each draw, not with bind.
    mm_program_slot* ash_density = nullptr;
    mm_program_slot* fog_density = nullptr;

    void init(mm_resource_manager& manager);
    void bind(const mm_camera& camera);
    // seconds: moves the crust.
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world, float factor,
              float ash, float fog, float seconds);
};
