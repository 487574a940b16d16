/*
 * Lights the scene with tube lamps from the G-buffer: bind loads the cameras and the three
 * G-buffer textures once for a run of lamps, and draw supplies one lamp's box, end points, range
 * and colour. Draw touches no texture unit, so the units set by bind must stay intact until the
 * last lamp is drawn.
 */
#include "game/render/materials/c_material_light_tube.h"

void c_material_light_tube::init(mm_resource_manager& manager)
{
    create_program(manager, "light_tube");
    vertex_position_in = program->add_attribute("vertex_position_in");
    mat_world = program->add_uniform("mat_world");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_view_proj_inverse = program->add_uniform("mat_view_proj_inverse");
    gdepth = program->add_uniform("gdepth");
    gcolor = program->add_uniform("gcolor");
    gnormal = program->add_uniform("gnormal");
    light_point0 = program->add_uniform("light_point0");
    light_point1 = program->add_uniform("light_point1");
    light_range = program->add_uniform("light_range");
    light_color = program->add_uniform("light_color");
    camera_position = program->add_uniform("camera_position");
}

void c_material_light_tube::bind(const mm_camera& camera, const mm_camera& render_camera,
                                 const mm_resource_target_multiple& gbuffer)
{
    program->bind();
    // Two cameras are in play: this one projects the box, while render_camera supplies the inverse
    // matrix and the eye position used with the G-buffer.
    set_matrix(mat_view_proj, camera.view_projection);
    set_inverse_view_projection(mat_view_proj_inverse, render_camera);
    set_camera_position(camera_position, render_camera);
    set_sampler(gdepth, 0, gbuffer.depth.gl_name);
    set_sampler(gcolor, 1, attachment(gbuffer, 1));
    set_sampler(gnormal, 2, attachment(gbuffer, 0));
}

void c_material_light_tube::draw(const mm_resource_geometry& geometry, const mm_mat4& world, const mm_vec3& point0,
                                 const mm_vec3& point1, float range, const mm_vec3& color) const
{
    set_matrix(mat_world, world);
    // The end points are uploaded as given and not transformed by the world matrix, so changing
    // the matrix alone moves the box but not these points.
    set_vec3(light_point0, point0);
    set_vec3(light_point1, point1);
    set_float(light_range, range);
    set_vec3(light_color, color);
    if (!begin_draw(geometry))
        return;
    attribute_floats(vertex_position_in, 3, 28, 0);
    draw_range(geometry, 0, 0);
}
