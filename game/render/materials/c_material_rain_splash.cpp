/*
 * Draws rain splashes into the g-buffer, placing them with the help of a second camera's depth.
 * bind hands over that camera's matrix, its inverse and the particle colour, while draw supplies
 * the matching depth texture, so the splash camera and the splash depth target must belong to the
 * same view.
 */
#include "game/render/materials/c_material_rain_splash.h"

#include "engine/render/mm_gl.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstddef>

void c_material_rain_splash::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings)
{
    create_gbuffer_program(manager, "rain_splash", settings);
    vertex_position_in = program->add_attribute("vertex_position_in");
    vertex_normal_in = program->add_attribute("vertex_normal_in");
    add_view_projections(*this);
    // A single world matrix, with no previous or next one: the mesh is treated as standing still
    // between ticks.
    mat_world = program->add_uniform("mat_world");
    mat_world_to_splash_camera = program->add_uniform("mat_world_to_splash_camera");
    mat_world_to_splash_camera_inverse = program->add_uniform("mat_world_to_splash_camera_inverse");
    texture_depth = program->add_uniform("texture_depth");
    color_particle = program->add_uniform("color_particle");
    add_velocity_variant(velocity);
}

void c_material_rain_splash::bind(const mm_camera& camera, const mm_mat4& view_proj_prev,
                                  const mm_mat4& view_proj_next, const mm_camera& splash_camera,
                                  const mm_vec3& particle_color)
{
    program->bind();
    set_view_projections(*this, camera, view_proj_prev, view_proj_next);
    set_matrix(mat_world_to_splash_camera, splash_camera.view_projection);
    // Inverted here once per bind, from the very matrix set above, so that going to the splash
    // camera's space and back returns to the same point.
    set_matrix(mat_world_to_splash_camera_inverse, math_mat4_inverse(splash_camera.view_projection));
    glUniform3f(color_particle->location, particle_color.x, particle_color.y, particle_color.z);
    // A sampler takes the number of the unit, 0, and neither GL_TEXTURE0 nor the texture's name;
    // draw binds the depth to that unit.
    glUniform1i(texture_depth->location, 0);
}

void c_material_rain_splash::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                  const mm_resource_target& splash_depth, const mm_mat4& world)
{
    set_matrix(mat_world, world);
    // The unit has to be selected first, because glBindTexture acts on the active one; otherwise
    // the depth would replace a texture on some other unit.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, splash_depth.depth.gl_name);
    if (!begin_draw(geometry))
        return;
    attribute_floats(vertex_position_in, 3, sizeof(mm_vf_pos_normal), offsetof(mm_vf_pos_normal, x));
    attribute_floats(vertex_normal_in, 3, sizeof(mm_vf_pos_normal), offsetof(mm_vf_pos_normal, nx));
    draw_range(geometry, first, count);
}
