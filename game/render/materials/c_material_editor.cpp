/*
 * Draws meshes with three override colours and a preview flag. These are set anew for each draw,
 * so nothing carries over from the mesh before. draw neither makes the program current nor sets
 * mat_view_proj, so both must be done ahead of it.
 */
#include "game/render/materials/c_material_editor.h"

void c_material_editor::init(mm_resource_manager& manager)
{
    create_program(manager, "editor");
    vertexPosition_in = program->add_attribute("vertexPosition_in");
    vertexColor_in = program->add_attribute("vertexColor_in");
    vertexNormal_in = program->add_attribute("vertexNormal_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    override_color_1 = program->add_uniform("override_color_1");
    override_color_2 = program->add_uniform("override_color_2");
    override_color_3 = program->add_uniform("override_color_3");
    is_preview = program->add_uniform("is_preview");
}

void c_material_editor::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                             const mm_mat4& world, uint32_t color_1, uint32_t color_2, uint32_t color_3,
                             uint8_t preview) const
{
    set_matrix(mat_world, world);
    set_color(override_color_1, color_1);
    set_color(override_color_2, color_2);
    set_color(override_color_3, color_3);
    // Any nonzero value counts as a preview, so 2 acts like 1.
    set_flag(is_preview, preview != 0);
    if (!begin_draw(geometry))
        return;
    // The offsets follow the 28-byte vertex: position at 0 to 11, colour at 12 to 15, normal at 16
    // to 27. Geometry with another layout would be misread.
    attribute_floats(vertexPosition_in, 3, 28, 0);
    attribute_color(vertexColor_in, 28, 12);
    attribute_floats(vertexNormal_in, 3, 28, 16);
    draw_range(geometry, first, count);
}
