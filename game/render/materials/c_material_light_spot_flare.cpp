/*
 * Draws lamp glows as quads: bind makes the program current and loads the camera and scene depth
 * that a run of flares shares, then draw sets one flare's values and issues the quad. Because draw
 * does not bind the program, bind has to come first.
 */
#include "game/render/materials/c_material_light_spot_flare.h"

void c_material_light_spot_flare::init(mm_resource_manager& manager)
{
    create_program(manager, "light_spot_flare");
    add_quad_attributes(*this);
    texture_depth = program->add_uniform("texture_depth");
    mat_world = program->add_uniform("mat_world");
    mat_view_proj = program->add_uniform("mat_view_proj");
    color = program->add_uniform("color");
    flare_world_point = program->add_uniform("flare_world_point");
    camera_distance_factor = program->add_uniform("camera_distance_factor");
}

void c_material_light_spot_flare::bind(const mm_camera& camera, const mm_resource_target_multiple& gbuffer)
{
    program->bind();
    set_sampler(texture_depth, 0, gbuffer.depth.gl_name);
    set_matrix(mat_view_proj, camera.view_projection);
}

void c_material_light_spot_flare::draw(const mm_drawable_geometry<mm_vf_pos_uv>& quad, float r, float g, float b,
                                       float x, float y, float z, float distance_factor, const mm_mat4& world) const
{
    set_matrix(mat_world, world);
    set_vec3(color, r, g, b);
    // The point is passed on its own and not taken from the world matrix, so the caller must keep
    // the two in agreement.
    set_vec3(flare_world_point, x, y, z);
    set_float(camera_distance_factor, distance_factor);
    draw_quad(vertex_position_in, vertex_coord0_in, quad);
}
