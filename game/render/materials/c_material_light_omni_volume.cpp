/*
 * Draws point-light halos sphere by sphere against a depth pyramid. init registers its handles one
 * by one instead of calling add_point_light_uniforms, as this class has no members for the sky
 * colours, the tint or the random offset. bind fixes the cameras, textures and mip level for the
 * pass. draw supplies one light's values, including the underwater flag, which the plain omni
 * light takes at its bind.
 */
#include "game/render/materials/c_material_light_omni_volume.h"

#include "engine/render/mm_gl.h"

void c_material_light_omni_volume::init(mm_resource_manager& manager)
{
    create_program(manager, "light_omni_volume");
    vertex_position_in = program->add_attribute("vertex_position_in");
    mat_world = program->add_uniform("mat_world");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_view_proj_inverse = program->add_uniform("mat_view_proj_inverse");
    mip_level = program->add_uniform("mip_level");
    gnormal = program->add_uniform("gnormal");
    texture_depth = program->add_uniform("texture_depth");
    gcolor = program->add_uniform("gcolor");
    water_depth = program->add_uniform("water_depth");
    light_pos_range = program->add_uniform("light_pos_range");
    light_color = program->add_uniform("light_color");
    camera_position = program->add_uniform("camera_position");
    camera_direction = program->add_uniform("camera_direction");
    fog_density = program->add_uniform("fog_density");
    fog_density_water = program->add_uniform("fog_density_water");
    halo_factor = program->add_uniform("halo_factor");
    is_render_halo = program->add_uniform("is_render_halo");
    is_underwater = program->add_uniform("is_underwater");
}

void c_material_light_omni_volume::bind(const mm_camera& camera, const mm_camera& render_camera,
                                        const mm_resource_target_multiple& gbuffer,
                                        const mm_resource_target& water_depth_target,
                                        const mm_resource_target_mipmapped& depth_pyramid, int32_t level)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    // The sphere is projected through camera, but the scene is described by render_camera, so the
    // inverse and the position come from there.
    set_inverse_view_projection(mat_view_proj_inverse, render_camera);
    set_camera_position(camera_position, render_camera);
    // Taken from camera and not from render_camera, so the two are expected to look the same way.
    set_vec3(camera_direction, camera.forward);
    // Passed on without a range check, so it has to be a level that depth_pyramid holds.
    set_int(mip_level, level);
    set_sampler(gnormal, 0, attachment(gbuffer, 0));
    set_sampler(texture_depth, 1, depth_pyramid.color.gl_name);
    set_sampler(gcolor, 2, attachment(gbuffer, 1));
    set_sampler(water_depth, 3, water_depth_target.depth.gl_name);
}

void c_material_light_omni_volume::draw(const mm_resource_geometry& geometry, const mm_mat4& world, float x, float y,
                                        float z, const mm_vec3& color, float range, float fog, float fog_water,
                                        uint8_t halo, float halo_strength, uint8_t underwater) const
{
    set_matrix(mat_world, world);
    glUniform4f(light_pos_range->location, x, y, z, range);
    set_vec3(light_color, color);
    set_float(fog_density, fog);
    set_flag(is_render_halo, halo != 0);
    // Sent even when the halo is off; the flag above and this strength are separate uniforms.
    set_float(halo_factor, halo_strength);
    set_float(fog_density_water, fog_water);
    set_flag(is_underwater, underwater != 0);
    if (!begin_draw(geometry))
        return;
    // Reads the first 12 bytes of each 28-byte vertex, three floats of position, and steps over
    // the rest.
    attribute_floats(vertex_position_in, 3, 28, 0);
    draw_range(geometry, 0, 0);
}
