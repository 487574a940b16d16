/*
 * Adds point lights one sphere at a time. bind sets the camera and the shared surroundings, then
 * each draw writes its own light's uniforms and issues the sphere. The sky colours, tint and
 * underwater flag belong to the bind, while fog density belongs to the draw, so lights with
 * different fog can share one bind.
 */
#include "game/render/materials/c_material_light_omni.h"

#include "engine/render/mm_gl.h"

float c_material_light_omni::offset_accumulator = 0.0f;

void c_material_light_omni::init(mm_resource_manager& manager)
{
    create_program(manager, "light_omni");
    vertex_position_in = program->add_attribute("vertex_position_in");
    mat_world = program->add_uniform("mat_world");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_view_proj_inverse = program->add_uniform("mat_view_proj_inverse");
    gnormal = program->add_uniform("gnormal");
    gdepth = program->add_uniform("gdepth");
    gcolor = program->add_uniform("gcolor");
    water_depth = program->add_uniform("water_depth");
    add_point_light_uniforms(*this);
}

void c_material_light_omni::bind(const mm_camera& camera, const mm_camera& render_camera,
                                 const mm_resource_target_multiple& gbuffer,
                                 const mm_resource_target& water_depth_target, const mm_vec3& underwater_tint,
                                 const mm_vec3& sky_horizon, const mm_vec3& sky_zenith, uint8_t underwater)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    bind_point_light_surroundings(*this, render_camera, gbuffer, water_depth_target, underwater_tint, sky_horizon,
                                  sky_zenith, underwater);
    set_accumulated_offset(rand_offset, offset_accumulator);
}

void c_material_light_omni::draw(const mm_resource_geometry& geometry, const mm_mat4& world, float x, float y,
                                 float z, const mm_vec3& color, float range, float fog, uint8_t halo) const
{
    set_matrix(mat_world, world);
    // The range travels in the fourth component: a light at (1, 2, 3) reaching 10 is sent as (1,
    // 2, 3, 10). The sphere's size comes from the world matrix instead, so the two have to agree.
    glUniform4f(light_pos_range->location, x, y, z, range);
    set_vec3(light_color, color);
    set_float(fog_density, fog);
    set_flag(is_render_halo, halo != 0);
    // When begin_draw returns false nothing is drawn, though the uniforms above have already been
    // set.
    if (!begin_draw(geometry))
        return;
    attribute_floats(vertex_position_in, 3, 28, 0);
    draw_range(geometry, 0, 0);
}
