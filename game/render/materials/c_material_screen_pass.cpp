/*
 * The slots that create_screen_pass looks up are what bind and apply use, so it runs first; bind
 * then makes the program current before apply draws the quad.
 */
#include "game/render/materials/c_material_screen_pass.h"

void c_material_screen_pass::create_screen_pass(mm_resource_manager& manager, const char* name)
{
    create_program(manager, name);
    add_quad_attributes(*this);
    mat_view_proj = program->add_uniform("mat_view_proj");
    texture_diffuse = program->add_uniform("texture_diffuse");
}

void c_material_screen_pass::bind(const mm_camera& camera)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    // A sampler uniform holds a unit number, and apply puts the source on this unit.
    set_int(texture_diffuse, 0);
}

void c_material_screen_pass::apply(const mm_drawable_geometry<mm_vf_pos_uv>& quad,
                                   const mm_resource_target& source) const
{
    bind_unit(0, source.color.gl_name);
    draw_quad(vertex_position_in, vertex_coord0_in, quad);
}
