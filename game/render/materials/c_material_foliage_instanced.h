#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/render/mm_resource_buffer.h"
#include "game/render/materials/c_material_gbuffer.h"

// Trees and foliage drawn instanced: one 64-byte world matrix per instance (relative to its
// cell's origin) read from an instance buffer through the block "instance_data". The wind
// instance sways in the wind; the still instance (foliage) does not.
class c_material_foliage_instanced : public c_material_gbuffer
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_prev = nullptr;
    mm_program_slot* mat_view_proj_next = nullptr;
    mm_program_slot* instance_offset_world = nullptr;
    mm_program_slot* override_color = nullptr;
    mm_program_slot* is_preview = nullptr;
    mm_program_slot* is_force_color = nullptr;
    mm_program_slot* is_disable_color_replace = nullptr;
    mm_program_slot* light_factor = nullptr;
    mm_program_slot* time_phase = nullptr;
    mm_program_slot* wind_intensity = nullptr;
    mm_program_slot* wind_normal_a = nullptr;
    mm_program_slot* wind_normal_b = nullptr;
    mm_program_slot* wind_blend_factor = nullptr;
    uint8_t still = 0;

    void init(mm_resource_manager& manager, const c_persistent_data_graphics& settings, bool is_still);
    // The still instance sets only the three matrices.
    void bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next, float phase,
              float intensity, const mm_vec2& normal_a, const mm_vec2& normal_b, float blend);
    // `instance_count` records from byte `first_byte` of `instances`, in batches of 1000, each
    // offset by `offset` (the cell's origin in render space). A count of 0 draws nothing but
    // still sets the uniforms and binds and unbinds the buffers.
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
              const mm_resource_buffer_instance& instances, uint32_t first_byte, uint32_t instance_count,
              const mm_vec3& offset, float light, uint32_t color, uint8_t preview, uint8_t force_color,
              uint8_t disable_color_replace);
};
