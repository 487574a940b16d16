/*
 * Draws editor meshes in a single colour through one camera matrix, without the previous and next
 * matrices that the g-buffer materials take. The camera and the distance limits are set per bind,
 * the world matrix and colour per draw.
 */
#include "game/render/materials/c_material_opaque_solid_color.h"

#include "engine/render/mm_gl.h"

void c_material_opaque_solid_color::init(mm_resource_manager& manager)
{
    create_program(manager, "opaque_solid_color");
    vertexPosition_in = program->add_attribute("vertexPosition_in");
    color_in = program->add_attribute("color_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    object_color = program->add_uniform("object_color");
    camera_position = program->add_uniform("camera_position");
    min_frag_dist = program->add_uniform("min_frag_dist");
    max_frag_dist = program->add_uniform("max_frag_dist");
    is_full_alpha_override = program->add_uniform("is_full_alpha_override");
}

// The two distances sit at opposite ends of the parameter list and are both floats, so a swapped
// pair compiles without a word.
void c_material_opaque_solid_color::bind(float minimum_distance, const mm_camera& camera, uint8_t full_alpha,
                                         float maximum_distance)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    set_camera_position(camera_position, camera);
    set_flag(is_full_alpha_override, full_alpha == 0);
    set_float(min_frag_dist, minimum_distance);
    set_float(max_frag_dist, maximum_distance);
}

void c_material_opaque_solid_color::draw(const mm_resource_geometry& geometry, const mm_mat4& world, float r,
                                         float g, float b, float a) const
{
    set_matrix(mat_world, world);
    // Writes to whichever program is current, so no other material may be bound between bind and
    // this draw.
    glUniform4f(object_color->location, r, g, b, a);
    if (!begin_draw(geometry))
        return;
    attribute_floats(vertexPosition_in, 3, 28, 0);
    // Position and colour take 12 + 4 = 16 bytes; the other 12 of each vertex are skipped.
    attribute_color(color_in, 28, 12);
    draw_range(geometry, 0, 0);
}
