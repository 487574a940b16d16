/*
 * Draws depth for meshes under the water surface by comparing them with a depth texture of that
 * surface. bind sets what a whole pass shares, including the water texture and the matrices to and
 * from the water camera's space; draw adds just the mesh and its world matrix.
 */
#include "game/render/materials/c_material_depth_below_water.h"

void c_material_depth_below_water::init(mm_resource_manager& manager)
{
    create_program(manager, "depth_below_water");
    vertexPosition_in = program->add_attribute("vertexPosition_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_view_proj_frag = program->add_uniform("mat_view_proj_frag");
    mat_world = program->add_uniform("mat_world");
    mat_world_to_water_camera = program->add_uniform("mat_world_to_water_camera");
    mat_world_to_water_camera_inverse = program->add_uniform("mat_world_to_water_camera_inverse");
    texture_water_depth = program->add_uniform("texture_water_depth");
}

void c_material_depth_below_water::bind(const mm_mat4& view_projection, const mm_camera& water_camera,
                                        const mm_resource_target& water_depth)
{
    program->bind();
    set_matrix(mat_view_proj, view_projection);
    // The same matrix goes to both names; they must stay equal.
    set_matrix(mat_view_proj_frag, view_projection);
    // This has to be the camera the water depth was drawn with, or positions would be looked up at
    // the wrong texels.
    set_matrix(mat_world_to_water_camera, water_camera.view_projection);
    // Inverted once per bind rather than for each draw.
    set_matrix(mat_world_to_water_camera_inverse, math_mat4_inverse(water_camera.view_projection));
    set_sampler(texture_water_depth, 0, water_depth.depth.gl_name);
}

void c_material_depth_below_water::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                        const mm_mat4& world)
{
    draw_positions(vertexPosition_in, mat_world, geometry, first, count, world);
}
