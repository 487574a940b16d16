#pragma once

#include "game/render/materials/c_material_glass_steps.h"

// Glass panes (mm_vf_pos_clr_normal): dark, a little reflective of the sky, drawn with
// premultiplied alpha over what lies behind.
class c_material_glass : public c_material_glass_steps
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* camera_position = nullptr;
    mm_program_slot* override_color = nullptr;
    mm_program_slot* sky_color_up = nullptr;
    mm_program_slot* sky_color_down = nullptr;
    mm_program_slot* fog_density = nullptr;
    mm_program_slot* rand_offset = nullptr;
    mm_program_slot* screen_size = nullptr;
    mm_program_slot* texture_water_depth = nullptr;
    mm_program_slot* is_underwater = nullptr;
    mm_program_slot* mat_view_proj_inverse = nullptr;

    void init(mm_resource_manager& manager);
    // screen_size from the platform's window; the water depth target's depth on unit 0.
    void bind(const mm_platform_base& platform, const mm_camera& camera, const mm_vec3& sky_up,
              const mm_vec3& sky_down, float fog, uint8_t underwater, const mm_resource_target& water_depth);
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              uint32_t color);

protected:
    // The clipped variant passes its plane's slot, registered after the others.
    void init_glass(mm_resource_manager& manager, mm_program_slot** clip_plane_slot);
};

// Glass cut by a section plane: the same program with CLIP_PLANE on.
class c_material_glass_clip : public c_material_glass
{
public:
    mm_program_slot* clip_plane = nullptr;

    void init(mm_resource_manager& manager);
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              uint32_t color, const c_clip_plane& plane);
};
