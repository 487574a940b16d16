/*
 * Runs one direction of a Gaussian blur over a full-screen quad. Init fixes the direction and the
 * depth awareness for the object's life, so a full blur needs two materials. Bind sets the program
 * and its numbers, then apply places the textures and draws.
 */
#include "game/render/materials/c_material_blur.h"

void c_material_blur::init(mm_resource_manager& manager, bool horizontal, bool is_depth_aware)
{
    depth_aware = is_depth_aware;
    create_program(manager, "gaussian_blur");
    vertexPosition_in = program->add_attribute("vertexPosition_in");
    vertexCoord0_in = program->add_attribute("vertexCoord0_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    texture_color = program->add_uniform("texture_color");
    // Without depth awareness the slot stays null, which bind tests before using it.
    if (depth_aware != 0)
        texture_depth = program->add_uniform("texture_depth");
    blur_radius = program->add_uniform("blur_radius");
    blur_size = program->add_uniform("blur_size");
    // Both directions share one shader source, and this define picks the one compiled.
    program->add_fragment_define(horizontal ? "HORIZONTAL_BLUR" : "VERTICAL_BLUR", "");
    add_fragment_switch("DEPTH_AWARE", depth_aware != 0);
}

void c_material_blur::bind(const mm_camera& camera, float radius, float texel_width, float texel_height)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    set_int(texture_color, 0);
    if (texture_depth != nullptr)
        set_int(texture_depth, 1);
    set_float(blur_radius, radius);
    // One texel is the inverse of the source's size: 640 pixels across give 0.0015625.
    set_vec2(blur_size, texel_width, texel_height);
}

void c_material_blur::apply(const mm_drawable_geometry<mm_vf_pos_uv>& quad, const mm_resource_target& source,
                            const mm_resource_target* depth) const
{
    bind_unit(0, source.color.gl_name);
    // A depth target passed to a plain blur is ignored.
    if (depth_aware != 0 && depth != nullptr)
        bind_unit(1, depth->color.gl_name);
    draw_quad(vertexPosition_in, vertexCoord0_in, quad);
}
