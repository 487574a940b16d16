/*
 * Draws vertex-coloured glow geometry with the "additive" program. After init has looked up the
 * slots, bind sets the program and camera once, and each draw then sends its own uniforms before
 * its range.
 */
#include "game/render/materials/c_material_additive.h"

void c_material_additive::init(mm_resource_manager& manager)
{
    create_program(manager, "additive");
    add_position_color_attributes(*this);
    mat_world = program->add_uniform("mat_world");
    mat_view_proj = program->add_uniform("mat_view_proj");
    is_override_color = program->add_uniform("is_override_color");
    override_color = program->add_uniform("override_color");
    additive_factor = program->add_uniform("additive_factor");
    // The switch is given as off, so this material takes no plane in draw.
    add_fragment_switch("CLIP_PLANE", false);
}

void c_material_additive::bind(const mm_camera& camera)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
}

void c_material_additive::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                               const mm_mat4& world, uint8_t override_on, uint32_t color, float factor)
{
    set_matrix(mat_world, world);
    // Any nonzero value turns the override on; the colour is sent either way.
    set_flag(is_override_color, override_on != 0);
    set_color(override_color, color);
    set_float(additive_factor, factor);
    // 28 bytes a vertex: 12 of position, 4 of colour and 12 of normal.
    draw_position_color(*this, geometry, first, count, 28);
}
