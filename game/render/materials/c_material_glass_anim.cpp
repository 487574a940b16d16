/*
 * Draws glass on skinned meshes by joining the shared glass steps to a bone palette. init
 * registers both sets of uniforms, bind sets the sky, fog and water for the pass, and draw sends
 * each mesh's transform, colour and bones before its vertices. draw relies on the program and pass
 * values left by bind.
 */
#include "game/render/materials/c_material_glass_anim.h"

#include "engine/templates/mm_vertex_formats.h"
#include "game/render/materials/c_material_bone_palette.h"

#include <cstddef>

void c_material_glass_anim::init(mm_resource_manager& manager)
{
    create_program(manager, "glass_anim");
    add_position_color_attributes(*this);
    vertex_normal_in = program->add_attribute("vertex_normal_in");
    vertex_bone_weights_in = program->add_attribute("vertex_bone_weights_in");
    add_glass_uniforms(*this);
    add_bone_palette_uniforms(*this);
    // Skinned glass has no section plane, so the switch is given as off.
    add_fragment_switch("CLIP_PLANE", false);
}

void c_material_glass_anim::bind(const mm_platform_base& platform, const mm_camera& camera, const mm_vec3& sky_up,
                                 const mm_vec3& sky_down, float fog, uint8_t underwater,
                                 const mm_resource_target& water_depth)
{
    bind_glass(*this, platform, camera, sky_up, sky_down, fog, underwater, water_depth);
}

void c_material_glass_anim::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                 const mm_mat4& world, uint32_t color, const mm_mat4* bones,
                                 const mm_mat4* bones_prev, uint32_t bone_count, float blend, int32_t clip_index,
                                 float clip_weight)
{
    set_matrix(mat_world, world);
    set_color(override_color, color);
    // Sent with every draw, since each mesh brings its own current and previous bones.
    set_bone_palette(*this, bones, bones_prev, bone_count, blend, clip_index, clip_weight);
    if (!begin_draw(geometry))
        return;
    // Stride and offsets follow the vertex struct, but the component counts below are written by
    // hand and must be kept in step with it.
    constexpr uint32_t stride = sizeof(mm_vf_skinned);
    attribute_floats(vertex_position_in, 3, stride, offsetof(mm_vf_skinned, x));
    attribute_color(vertex_color_in, stride, offsetof(mm_vf_skinned, color));
    attribute_floats(vertex_normal_in, 3, stride, offsetof(mm_vf_skinned, nx));
    attribute_floats(vertex_bone_weights_in, 4, stride, offsetof(mm_vf_skinned, bone_weights));
    draw_range(geometry, first, count);
}
