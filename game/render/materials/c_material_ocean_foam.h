#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/mm_resource_target.h"
#include "game/render/materials/c_material_gbuffer.h"

// Foam streaks on the sea surface, into the g-buffer: soft white where the patch vertex's u
// (its foam amount) is high, from two scrolling noises; oil spills dark over them.
class c_material_ocean_foam : public c_material_gbuffer
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* vertex_uv_in = nullptr;
    mm_program_slot* mat_view = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_prev = nullptr;
    mm_program_slot* mat_view_proj_next = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* texture_noise0 = nullptr;
    mm_program_slot* texture_noise1 = nullptr;
    mm_program_slot* texture_depth = nullptr;
    mm_program_slot* texture_wave_height_scale = nullptr;
    mm_program_slot* world_to_texture_scale = nullptr;
    mm_program_slot* is_scale_height = nullptr;
    mm_program_slot* world_offset = nullptr;
    mm_program_slot* texture_oil_spill_a = nullptr;
    mm_program_slot* texture_oil_spill_b = nullptr;
    mm_program_slot* oil_spill_blend = nullptr;
    mm_program_slot* is_oil_spill = nullptr;
    mm_program_slot* noise_scroll_timer = nullptr;
    mm_program_slot* underwater_color = nullptr;
    mm_program_slot* camera_position = nullptr;
    mm_program_slot* wave_timer = nullptr;
    mm_program_slot* wave_origin = nullptr;
    mm_program_slot* wave_magnitude = nullptr;
    mm_program_slot* whirlpool_factor = nullptr;
    mm_resource_texture* noise0 = nullptr;
    mm_resource_texture* noise1 = nullptr;
    // Advanced by binds that ask for it; the noises scroll by frame_counter / 100.
    uint32_t frame_counter = 0;

    // Loads the two noise textures; the velocity variant is kept from the first init.
    void init(mm_resource_manager& manager, const c_persistent_data_graphics& settings);
    // sea_map: as the water's (full waves and unit 0 untouched without one); oil spills A and
    // B on units 1 and 2 only when both are given, else no oil is drawn and those samplers
    // keep what they had.
    void bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next,
              uint32_t depth, const mm_resource_texture* sea_map,
              const mm_resource_texture* oil_spill_a, const mm_resource_texture* oil_spill_b, float oil_blend,
              const mm_vec3& underwater, bool advance, float wave_timer_value, const mm_vec3& wave_origin_value,
              float wave_magnitude_value, float whirlpool_factor_value, const mm_vec3_f64& offset);
    // An ocean patch (mm_vf_pos_uv_normal): `count` indices from `first`, or all of them for
    // a count of 0.
    void draw(const mm_resource_geometry& geometry, const mm_mat4& world, uint32_t first = 0, uint32_t count = 0);
};
