/*
 * Draws meshes with a per-vertex velocity into the g-buffer. Whether that velocity is read is
 * settled in init: the base class's velocity setting decides if the attribute gets a handle, and
 * draw later goes by the handle alone. As with the other opaque materials, bind comes before the
 * draws and sets what they share.
 */
#include "game/render/materials/c_material_opaque_animated_vertices.h"

#include "engine/templates/mm_vertex_formats.h"

#include <cstddef>

void c_material_opaque_animated_vertices::init(mm_resource_manager& manager,
                                               const c_persistent_data_graphics& settings)
{
    create_gbuffer_program(manager, "opaque_animated_vertices", settings);
    add_pos_clr_normal_attributes(*this);
    // The setting must have its final value by this line, and add_velocity_variant below gets the
    // same one, so the attribute and the program variant agree. Writing null in the other case
    // also clears a handle left by an earlier init.
    vertex_velocity_in = velocity ? program->add_attribute("vertex_velocity_in") : nullptr;
    add_six_matrices(*this);
    override_color = program->add_uniform("override_color");
    is_preview = program->add_uniform("is_preview");
    is_force_color = program->add_uniform("is_force_color");
    mat_vp_orig = program->add_uniform("mat_vp_orig");
    light_factor = program->add_uniform("light_factor");
    add_velocity_variant(velocity);
}

void c_material_opaque_animated_vertices::bind(const mm_camera& camera, const mm_mat4& view_proj_prev,
                                               const mm_mat4& view_proj_next)
{
    program->bind();
    set_view_projections(*this, camera, view_proj_prev, view_proj_next);
}

void c_material_opaque_animated_vertices::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                               const mm_mat4& world, const mm_mat4& world_prev,
                                               const mm_mat4& world_next, float light, uint32_t color,
                                               uint8_t preview, uint8_t force_color)
{
    set_world_matrices(*this, world, world_prev, world_next);
    set_float(light_factor, light);
    set_color(override_color, color);
    set_flag(is_preview, preview != 0);
    set_flag(is_force_color, force_color != 0);
    if (!begin_draw(geometry))
        return;
    // The stride is that of the whole vertex, velocity included, even when the velocity isn't
    // read; a shorter one would make position, colour and normal drift from the second vertex on.
    constexpr uint32_t stride = sizeof(mm_vf_pos_clr_normal_velocity);
    attribute_floats(vertex_position_in, 3, stride, offsetof(mm_vf_pos_clr_normal_velocity, x));
    attribute_color(vertex_color_in, stride, offsetof(mm_vf_pos_clr_normal_velocity, color));
    attribute_floats(vertex_normal_in, 3, stride, offsetof(mm_vf_pos_clr_normal_velocity, nx));
    // Without a handle there is no attribute location to point at the data, and using the null
    // pointer would crash.
    if (vertex_velocity_in != nullptr)
        attribute_floats(vertex_velocity_in, 3, stride, offsetof(mm_vf_pos_clr_normal_velocity, vx));
    draw_range(geometry, first, count);
}
