/*
 * Draws skinned meshes into the g-buffer, posing them from bone palettes uploaded as uniforms.
 * After init has registered the handles, one bind sets the camera's matrices for a run of draws,
 * and each draw uploads its own world matrices, paint and bones before it sets up the vertex
 * layout.
 */
#include "game/render/materials/c_material_opaque_anim.h"

#include "game/render/materials/c_material_bone_palette.h"

#include "engine/render/mm_gl.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstddef>

void c_material_opaque_anim::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings)
{
    create_gbuffer_program(manager, "opaque_anim", settings);
    add_pos_clr_normal_attributes(*this);
    vertex_bone_weights_in = program->add_attribute("vertex_bone_weights_in");
    add_six_matrices(*this);
    override_color = program->add_uniform("override_color");
    is_preview = program->add_uniform("is_preview");
    is_override_color = program->add_uniform("is_override_color");
    add_bone_palette_uniforms(*this);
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
    // Uniforms outlive a draw, so each mesh has to bring its own palette or it would be posed with
    // the bones of the mesh before it. That also happens with a bone_count of 0, as no matrix is
    // replaced then.
    set_bone_palette(*this, bones, bones_prev, bone_count, blend, clip_index, clip_weight);
    // Uniforms are already written when this check fails; that costs nothing, because the next
    // draw writes its own values.
    if (!begin_draw(geometry))
        return;
    // Stride and offsets come from mm_vf_skinned, so reordering its fields needs no change here.
    // The component counts are written by hand: 3 for position and normal, 4 for the weights, and
    // they must follow the struct if a field changes size.
    constexpr uint32_t stride = sizeof(mm_vf_skinned);
    attribute_floats(vertex_position_in, 3, stride, offsetof(mm_vf_skinned, x));
    attribute_color(vertex_color_in, stride, offsetof(mm_vf_skinned, color));
    attribute_floats(vertex_normal_in, 3, stride, offsetof(mm_vf_skinned, nx));
    attribute_floats(vertex_bone_weights_in, 4, stride, offsetof(mm_vf_skinned, bone_weights));
    draw_range(geometry, first, count);
}
