/*
 * Draws glowing ranges of skinned meshes with the "additive_anim" program. Control runs from init,
 * once, to bind, once per camera, to draw for each range. Draw sends the object's uniforms and
 * bone palette first, then points the attributes into the skinned vertex and draws.
 */
#include "game/render/materials/c_material_additive_anim.h"

#include "engine/templates/mm_vertex_formats.h"
#include "game/render/materials/c_material_bone_palette.h"

#include <cstddef>

void c_material_additive_anim::init(mm_resource_manager& manager)
{
    create_program(manager, "additive_anim");
    add_position_color_attributes(*this);
    vertex_bone_weights_in = program->add_attribute("vertex_bone_weights_in");
    mat_world = program->add_uniform("mat_world");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_vp_orig = program->add_uniform("mat_vp_orig");
    override_color = program->add_uniform("override_color");
    is_preview = program->add_uniform("is_preview");
    is_override_color = program->add_uniform("is_override_color");
    // Takes the whole material, as the position and colour step does, because the bone slots are
    // not assigned by name in this method. The same fields serve set_bone_palette in draw.
    add_bone_palette_uniforms(*this);
    additive_factor = program->add_uniform("additive_factor");
}

void c_material_additive_anim::bind(const mm_camera& camera, const mm_mat4& view_projection_orig)
{
    program->bind();
    // Both matrices belong to the view and not to the object, so they are set here and hold for
    // the draws that follow.
    set_matrix(mat_view_proj, camera.view_projection);
    set_matrix(mat_vp_orig, view_projection_orig);
}

void c_material_additive_anim::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                    const mm_mat4& world, float factor, uint8_t override_on, uint32_t color,
                                    uint8_t preview, const mm_mat4* bones, const mm_mat4* bones_prev,
                                    uint32_t bone_count, float blend, int32_t clip_index, float clip_weight)
{
    // Uniforms go to the program in use, so bind must come before this. They are sent even when
    // begin_draw then refuses the geometry.
    set_matrix(mat_world, world);
    set_float(additive_factor, factor);
    set_flag(is_override_color, override_on != 0);
    set_color(override_color, color);
    set_flag(is_preview, preview != 0);
    set_bone_palette(*this, bones, bones_prev, bone_count, blend, clip_index, clip_weight);
    // Leaves before the attributes are set up, since those need the geometry's buffers.
    if (!begin_draw(geometry))
        return;
    // Stride and offsets come from the struct, so a changed vertex layout is followed here without
    // editing numbers. The format of each attribute, such as four floats for the bone weights,
    // still has to match by hand.
    constexpr uint32_t stride = sizeof(mm_vf_skinned);
    attribute_floats(vertex_position_in, 3, stride, offsetof(mm_vf_skinned, x));
    attribute_color(vertex_color_in, stride, offsetof(mm_vf_skinned, color));
    attribute_floats(vertex_bone_weights_in, 4, stride, offsetof(mm_vf_skinned, bone_weights));
    draw_range(geometry, first, count);
}
