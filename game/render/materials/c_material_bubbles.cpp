/*
 * Draws meshes from their positions alone, with one world matrix and one colour for each draw.
 * init registers the program's names, bind makes the program current and sets the camera's
 * matrices for a pass, and draw relies on both, since it never binds the program itself.
 */
#include "game/render/materials/c_material_bubbles.h"

void c_material_bubbles::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings)
{
    create_gbuffer_program(manager, "bubbles", settings);
    vertex_position_in = program->add_attribute("vertex_position_in");
    add_view_projections(*this);
    mat_world = program->add_uniform("mat_world");
    override_color = program->add_uniform("override_color");
    add_velocity_variant(velocity);
}

void c_material_bubbles::bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next)
{
    program->bind();
    set_view_projections(*this, camera, view_proj_prev, view_proj_next);
}

void c_material_bubbles::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                              const mm_mat4& world, uint32_t color)
{
    set_matrix(mat_world, world);
    set_color(override_color, color);
    // The two uniforms above are already set when this refuses the geometry.
    if (!begin_draw(geometry))
        return;
    // The geometry's own stride: a fixed 12 would read a 24-byte vertex's tail as positions.
    attribute_floats(vertex_position_in, 3, geometry.vertex_stride, 0);
    draw_range(geometry, first, count);
}
