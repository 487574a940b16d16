/*
 * Lays the lava heat map over the screen with a quad, borrowing the point-light helpers that the
 * omni light also uses. bind places the quad with one camera, describes the scene with a second
 * and passes a third that maps world positions into the heat map. draw fills in fixed glow values
 * where the omni light would take them from its caller, and needs bind first.
 */
#include "game/render/materials/c_material_light_heatmap_apply.h"

// One value for all instances of this class, separate from the omni light's accumulator of the
// same name.
float c_material_light_heatmap_apply::offset_accumulator = 0.0f;

void c_material_light_heatmap_apply::init(mm_resource_manager& manager)
{
    create_program(manager, "light_heatmap_apply");
    add_quad_attributes(*this);
    mat_world = program->add_uniform("mat_world");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_view_proj_inverse = program->add_uniform("mat_view_proj_inverse");
    mat_world_to_heatmap = program->add_uniform("mat_world_to_heatmap");
    gnormal = program->add_uniform("gnormal");
    gdepth = program->add_uniform("gdepth");
    gcolor = program->add_uniform("gcolor");
    water_depth = program->add_uniform("water_depth");
    texture_heatmap = program->add_uniform("texture_heatmap");
    // Has to fill the handles not assigned above that bind and draw go on to use, such as
    // rand_offset and light_color.
    add_point_light_uniforms(*this);
}

void c_material_light_heatmap_apply::bind(const mm_camera& fullscreen_camera, const mm_camera& render_camera,
                                          const mm_camera& heatmap_camera, const mm_resource_target_multiple& gbuffer,
                                          const mm_resource_target& water_depth_target,
                                          const mm_resource_target& heatmap, const mm_vec3& underwater_tint,
                                          const mm_vec3& sky_horizon, const mm_vec3& sky_zenith, uint8_t underwater)
{
    program->bind();
    set_matrix(mat_view_proj, fullscreen_camera.view_projection);
    set_matrix(mat_world_to_heatmap, heatmap_camera.view_projection);
    bind_point_light_surroundings(*this, render_camera, gbuffer, water_depth_target, underwater_tint, sky_horizon,
                                  sky_zenith, underwater);
    set_sampler(texture_heatmap, 4, heatmap.color.gl_name);
    set_accumulated_offset(rand_offset, offset_accumulator);
}

void c_material_light_heatmap_apply::draw(const mm_drawable_geometry<mm_vf_pos_uv>& quad) const
{
    set_vec3(light_color, 20.0f, 4.0f, 0.0f);
    set_float(fog_density, 0.0005f);
    // Uniforms keep their last value, so the halo is switched off explicitly at each draw.
    set_flag(is_render_halo, false);
    draw_quad(vertex_position_in, vertex_coord0_in, quad);
}
