/*
 * Draws skinned meshes with bone palettes for the current and the previous pose. After init has
 * created the program and its handles, bind makes it current and sets the view matrices, and draw
 * may then be called repeatedly, each call setting its own uniforms. Draw does not bind the
 * program itself, so bind must come before it.
 */
#include "game/render/c_material_opaque_anim.h"

#include "engine/render/mm_gl.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstddef>

void c_material_opaque_anim::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings)
{
    // The program has to exist before any attribute or uniform can be looked up in it.
    create_gbuffer_program(manager, "opaque_anim", settings);
    add_pos_clr_normal_attributes(*this);
    vertex_bone_weights_in = program->add_attribute("vertex_bone_weights_in");
    add_six_matrices(*this);
    override_color = program->add_uniform("override_color");
    is_preview = program->add_uniform("is_preview");
    is_override_color = program->add_uniform("is_override_color");
    bone_matrices = program->add_uniform("bone_matrices");
    bone_matrices_prev = program->add_uniform("bone_matrices_prev");
    blend_factor = program->add_uniform("blend_factor");
    bone_clip_index = program->add_uniform("bone_clip_index");
    bone_clip_weight = program->add_uniform("bone_clip_weight");
    light_factor = program->add_uniform("light_factor");
    add_velocity_variant(velocity);
}

void c_material_opaque_anim::bind(const mm_camera& camera, const mm_mat4& view_proj_prev,
                                  const mm_mat4& view_proj_next)
{
    program->bind();
    set_view_projections(*this, camera, view_proj_prev, view_proj_next);
}

void c_material_opaque_anim::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                  const mm_mat4& world, const mm_mat4& world_prev, const mm_mat4& world_next,
                                  float light, uint8_t override_on, uint32_t color, uint8_t preview,
                                  const mm_mat4* bones, const mm_mat4* bones_prev, uint32_t bone_count, float blend,
                                  int32_t clip_index, float clip_weight)
{
    set_world_matrices(*this, world, world_prev, world_next);
    set_float(light_factor, light);
    set_flag(is_override_color, override_on != 0);
    set_color(override_color, color);
    set_flag(is_preview, preview != 0);
    // A palette longer than the program's would be cut by GL; a rig never has one.
    const uint32_t n = bone_count < max_bones ? bone_count : max_bones;
    // The matrices are uploaded in one call from the first one's address, so the palette must be a
    // contiguous array. With a null pointer or a count of 0 the upload is skipped, and the uniform
    // keeps the palette last set on this program.
    if (n != 0 && bones != nullptr)
        glUniformMatrix4fv(bone_matrices->location, GLsizei(n), GL_FALSE, bones[0].m);
    if (n != 0 && bones_prev != nullptr)
        glUniformMatrix4fv(bone_matrices_prev->location, GLsizei(n), GL_FALSE, bones_prev[0].m);
    set_float(blend_factor, blend);
    glUniform1i(bone_clip_index->location, clip_index);
    set_float(bone_clip_weight, clip_weight);
    // The uniforms are already set by now; a false result only skips the attributes and the draw.
    if (!begin_draw(geometry))
        return;
    // Stride and offsets come from the vertex struct, so a change to its layout carries through,
    // but the component counts, such as 4 floats of bone weights, must be kept in step by hand.
    constexpr uint32_t stride = sizeof(mm_vf_skinned);
    attribute_floats(vertex_position_in, 3, stride, offsetof(mm_vf_skinned, x));
    attribute_color(vertex_color_in, stride, offsetof(mm_vf_skinned, color));
    attribute_floats(vertex_normal_in, 3, stride, offsetof(mm_vf_skinned, nx));
    attribute_floats(vertex_bone_weights_in, 4, stride, offsetof(mm_vf_skinned, bone_weights));
    draw_range(geometry, first, count);
}
