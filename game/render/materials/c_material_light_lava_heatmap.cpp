/*
 * Draws lava geometry into the heat map: bind sets the camera and the normals for the pass, and
 * draw sets one mesh's matrix and intensity, then its vertex layout and index range.
 */
#include "game/render/materials/c_material_light_lava_heatmap.h"

void c_material_light_lava_heatmap::init(mm_resource_manager& manager)
{
    create_program(manager, "light_lava_heatmap");
    vertex_position_in = program->add_attribute("vertex_position_in");
    vertex_color_in = program->add_attribute("vertex_color_in");
    vertex_normal_in = program->add_attribute("vertex_normal_in");
    mat_world = program->add_uniform("mat_world");
    mat_view_proj = program->add_uniform("mat_view_proj");
    additive_intensity = program->add_uniform("additive_intensity");
}

void c_material_light_lava_heatmap::bind(const mm_camera& camera, const mm_resource_target_multiple& gbuffer)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    // No sampler uniform is set: GLSL samplers start out at 0, so the texture has to stay on unit
    // 0.
    bind_unit(0, attachment(gbuffer, 0));
}

void c_material_light_lava_heatmap::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                         const mm_mat4& world, float intensity) const
{
    set_matrix(mat_world, world);
    set_float(additive_intensity, intensity);
    if (!begin_draw(geometry))
        return;
    // The 28 bytes are 12 of position, 4 of colour from offset 12 and 12 of normal from offset 16.
    attribute_floats(vertex_position_in, 3, 28, 0);
    attribute_color(vertex_color_in, 28, 12);
    attribute_floats(vertex_normal_in, 3, 28, 16);
    draw_range(geometry, first, count);
}
