/*
 * Feeds a spot light pass that reads the G-buffer: init looks up the program's slots once, bind
 * loads what a run of lights shares, and draw adds one light's values and issues its geometry.
 * Uniforms go to the current program, so bind must come before the draws, with no other program
 * bound in between. Units 0, 1, 2 and 5 hold the G-buffer and water depth for the whole run, while
 * draw refills 3 and 4 for each light.
 */
#include "game/render/materials/c_material_light_spot.h"

#include "engine/render/mm_gl.h"

void c_material_light_spot::init(mm_resource_manager& manager)
{
    create_program(manager, "light_spot");
    vertex_position_in = program->add_attribute("vertex_position_in");
    mat_world = program->add_uniform("mat_world");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_view_proj_inverse = program->add_uniform("mat_view_proj_inverse");
    mat_world_to_shadow = program->add_uniform("mat_world_to_shadow");
    gcolor = program->add_uniform("gcolor");
    gnormal = program->add_uniform("gnormal");
    gdepth = program->add_uniform("gdepth");
    texture_shadow = program->add_uniform("texture_shadow");
    texture_ies = program->add_uniform("texture_ies");
    water_depth = program->add_uniform("water_depth");
    light_pos_range = program->add_uniform("light_pos_range");
    light_color = program->add_uniform("light_color");
    is_underwater = program->add_uniform("is_underwater");
    underwater_color = program->add_uniform("underwater_color");
    fog_density = program->add_uniform("fog_density");
    camera_position = program->add_uniform("camera_position");
}

void c_material_light_spot::bind(float fog, const mm_camera& render_camera, const mm_resource_target_multiple& gbuffer,
                                 const mm_resource_target& water_depth_target, const mm_vec3& underwater_tint,
                                 uint8_t underwater)
{
    program->bind();
    set_matrix(mat_view_proj, render_camera.view_projection);
    set_inverse_view_projection(mat_view_proj_inverse, render_camera);
    set_camera_position(camera_position, render_camera);
    set_float(fog_density, fog);
    set_vec3(underwater_color, underwater_tint);
    set_flag(is_underwater, underwater != 0);
    // Colour comes from attachment 1 and normals from attachment 0, the reverse of their unit
    // order.
    set_sampler(gcolor, 0, attachment(gbuffer, 1));
    set_sampler(gnormal, 1, attachment(gbuffer, 0));
    set_sampler(gdepth, 2, gbuffer.depth.gl_name);
    set_int(texture_shadow, 3);
    set_int(texture_ies, 4);
    set_sampler(water_depth, 5, water_depth_target.depth.gl_name);
}

void c_material_light_spot::draw(const mm_resource_geometry& geometry, const mm_mat4& world, float range,
                                 const mm_vec3& color, const mm_resource_texture* ies,
                                 const mm_resource_target* shadow_map, const mm_mat4& world_to_shadow) const
{
    set_matrix(mat_world, world);
    set_matrix(mat_world_to_shadow, world_to_shadow);
    // One vec4 carries position and range: a translation of (10, 4, -2) with range 30 uploads (10,
    // 4, -2, 30).
    glUniform4f(light_pos_range->location, world.m[12], world.m[13], world.m[14], range);
    set_vec3(light_color, color);
    // A missing shadow map or profile binds texture name 0, so the previous light's texture does
    // not stay on the unit.
    bind_unit(3, shadow_map != nullptr ? shadow_map->depth.gl_name : 0u);
    bind_unit(4, ies != nullptr ? ies->gl_name : 0u);
    if (!begin_draw(geometry))
        return;
    // Vertices lie 28 bytes apart, and just the 12 bytes of position at offset 0 are read.
    attribute_floats(vertex_position_in, 3, 28, 0);
    draw_range(geometry, 0, 0);
}
