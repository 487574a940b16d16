#pragma once

#include "game/render/materials/c_material_screen.h"

// The vehicle editor's blocks: vertex colours with the three paint key colours replaced by
// the override colours, paler in the preview. The editor makes the program current and sets
// "mat_view_proj" itself.
class c_material_editor : public c_material_screen
{
public:
    mm_program_slot* vertexPosition_in = nullptr;
    mm_program_slot* vertexColor_in = nullptr;
    mm_program_slot* vertexNormal_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* override_color_1 = nullptr;
    mm_program_slot* override_color_2 = nullptr;
    mm_program_slot* override_color_3 = nullptr;
    mm_program_slot* is_preview = nullptr;

    void init(mm_resource_manager& manager);
    // mm_vf_pos_clr_normal vertices; a ranged draw.
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              uint32_t color_1, uint32_t color_2, uint32_t color_3, uint8_t preview) const;
};
