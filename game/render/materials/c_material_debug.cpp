/*
 * Shows one of the frame's intermediate textures on a quad, picked by an index. bind ties each
 * sampler name to a fixed texture unit and sets the index; apply then puts the textures on those
 * same units and draws. The unit numbers in the two methods must therefore change together, and
 * bind has to come first.
 */
#include "game/render/materials/c_material_debug.h"

void c_material_debug::init(mm_resource_manager& manager)
{
    create_program(manager, "debug");
    add_quad_attributes(*this);
    mat_view_proj = program->add_uniform("mat_view_proj");
    gdepth = program->add_uniform("gdepth");
    gnormal = program->add_uniform("gnormal");
    gcolor = program->add_uniform("gcolor");
    texture_ssao = program->add_uniform("texture_ssao");
    texture_velocity = program->add_uniform("texture_velocity");
    texture_water_depth = program->add_uniform("texture_water_depth");
    color_override = program->add_uniform("color_override");
    texture_index = program->add_uniform("texture_index");
}

void c_material_debug::bind(const mm_camera& camera, uint8_t view_index)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    set_int(gdepth, 0);
    set_int(gnormal, 1);
    set_int(gcolor, 2);
    set_int(texture_ssao, 3);
    set_int(texture_velocity, 4);
    set_int(texture_water_depth, 5);
    set_int(texture_index, view_index);
}

void c_material_debug::apply(const mm_drawable_geometry<mm_vf_pos_uv>& quad, const mm_resource_target_multiple& gbuffer,
                             const mm_resource_target& ssao, const mm_resource_target& water_depth, float r, float g,
                             float b) const
{
    bind_unit(0, gbuffer.depth.gl_name);
    // Attachment numbers are not unit numbers: attachments 0 and 1 land on units 1 and 2, while
    // attachment 2, the velocity, lands on unit 4 because unit 3 holds the ambient occlusion.
    bind_unit(1, attachment(gbuffer, 0));
    bind_unit(2, attachment(gbuffer, 1));
    bind_unit(3, ssao.color.gl_name);
    bind_unit(4, attachment(gbuffer, 2));
    bind_unit(5, water_depth.depth.gl_name);
    set_vec3(color_override, r, g, b);
    draw_quad(vertex_position_in, vertex_coord0_in, quad);
}
