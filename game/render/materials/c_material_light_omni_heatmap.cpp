/*
 * Draws heat sources into the heat map as spheres, with bind setting the camera and the normals
 * and draw setting one source's matrix, position and radius.
 */
#include "game/render/materials/c_material_light_omni_heatmap.h"

#include "engine/render/mm_gl.h"

void c_material_light_omni_heatmap::init(mm_resource_manager& manager)
{
    create_program(manager, "light_omni_heatmap");
    vertex_position_in = program->add_attribute("vertex_position_in");
    mat_world = program->add_uniform("mat_world");
    mat_view_proj = program->add_uniform("mat_view_proj");
    light_pos_range = program->add_uniform("light_pos_range");
}

void c_material_light_omni_heatmap::bind(const mm_camera& camera, const mm_resource_target_multiple& gbuffer)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    bind_unit(0, attachment(gbuffer, 0));
}

void c_material_light_omni_heatmap::draw(const mm_resource_geometry& geometry, const mm_mat4& world,
                                         float radius) const
{
    set_matrix(mat_world, world);
    // Elements 12 to 14 hold the translation: a source moved to (5, 2, -3) is sent as (5, 2, -3,
    // radius). The matrix's scale is not consulted, so the radius is given separately.
    glUniform4f(light_pos_range->location, world.m[12], world.m[13], world.m[14], radius);
    if (!begin_draw(geometry))
        return;
    attribute_floats(vertex_position_in, 3, 28, 0);
    draw_range(geometry, 0, 0);
}
