/*
 * Draws smoke particles into depth with a noise texture that decides which parts remain. The noise
 * and the view are set once in bind and shared by the draws that follow, each of which sets a
 * world matrix and reads position, normal and texture coordinates.
 */
#include "game/render/materials/c_material_depth_particle.h"

#include "engine/templates/mm_vertex_formats.h"

#include <cstddef>

void c_material_depth_particle::init(mm_resource_manager& manager)
{
    create_program(manager, "depth_particle");
    vertex_position_in = program->add_attribute("vertex_position_in");
    vertex_normal_in = program->add_attribute("vertex_normal_in");
    vertex_coord_in = program->add_attribute("vertex_coord_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    texture_noise0 = program->add_uniform("texture_noise0");
}

void c_material_depth_particle::bind(const mm_camera& camera, const mm_resource_texture* noise)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    // Nothing in draw binds the noise again, so unit 0 must not be given another texture between
    // bind and the last draw.
    set_sampler(texture_noise0, 0, noise);
}

void c_material_depth_particle::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                     const mm_mat4& world)
{
    set_matrix(mat_world, world);
    if (!begin_draw(geometry))
        return;
    // The vertex also has a colour that is not read. Taking stride and offsets from the struct
    // keeps the attributes right if its layout changes.
    constexpr uint32_t stride = sizeof(mm_vf_pos_clr_uv_normal);
    attribute_floats(vertex_position_in, 3, stride, offsetof(mm_vf_pos_clr_uv_normal, x));
    attribute_floats(vertex_normal_in, 3, stride, offsetof(mm_vf_pos_clr_uv_normal, nx));
    attribute_floats(vertex_coord_in, 2, stride, offsetof(mm_vf_pos_clr_uv_normal, u));
    draw_range(geometry, first, count);
}
