/*
 * Draws lava ranges with the "additive_lava" program. Bind sets the camera, and each draw sends
 * the glow factor, ash, fog and time along with the object's matrix. Nothing is remembered between
 * draws, so the caller supplies the clock and the weather values each time.
 */
#include "game/render/materials/c_material_additive_lava.h"

void c_material_additive_lava::init(mm_resource_manager& manager)
{
    create_program(manager, "additive_lava");
    add_position_color_attributes(*this);
    vertex_normal_in = program->add_attribute("vertex_normal_in");
    mat_world = program->add_uniform("mat_world");
    mat_view_proj = program->add_uniform("mat_view_proj");
    additive_factor = program->add_uniform("additive_factor");
    time = program->add_uniform("time");
    ash_density = program->add_uniform("ash_density");
    fog_density = program->add_uniform("fog_density");
}

void c_material_additive_lava::bind(const mm_camera& camera)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
}

void c_material_additive_lava::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                    const mm_mat4& world, float factor, float ash, float fog, float seconds)
{
    set_matrix(mat_world, world);
    set_float(additive_factor, factor);
    set_float(ash_density, ash);
    set_float(fog_density, fog);
    set_float(time, seconds);
    // The uniforms above are already changed when this returns early.
    if (!begin_draw(geometry))
        return;
    // The attributes are set by hand because draw_position_color leaves out the normal. Position
    // starts at 0, colour at 12 and normal at 16, and 16 + 12 gives the stride of 28.
    attribute_floats(vertex_position_in, 3, 28, 0);
    attribute_color(vertex_color_in, 28, 12);
    attribute_floats(vertex_normal_in, 3, 28, 16);
    draw_range(geometry, first, count);
}
