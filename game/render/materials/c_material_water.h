#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_resource_target.h"
#include "engine/render/mm_material.h"

class c_persistent_data_graphics;

// The sea's surface, drawn over the lit scene: the scene seen through the water and fading
// with depth, the sky's reflection (and, with the setting, the scene's), the sun's glint.
class c_material_water : public mm_material
{
public:
    // Bit 4 of the graphics settings' flags: screen-space reflections on the water.
    static constexpr uint32_t graphics_flag_reflection = 16;

    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* mat_view = nullptr;
    mm_program_slot* mat_proj_to_pixel = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* texture_wave_height_scale = nullptr;
    mm_program_slot* world_to_texture_scale = nullptr;
    mm_program_slot* is_scale_height = nullptr;
    mm_program_slot* world_offset = nullptr;
    mm_program_slot* sky_color_horizon = nullptr;
    mm_program_slot* sky_color_zenith = nullptr;
    mm_program_slot* underwater_color = nullptr;
    mm_program_slot* texture_color = nullptr;
    mm_program_slot* texture_depth = nullptr;
    mm_program_slot* screen_size = nullptr;
    mm_program_slot* fog_density = nullptr;
    mm_program_slot* ash_density = nullptr;
    mm_program_slot* ash_color = nullptr;
    mm_program_slot* rand_offset = nullptr;
    mm_program_slot* is_underwater = nullptr;
    mm_program_slot* camera_position = nullptr;
    mm_program_slot* light_direction = nullptr;
    mm_program_slot* light_intensity_global = nullptr;
    mm_program_slot* light_color = nullptr;
    mm_program_slot* wave_timer = nullptr;
    mm_program_slot* wave_origin = nullptr;
    mm_program_slot* wave_magnitude = nullptr;
    mm_program_slot* whirlpool_factor = nullptr;
    // Fixed at init from the settings.
    uint8_t reflection = 0;
    // Built with the view from below the surface and the ash; without, the program draws only
    // the views that clear_air_variant_draws_alike names.
    uint8_t underwater_ash = 1;

    void init(mm_resource_manager& manager, const c_persistent_data_graphics& settings,
              bool with_underwater_ash = true);
    // scene_color: the lit scene (colour on unit 1); scene_depth: the texture of its depth as
    // a colour, such as the depth pyramid's (unit 2); sea_map: the ocean's sea-map texture on
    // unit 0, or null (unit 0 untouched).
    void bind(const mm_camera& camera, const mm_camera& sun_camera, const mm_resource_target& scene_color,
              uint32_t scene_depth, const mm_resource_texture* sea_map, const mm_vec3& horizon,
              const mm_vec3& zenith, const mm_vec3& underwater, float fog, float ash, const mm_vec3& ash_rgb,
              float light_intensity, const mm_vec3& light_rgb, uint8_t underwater_on, float wave_timer_value,
              const mm_vec3& wave_origin_value, float wave_magnitude_value, float whirlpool_factor_value,
              const mm_vec3_f64& offset);
    // An ocean patch (mm_vf_pos_uv_normal): `count` indices from `first`, or all of them for
    // a count of 0.
    void draw(const mm_resource_geometry& geometry, const mm_mat4& world, uint32_t first = 0, uint32_t count = 0);
};
