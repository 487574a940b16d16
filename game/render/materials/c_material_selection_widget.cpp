/*
 * Draws lit handle meshes in a single colour. After init has looked up the slots, bind sets what
 * holds for a whole group of handles, the camera and the colour, and draw adds each handle's world
 * matrix, so one bind can serve several draws.
 */
#include "game/render/materials/c_material_selection_widget.h"

void c_material_selection_widget::init(mm_resource_manager& manager)
{
    create_program(manager, "selection_widget");
    vertex_position_in = program->add_attribute("vertex_position_in");
    normal_in = program->add_attribute("normal_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    camera_position = program->add_uniform("camera_position");
    color = program->add_uniform("color");
}

void c_material_selection_widget::bind(const mm_camera& camera, uint32_t packed_color)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    // Elements 12 to 14 of the transform hold its translation, which is the camera's place in the
    // world.
    set_position(camera_position,
                 mm_vec3_f64{camera.transform.m[12], camera.transform.m[13], camera.transform.m[14]});
    set_color(color, packed_color);
}

void c_material_selection_widget::draw(const mm_resource_geometry& geometry, const mm_mat4& world)
{
    set_matrix(mat_world, world);
    if (!can_draw() || !bind_buffers(geometry.gl_vertex_buffer, geometry.gl_index_buffer))
        return;
    // Position takes bytes 0 to 11 and the normal 16 to 27; the four bytes between them are
    // skipped.
    attribute_floats(vertex_position_in, 3, 28, 0);
    attribute_floats(normal_in, 3, 28, 16);
    draw_triangles(geometry.index_count);
}
