/*
 * Declares a glow material that takes a section plane with every draw, next to the override colour
 * and factor of the plain additive one. Init comes first, then bind for the camera, then the
 * draws.
 */
#pragma once

#include "engine/render/mm_camera.h"
#include "game/render/materials/c_material_blended.h"

// The additive glow cut by a section plane: the same program with CLIP_PLANE on.
class c_material_additive_clip : public c_material_blended
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* override_color = nullptr;
    mm_program_slot* additive_factor = nullptr;
    // The slot for the plane, which c_material_additive lacks.
    mm_program_slot* clip_plane = nullptr;
    mm_program_slot* is_override_color = nullptr;

    void init(mm_resource_manager& manager);
    void bind(const mm_camera& camera);
    // The plane is an argument of the draw and not of bind, so objects under one bind can be cut
    // differently.
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              uint8_t override_on, uint32_t color, float factor, const c_clip_plane& plane);
};
