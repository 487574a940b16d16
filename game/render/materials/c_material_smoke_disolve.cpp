/*
 * Draws particle ranges into the g-buffer, worn away by a noise texture. The light colour and the
 * noise are set at bind and shared by the draws that follow; the world matrix and the override
 * colour change with each draw. Vertices here also carry a colour and a uv, so the layout comes
 * from the vertex struct.
 */
#include "game/render/materials/c_material_smoke_disolve.h"

#include "engine/render/mm_gl.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstddef>

void c_material_smoke_disolve::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings)
{
    create_gbuffer_program(manager, "smoke_flare_disolve", settings);
    vertex_position_in = program->add_attribute("vertex_position_in");
    vertex_normal_in = program->add_attribute("vertex_normal_in");
    vertex_color_in = program->add_attribute("vertex_color_in");
    vertex_coord_in = program->add_attribute("vertex_coord_in");
    // Only the view-projections come in threes here; draw takes one world matrix, so there is no
    // previous or next world slot to fill.
    add_view_projections(*this);
    mat_world = program->add_uniform("mat_world");
    override_color = program->add_uniform("override_color");
    main_light_color = program->add_uniform("main_light_color");
    texture_noise0 = program->add_uniform("texture_noise0");
    add_velocity_variant(velocity);
}

void c_material_smoke_disolve::bind(const mm_camera& camera, const mm_mat4& view_proj_prev,
                                    const mm_mat4& view_proj_next, const mm_vec3& light_color,
                                    const mm_resource_texture* noise)
{
    program->bind();
    set_view_projections(*this, camera, view_proj_prev, view_proj_next);
    glUniform3f(main_light_color->location, light_color.x, light_color.y, light_color.z);
    // The noise stays on unit 0 for the draws after this bind, so binding another texture there in
    // between would change what they sample.
    set_sampler(texture_noise0, 0, noise);
}

void c_material_smoke_disolve::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                    const mm_mat4& world, uint32_t color)
{
    set_matrix(mat_world, world);
    set_color(override_color, color);
    if (!begin_draw(geometry))
        return;
    // Stride and offsets are taken from the struct, so a change to its layout carries over to
    // these calls.
    constexpr uint32_t stride = sizeof(mm_vf_pos_clr_uv_normal);
    attribute_floats(vertex_position_in, 3, stride, offsetof(mm_vf_pos_clr_uv_normal, x));
    attribute_floats(vertex_normal_in, 3, stride, offsetof(mm_vf_pos_clr_uv_normal, nx));
    // This colour varies by vertex, beside the override colour that holds for the whole draw.
    attribute_color(vertex_color_in, stride, offsetof(mm_vf_pos_clr_uv_normal, color));
    attribute_floats(vertex_coord_in, 2, stride, offsetof(mm_vf_pos_clr_uv_normal, u));
    draw_range(geometry, first, count);
}
