/*
 * Draws a monitor's quad from two render targets, the video on texture unit 0 and the overlay on
 * unit 1. Bind ties the samplers to those units and sets the camera; draw sends the uniforms,
 * checks its inputs, binds both colour textures and draws the whole quad.
 */
#include "game/render/materials/c_material_additive_monitor.h"

#include "engine/render/mm_gl.h"

#include <cstddef>

namespace
{

// Monitor pixels stay sharp whatever filtering the target was made with.
void bind_nearest(uint32_t unit, uint32_t texture)
{
    // The order matters: the bind acts on the active unit, and the filter calls act on the texture
    // bound there. The filters are stored in the texture object, so they outlast this draw.
    glActiveTexture(gl_texture_unit(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
}

} // namespace

void c_material_additive_monitor::init(mm_resource_manager& manager)
{
    create_program(manager, "additive_monitor");
    // These names are spelled differently from those in add_position_color_attributes, so that
    // shared step cannot be used here.
    vertexPosition_in = program->add_attribute("vertexPosition_in");
    vertexCoord0_in = program->add_attribute("vertexCoord0_in");
    vertexColor_in = program->add_attribute("vertexColor_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    texture_video = program->add_uniform("texture_video");
    texture_overlay = program->add_uniform("texture_overlay");
    alpha_video = program->add_uniform("alpha_video");
    alpha = program->add_uniform("alpha");
    multiply_color = program->add_uniform("multiply_color");
}

void c_material_additive_monitor::bind(const mm_camera& camera)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    // The unit numbers must agree with the two bind_nearest calls in draw; swapping them in one
    // place only would exchange video and overlay.
    glUniform1i(texture_video->location, 0);
    glUniform1i(texture_overlay->location, 1);
}

void c_material_additive_monitor::draw(const mm_drawable_geometry<mm_vf_pos_uv_clr>& quad, mm_resource_target* video,
                                       mm_resource_target* overlay, const mm_mat4& world, float video_alpha,
                                       float alpha_value, uint32_t multiply)
{
    set_matrix(mat_world, world);
    set_float(alpha_video, video_alpha);
    set_float(alpha, alpha_value);
    set_color(multiply_color, multiply);
    // Tested before the first dereference of the targets and the buffers below.
    if (video == nullptr || overlay == nullptr || !can_draw() || quad.vertex_buffer == nullptr ||
        quad.index_buffer == nullptr)
        return;
    bind_nearest(0, video->color.gl_name);
    bind_nearest(1, overlay->color.gl_name);
    if (!bind_buffers(quad.vertex_buffer->gl_name, quad.index_buffer->gl_name))
        return;
    constexpr uint32_t stride = sizeof(mm_vf_pos_uv_clr);
    attribute_floats(vertexPosition_in, 3, stride, offsetof(mm_vf_pos_uv_clr, x));
    attribute_floats(vertexCoord0_in, 2, stride, offsetof(mm_vf_pos_uv_clr, u));
    attribute_color(vertexColor_in, stride, offsetof(mm_vf_pos_uv_clr, color));
    // The count is the quad's full index count, so there is no first or count argument as in the
    // other additive materials.
    draw_triangles(quad.index_count());
    // Binding the overlay left unit 1 active. Going back to unit 0 keeps a later texture bind that
    // selects no unit from landing on unit 1.
    glActiveTexture(gl_texture_unit(0));
}
