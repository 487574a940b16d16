#pragma once

#include "engine/render/mm_camera.h"
#include "game/render/materials/c_material_blended.h"

// Glow added over the lit scene (lamp lenses, indicator lights): the vertex colour times the
// additive factor, or the override colour when asked.
class c_material_additive : public c_material_blended
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* is_override_color = nullptr;
    mm_program_slot* override_color = nullptr;
    mm_program_slot* additive_factor = nullptr;

    void init(mm_resource_manager& manager);
    void bind(const mm_camera& camera);
    // Vertices mm_vf_pos_clr_normal (the normal not read).
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              uint8_t override_on, uint32_t color, float factor);
};
