/*
 * Draws lamp glow sprites in two stages. bind sets what the flares of a pass share: the camera,
 * the fog, the underwater flag and the two depth textures. draw then sets the world matrix, colour
 * and position of one flare and draws the quad, so one bind can serve many draws.
 */
#include "game/render/materials/c_material_light_flare.h"

void c_material_light_flare::init(mm_resource_manager& manager)
{
    create_program(manager, "light_flare");
    add_quad_attributes(*this);
    texture_depth = program->add_uniform("texture_depth");
    texture_water_depth = program->add_uniform("texture_water_depth");
    mat_world = program->add_uniform("mat_world");
    mat_view = program->add_uniform("mat_view");
    mat_proj = program->add_uniform("mat_proj");
    mat_view_proj_inverse = program->add_uniform("mat_view_proj_inverse");
    color = program->add_uniform("color");
    flare_world_position = program->add_uniform("flare_world_position");
    camera_position = program->add_uniform("camera_position");
    fog_density = program->add_uniform("fog_density");
    is_underwater = program->add_uniform("is_underwater");
}

void c_material_light_flare::bind(float fog, const mm_camera& camera, uint8_t underwater,
                                  const mm_resource_target_multiple& gbuffer, const mm_resource_target& water_depth)
{
    program->bind();
    set_sampler(texture_depth, 0, gbuffer.depth.gl_name);
    set_sampler(texture_water_depth, 1, water_depth.depth.gl_name);
    set_matrix(mat_view, camera.view);
    set_matrix(mat_proj, camera.projection);
    // Comes from the same camera as the view and projection above, unlike the fullscreen light
    // pass, where the quad has a camera of its own.
    set_inverse_view_projection(mat_view_proj_inverse, camera);
    set_camera_position(camera_position, camera);
    set_float(fog_density, fog);
    set_flag(is_underwater, underwater != 0);
}

void c_material_light_flare::draw(const mm_drawable_geometry<mm_vf_pos_uv>& quad, float r, float g, float b, float x,
                                  float y, float z, const mm_mat4& world) const
{
    set_matrix(mat_world, world);
    set_vec3(color, r, g, b);
    // The position is not read from the world matrix; the caller supplies both and has to keep
    // them in step.
    set_vec3(flare_world_position, x, y, z);
    draw_quad(vertex_position_in, vertex_coord0_in, quad);
}
