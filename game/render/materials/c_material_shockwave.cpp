/*
 * Draws a shell mesh whose brightness is given with each draw. The camera's matrices and position
 * go in once at bind, while draw sets the world matrix and the strength, so several waves can
 * follow one bind.
 */
#include "game/render/materials/c_material_shockwave.h"

void c_material_shockwave::init(mm_resource_manager& manager)
{
    create_program(manager, "shockwave");
    vertex_position_in = program->add_attribute("vertex_position_in");
    vertex_normal_in = program->add_attribute("vertex_normal_in");
    mat_world = program->add_uniform("mat_world");
    mat_view = program->add_uniform("mat_view");
    mat_view_proj = program->add_uniform("mat_view_proj");
    camera_position = program->add_uniform("camera_position");
    intensity = program->add_uniform("intensity");
}

void c_material_shockwave::bind(const mm_camera& camera)
{
    program->bind();
    set_matrix(mat_view, camera.view);
    set_matrix(mat_view_proj, camera.view_projection);
    set_camera_position(camera_position, camera);
}

void c_material_shockwave::draw(float strength, const mm_resource_geometry& geometry, const mm_mat4& world) const
{
    set_matrix(mat_world, world);
    set_float(intensity, strength);
    // When begin_draw refuses, the uniforms above are already set but no attribute is touched and
    // nothing is drawn.
    if (!begin_draw(geometry))
        return;
    attribute_floats(vertex_position_in, 3, 28, 0);
    attribute_floats(vertex_normal_in, 3, 28, 16);
    // Start 0 with count 0 stands for the whole index range, not for an empty draw.
    draw_range(geometry, 0, 0);
}
