/*
 * Fills a depth target from vertex positions. After init and bind, a mesh goes through the base's
 * shared draw, while the quad, which is another geometry type, has its buffers bound and its
 * attribute set up here.
 */
#include "game/render/materials/c_material_depth.h"

void c_material_depth::init(mm_resource_manager& manager, bool full)
{
    create_depth_program(manager, "depth", full);
    vertexPosition_in = program->add_attribute("vertexPosition_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
}

void c_material_depth::bind(const mm_mat4& view_projection)
{
    program->bind();
    set_matrix(mat_view_proj, view_projection);
}

void c_material_depth::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                            const mm_mat4& world)
{
    draw_positions(vertexPosition_in, mat_world, geometry, first, count, world);
}

void c_material_depth::draw_quad(const mm_drawable_geometry<mm_vf_pos_clr_normal>& quad, const mm_mat4& world)
{
    // The buffers are dereferenced below, so a quad without either one draws nothing.
    if (!can_draw() || quad.vertex_buffer == nullptr || quad.index_buffer == nullptr)
        return;
    set_matrix(mat_world, world);
    if (!bind_buffers(quad.vertex_buffer->gl_name, quad.index_buffer->gl_name))
        return;
    // A vertex is 12 bytes of position, 4 of colour and 12 of normal, hence the 28.
    attribute_floats(vertexPosition_in, 3, 28, 0);
    draw_triangles(quad.index_count());
}
