/*
 * Draws the ocean's patches into a depth target with the same wave inputs for the whole pass. bind
 * sets the camera, the sea map and the wave event, and each draw adds one patch with its world
 * matrix. Part of the names and values go through templates that take the material itself, so its
 * field names are part of their contract.
 */
#include "game/render/materials/c_material_depth_ocean.h"

#include "engine/templates/mm_vertex_formats.h"
#include "game/render/frame/c_sea_surface_uniforms.h"

#include <cstddef>

void c_material_depth_ocean::init(mm_resource_manager& manager, bool full)
{
    create_depth_program(manager, "depth_ocean", full);
    vertex_position_in = program->add_attribute("vertex_position_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    add_sea_map_uniforms(*this);
    world_offset = program->add_uniform("world_offset");
    camera_position = program->add_uniform("camera_position");
    is_scale_height = program->add_uniform("is_scale_height");
    add_wave_event_uniforms(*this);
    add_gbuffer_outputs(false);
}

void c_material_depth_ocean::bind(const mm_camera& camera, const mm_vec3& position, const mm_resource_texture* sea_map,
                                  float wave_timer_value, const mm_vec3& wave_origin_value, float wave_magnitude_value,
                                  float whirlpool_factor_value, const mm_vec3_f64& offset)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    // The position is the caller's own argument and is not derived from the camera.
    glUniform3f(camera_position->location, position.x, position.y, position.z);
    // The flag follows the pointer, so a null map turns height scaling off and whatever texture is
    // left on unit 0 does not matter.
    set_flag(is_scale_height, sea_map != nullptr);
    set_sea_map(*this, sea_map, offset);
    set_wave_event(*this, wave_timer_value, wave_origin_value, wave_magnitude_value, whirlpool_factor_value);
}

void c_material_depth_ocean::draw(const mm_resource_geometry& geometry, const mm_mat4& world, uint32_t first,
                                  uint32_t count)
{
    set_matrix(mat_world, world);
    if (!begin_draw(geometry))
        return;
    // Just the position is read; the stride steps over the texture coordinates and normal, 32
    // bytes a vertex.
    attribute_floats(vertex_position_in, 3, sizeof(mm_vf_pos_uv_normal), offsetof(mm_vf_pos_uv_normal, x));
    draw_range(geometry, first, count);
}
