#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/render/materials/c_material_screen.h"
#include "game/render/shadows/c_shadow_atlas.h"
#include "game/render/shadows/c_shadow_cascade.h"

#include <cstdint>

class c_persistent_data_graphics;

// The sun's deferred pass over the whole screen: lights the g-buffer by the main light with
// the four shadow cascades, ambient occlusion and the hemisphere ambient, tints what lies
// below the water, fogs it, and paints the sky where no surface was drawn.
class c_material_light : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_coord0_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* gdepth = nullptr;
    mm_program_slot* gnormal = nullptr;
    mm_program_slot* gcolor = nullptr;
    mm_program_slot* texture_ssao = nullptr;
    mm_program_slot* texture_water_depth = nullptr;
    mm_program_slot* mat_view_proj_inverse = nullptr;
    mm_program_slot* far_distances = nullptr;
    mm_program_slot* mat_world_to_shadow[4] = {};
    mm_program_slot* texture_shadow_main_light0 = nullptr;
    mm_program_slot* camera_position = nullptr;
    mm_program_slot* camera_near = nullptr;
    mm_program_slot* camera_far = nullptr;
    mm_program_slot* light_direction = nullptr;
    mm_program_slot* light_color = nullptr;
    mm_program_slot* light_intensity_global = nullptr;
    mm_program_slot* sky_color_horizon = nullptr;
    mm_program_slot* sky_color_zenith = nullptr;
    mm_program_slot* ambient_color_low = nullptr;
    mm_program_slot* ambient_color_high = nullptr;
    mm_program_slot* fog_density = nullptr;
    mm_program_slot* rand_offset = nullptr;
    mm_program_slot* ash_density = nullptr;
    mm_program_slot* ash_color = nullptr;
    mm_program_slot* is_underwater = nullptr;
    mm_program_slot* underwater_color = nullptr;
    mm_program_slot* is_ssao_enabled = nullptr;
    mm_program_slot* camera_position_world = nullptr;
    mm_program_slot* graphics_offset = nullptr;
    // Built with ambient occlusion: the program reads "texture_ssao" and the bind fills it.
    uint8_t ssao = 0;
    // The shadow filter the program was built with; a later change of the setting needs a
    // rebuild to show.
    int32_t shadow_quality = 0;
    // Built with the underwater view and the ash; without, the program draws only the views
    // that clear_air_variant_draws_alike names.
    uint8_t underwater_ash = 1;

    void init(mm_resource_manager& manager, const c_persistent_data_graphics& settings,
              bool with_underwater_ash = true);
    void bind(const mm_camera& fullscreen_camera, const mm_camera& render_camera, const mm_camera& main_light_camera,
              const c_shadow_cascade (&cascades)[4], const c_shadow_atlas& atlas, const mm_vec3& sky_horizon,
              const mm_vec3& sky_zenith, uint32_t ambient_low, uint32_t ambient_high, const mm_vec3& color,
              float intensity_global, float fog, uint8_t underwater, const mm_vec3& underwater_tint, float ash,
              const mm_vec3& ash_tint, const mm_resource_target_multiple& gbuffer,
              const mm_resource_target* ssao_target, const mm_resource_target* water_depth,
              const mm_vec3& camera_world, uint8_t ssao_enabled, const mm_vec3_f64& origin);
    // The quad over the whole screen; the spot volumes' composite draws the same way.
    void draw_fullscreen(const mm_drawable_geometry<mm_vf_pos_uv>& quad) const;
};
