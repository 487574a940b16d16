/*
 * Turns a depth buffer into the first level of a chain of view distances by drawing one quad. bind
 * sets the cameras and the kind of distance; the two public apply methods then differ just in
 * where they take the depth texture from, and both end in apply_depth.
 */
#include "game/render/materials/c_material_downsample_depth.h"

void c_material_downsample_depth::init(mm_resource_manager& manager)
{
    create_program(manager, "downsample_depth");
    add_quad_attributes(*this);
    mat_proj = program->add_uniform("mat_proj");
    mat_view_proj = program->add_uniform("mat_view_proj");
    texture_diffuse = program->add_uniform("texture_diffuse");
    previous_mip_level = program->add_uniform("previous_mip_level");
    is_ray_distance = program->add_uniform("is_ray_distance");
}

void c_material_downsample_depth::bind(const mm_camera& fullscreen_camera, const mm_camera& render_camera,
                                       bool ray_distance)
{
    program->bind();
    // The two cameras have separate jobs: the projection comes from the one the scene was rendered
    // with, as it is needed to turn depth into distance, while the fullscreen camera places the
    // quad. Swapping them would break both.
    set_matrix(mat_proj, render_camera.projection);
    set_matrix(mat_view_proj, fullscreen_camera.view_projection);
    set_int(texture_diffuse, 0);
    set_int(is_ray_distance, ray_distance ? 1 : 0);
}

void c_material_downsample_depth::apply(const mm_drawable_geometry<mm_vf_pos_uv>& quad,
                                        const mm_resource_target_multiple& gbuffer) const
{
    apply_depth(quad, gbuffer.depth.gl_name);
}

void c_material_downsample_depth::apply_from_target(const mm_drawable_geometry<mm_vf_pos_uv>& quad,
                                                    const mm_resource_target& target) const
{
    apply_depth(quad, target.depth.gl_name);
}

void c_material_downsample_depth::apply_depth(const mm_drawable_geometry<mm_vf_pos_uv>& quad,
                                              uint32_t depth_texture) const
{
    // Set before each draw, as the value selects the source: -1 means a depth buffer and not an
    // earlier level of the chain.
    set_int(previous_mip_level, -1);
    bind_unit(0, depth_texture);
    draw_quad(vertex_position_in, vertex_coord0_in, quad);
}
