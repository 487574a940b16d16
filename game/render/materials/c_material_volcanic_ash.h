#pragma once

#include "game/render/materials/c_material_screen.h"

// A volcano's ash column, written into the g-buffer: a billowing grey plume shaped by the
// ground's height map and noise, rising to the volcano's height.
class c_material_volcanic_ash : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* texture_heightmap = nullptr;
    mm_program_slot* texture_noise = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* anim = nullptr;
    mm_program_slot* heightmap_min = nullptr;
    mm_program_slot* heightmap_max = nullptr;
    mm_program_slot* volcano_height = nullptr;
    mm_program_slot* eruption_radius = nullptr;

    void init(mm_resource_manager& manager);
    void bind(const mm_camera& camera);
    // The height map on unit 0 and the noise on unit 1 while drawing mm_vf_pos_clr_normal
    // vertices; both units are empty afterwards.
    void draw(const mm_resource_texture& noise, const mm_resource_texture& heightmap, const mm_resource_geometry& geometry,
              uint32_t first, uint32_t count, const mm_mat4& world, float animation, const mm_vec3& height_min,
              const mm_vec3& height_max, float height, float radius) const;
};
