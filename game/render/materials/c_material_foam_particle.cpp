/*
 * Draws foam particles that are placed against the water camera's depth map and broken up by two
 * scrolling noises. init registers the handles, loads three textures and restarts the timer. bind
 * then sets what a whole pass shares, including texture units 0 to 3, and draw adds one world
 * matrix and the vertex layout. The units must keep their textures between bind and the last draw
 * that relies on it.
 */
#include "game/render/materials/c_material_foam_particle.h"

#include "engine/render/mm_gl.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstddef>

void c_material_foam_particle::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings)
{
    create_gbuffer_program(manager, "foam_particle", settings);
    vertex_position_in = program->add_attribute("vertex_position_in");
    vertex_uv_in = program->add_attribute("vertex_uv_in");
    vertex_binormal_in = program->add_attribute("vertex_binormal_in");
    add_view_projections(*this);
    mat_world = program->add_uniform("mat_world");
    mat_world_to_water_camera = program->add_uniform("mat_world_to_water_camera");
    mat_world_to_water_camera_inverse = program->add_uniform("mat_world_to_water_camera_inverse");
    ocean_spacing_texels = program->add_uniform("ocean_spacing_texels");
    underwater_color = program->add_uniform("underwater_color");
    texture_water_depth = program->add_uniform("texture_water_depth");
    texture_noise0 = program->add_uniform("texture_noise0");
    texture_noise1 = program->add_uniform("texture_noise1");
    texture_falloff = program->add_uniform("texture_falloff");
    timer = program->add_uniform("timer");
    is_underwater = program->add_uniform("is_underwater");
    is_undersurface = program->add_uniform("is_undersurface");
    add_velocity_variant(velocity);
    add_foam_noises(*this, manager);
    falloff = load_texture(manager, "graphics/effects/foam/foam_particle.txtr");
    // A repeated init starts the noise scroll again from zero.
    frame_counter = 0;
}

void c_material_foam_particle::bind(const mm_camera& camera, const mm_mat4& view_proj_prev,
                                    const mm_mat4& view_proj_next, const mm_camera& water_camera,
                                    const mm_resource_target& water_height, const mm_vec3& underwater, bool advance,
                                    uint8_t underwater_on, uint8_t undersurface_on)
{
    program->bind();
    set_view_projections(*this, camera, view_proj_prev, view_proj_next);
    set_matrix(mat_world_to_water_camera, water_camera.view_projection);
    // The inverse is computed on the CPU once per bind, so it always matches the matrix set just
    // above.
    set_matrix(mat_world_to_water_camera_inverse, math_mat4_inverse(water_camera.view_projection));
    set_sampler(texture_noise0, 0, noise0);
    set_sampler(texture_noise1, 1, noise1);
    set_sampler(texture_falloff, 2, falloff);
    set_sampler(texture_water_depth, 3, water_height.depth.gl_name);
    // How far apart, in the water map's texture coordinates, the ocean's samples lie.
    const mm_mat4& m = water_camera.view_projection;
    // x and w are the clip-space parts of the point (3.25, 3.25, 3.25): each row's three factors
    // are summed and scaled once, then the translation is added.
    const float x = (m.m[0] + m.m[4] + m.m[8]) * 3.25f + m.m[12];
    const float w = (m.m[3] + m.m[7] + m.m[11]) * 3.25f + m.m[15];
    // Divides by w and maps -1..1 to 0..1, so x / w of -1 gives 0, 0 gives 0.5 and 1 gives 1.
    set_float(ocean_spacing_texels, 0.5f + 0.5f * (x / w));
    glUniform3f(underwater_color->location, underwater.x, underwater.y, underwater.z);
    set_flag(is_underwater, underwater_on != 0);
    set_flag(is_undersurface, undersurface_on != 0);
    // The counter rises before it is read: the first advancing bind after init sends 1 / 100 =
    // 0.01. A bind with advance false repeats the last value, so one frame can bind several times
    // and still scroll by a single step.
    set_float(timer, advance_foam_timer(*this, advance));
}

void c_material_foam_particle::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                    const mm_mat4& world)
{
    set_matrix(mat_world, world);
    if (!begin_draw(geometry))
        return;
    constexpr uint32_t stride = sizeof(mm_vf_pos_uv_binormal);
    attribute_floats(vertex_position_in, 3, stride, offsetof(mm_vf_pos_uv_binormal, x));
    attribute_floats(vertex_uv_in, 2, stride, offsetof(mm_vf_pos_uv_binormal, u));
    attribute_floats(vertex_binormal_in, 3, stride, offsetof(mm_vf_pos_uv_binormal, bx));
    draw_range(geometry, first, count);
}
