#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/render/mm_resource_target.h"
#include "game/render/materials/c_material_gbuffer.h"

// Foam thrown up by waves and wakes (mm_vf_pos_uv_binormal), into the g-buffer: soft blobs
// with ragged edges, kept to the water surface of the water camera's height map.
class c_material_foam_particle : public c_material_gbuffer
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_uv_in = nullptr;
    mm_program_slot* vertex_binormal_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_prev = nullptr;
    mm_program_slot* mat_view_proj_next = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_world_to_water_camera = nullptr;
    mm_program_slot* mat_world_to_water_camera_inverse = nullptr;
    mm_program_slot* ocean_spacing_texels = nullptr;
    mm_program_slot* underwater_color = nullptr;
    mm_program_slot* texture_water_depth = nullptr;
    mm_program_slot* texture_noise0 = nullptr;
    mm_program_slot* texture_noise1 = nullptr;
    mm_program_slot* texture_falloff = nullptr;
    mm_program_slot* timer = nullptr;
    mm_program_slot* is_underwater = nullptr;
    mm_program_slot* is_undersurface = nullptr;
    mm_resource_texture* noise0 = nullptr;
    mm_resource_texture* noise1 = nullptr;
    mm_resource_texture* falloff = nullptr;
    // Advanced by binds that ask for it; the timer is frame_counter / 100.
    uint32_t frame_counter = 0;

    // Loads the two noises and the foam particle texture; the velocity variant is kept from
    // the first init.
    void init(mm_resource_manager& manager, const c_persistent_data_graphics& settings);
    // water_height: the water camera's height target, whose depth is read on unit 3.
    void bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next,
              const mm_camera& water_camera, const mm_resource_target& water_height, const mm_vec3& underwater,
              bool advance, uint8_t underwater_on, uint8_t undersurface_on);
    // count 0: every index from `first`.
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world);
};
