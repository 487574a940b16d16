#pragma once

#include "game/render/materials/c_material_screen.h"

// The map screen's environment layer (terrain, sea, weather), drawn by its render mode. The
// map makes the program current and sets "mat_view_proj" itself.
class c_material_map_environment : public c_material_screen
{
public:
    mm_program_slot* vertexPosition_in = nullptr;
    mm_program_slot* vertexCoord0_in = nullptr;
    mm_program_slot* vertexColor_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* textureDiffuse = nullptr;
    mm_program_slot* render_mode = nullptr;
    mm_program_slot* time_factor = nullptr;
    mm_program_slot* season_factor = nullptr;
    mm_program_slot* daytime_factor = nullptr;
    mm_program_slot* sample_pos = nullptr;

    void init(mm_resource_manager& manager);
    // The texture on unit 0; the render mode reaches the program as an integer. Vertices of
    // 24 bytes (mm_vf_pos_uv_clr); every index.
    void draw(const mm_resource_geometry& geometry, const mm_resource_texture& texture, const mm_mat4& world,
              int32_t mode, float time, float season, float daytime, float sample_x, float sample_y) const;
};
