/*
 * Draws the light-volume target's colour texture with a quad; bind must precede draw, because draw
 * sets no uniforms and relies on the program, matrix and texture that bind left current.
 */
#include "game/render/materials/c_material_light_spot_volume_composite.h"

void c_material_light_spot_volume_composite::init(mm_resource_manager& manager)
{
    create_program(manager, "light_spot_volume_composite");
    add_quad_attributes(*this);
    mat_view_proj = program->add_uniform("mat_view_proj");
    texture_color = program->add_uniform("texture_color");
}

void c_material_light_spot_volume_composite::bind(const mm_camera& camera, const mm_resource_target& source)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    set_sampler(texture_color, 0, source.color.gl_name);
}

void c_material_light_spot_volume_composite::draw(const mm_drawable_geometry<mm_vf_pos_uv>& quad) const
{
    draw_quad(vertex_position_in, vertex_coord0_in, quad);
}
