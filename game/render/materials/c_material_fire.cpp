/*
 * Draws fire into the g-buffer through flame steps shared in the base class. Run init first, then
 * bind once for a group of draws: bind makes the program current and sets the matrices, noise and
 * timer, while draw adds only the world matrix and the vertex layout.
 */
#include "game/render/materials/c_material_fire.h"

#include "engine/templates/mm_vertex_formats.h"

#include <cstddef>

void c_material_fire::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings)
{
    // Must come first: it sets the velocity flag that add_flame_uniforms reads when it picks the
    // variant.
    create_gbuffer_program(manager, "fire", settings);
    vertex_position_in = program->add_attribute("vertex_position_in");
    vertex_normal_in = program->add_attribute("vertex_normal_in");
    vertex_uv_in = program->add_attribute("vertex_uv_in");
    add_flame_uniforms(*this, manager);
}

void c_material_fire::bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next,
                           float seconds)
{
    bind_flame(*this, camera, view_proj_prev, view_proj_next, seconds);
}

void c_material_fire::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                           const mm_mat4& world)
{
    set_matrix(mat_world, world);
    if (!begin_draw(geometry))
        return;
    constexpr uint32_t stride = sizeof(mm_vf_pos_uv_normal);
    attribute_floats(vertex_position_in, 3, stride, offsetof(mm_vf_pos_uv_normal, x));
    attribute_floats(vertex_normal_in, 3, stride, offsetof(mm_vf_pos_uv_normal, nx));
    attribute_floats(vertex_uv_in, 2, stride, offsetof(mm_vf_pos_uv_normal, u));
    draw_range(geometry, first, count);
}
