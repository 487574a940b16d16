/*
 * Draws skinned meshes into a depth target with a single bone palette, without the blend between
 * two palettes that other skinned materials use. bind sets the view for the pass; each draw then
 * uploads its world matrix and palette to the current program before drawing.
 */
#include "game/render/materials/c_material_depth_anim.h"

#include "engine/render/mm_gl.h"
#include "engine/templates/mm_vertex_formats.h"
#include "game/render/materials/c_material_bone_palette.h"

#include <algorithm>
#include <cstddef>

void c_material_depth_anim::init(mm_resource_manager& manager, bool full)
{
    create_depth_program(manager, "depth_anim", full);
    vertex_position_in = program->add_attribute("vertex_position_in");
    vertex_bone_weights_in = program->add_attribute("vertex_bone_weights_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    bone_matrices = program->add_uniform("bone_matrices");
}

void c_material_depth_anim::bind(const mm_mat4& view_projection)
{
    program->bind();
    set_matrix(mat_view_proj, view_projection);
}

void c_material_depth_anim::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                 const mm_mat4& world, const mm_mat4* bones, uint32_t bone_count)
{
    set_matrix(mat_world, world);
    // A count of 80 uploads the first 64 matrices, and a count of 20 uploads 20.
    const uint32_t n = std::min(bone_count, material_max_bones);
    // With no bones the upload is skipped, and the program keeps the palette of the draw before.
    // One call reads all n matrices from the first one's address, so they must lie back to back.
    if (n != 0 && bones != nullptr)
        glUniformMatrix4fv(bone_matrices->location, GLsizei(n), GL_FALSE, bones[0].m);
    if (!begin_draw(geometry))
        return;
    constexpr uint32_t stride = sizeof(mm_vf_skinned);
    attribute_floats(vertex_position_in, 3, stride, offsetof(mm_vf_skinned, x));
    attribute_floats(vertex_bone_weights_in, 4, stride, offsetof(mm_vf_skinned, bone_weights));
    draw_range(geometry, first, count);
}
