/*
 * Renders spot light beams in two stages. Both public bind overloads reduce their depth source to
 * a texture name and meet in bind_texture_names, which makes the program current and loads the
 * cameras, fog, step count and shared textures. Each draw then writes one light's uniforms,
 * refills units 1 and 2 and issues the cone. The units and uniforms set by the bind must still be
 * in place when draw runs.
 */
#include "game/render/materials/c_material_light_spot_volume.h"

#include "engine/render/mm_gl.h"

// Static, so all instances share one running offset rather than each starting its own.
float c_material_light_spot_volume::offset_accumulator = 0.0f;

void c_material_light_spot_volume::init(mm_resource_manager& manager)
{
    create_program(manager, "light_spot_volume");
    vertex_position_in = program->add_attribute("vertex_position_in");
    mat_world = program->add_uniform("mat_world");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world_to_shadow = program->add_uniform("mat_world_to_shadow");
    mat_world_to_water_camera = program->add_uniform("mat_world_to_water_camera");
    texture_depth = program->add_uniform("texture_depth");
    texture_ies = program->add_uniform("texture_ies");
    texture_shadow = program->add_uniform("texture_shadow");
    texture_water_depth = program->add_uniform("texture_water_depth");
    light_pos_range = program->add_uniform("light_pos_range");
    light_direction = program->add_uniform("light_direction");
    light_fov = program->add_uniform("light_fov");
    light_color = program->add_uniform("light_color");
    camera_position = program->add_uniform("camera_position");
    camera_direction = program->add_uniform("camera_direction");
    fog_density = program->add_uniform("fog_density");
    rand_offset = program->add_uniform("rand_offset");
    is_camera_inside_volume = program->add_uniform("is_camera_inside_volume");
    underwater_color = program->add_uniform("underwater_color");
    num_sample_steps = program->add_uniform("num_sample_steps");
}

void c_material_light_spot_volume::bind_texture_names(float fog, const mm_camera& render_camera,
                                                      const mm_camera& water_camera, uint32_t depth_texture,
                                                      const mm_resource_target& water, const mm_vec3& underwater_tint,
                                                      int32_t sample_steps)
{
    program->bind();
    set_matrix(mat_view_proj, render_camera.view_projection);
    // The water camera's view-projection goes with the water depth on unit 3: a world position has
    // to pass through this matrix before it can be compared with that depth.
    set_matrix(mat_world_to_water_camera, water_camera.view_projection);
    set_camera_position(camera_position, render_camera);
    set_vec3(camera_direction, render_camera.forward);
    set_float(fog_density, fog);
    set_vec3(underwater_color, underwater_tint);
    set_int(num_sample_steps, sample_steps);
    // The offset moves per bind, not per draw, so the beams drawn after one bind share the same
    // value.
    set_accumulated_offset(rand_offset, offset_accumulator);
    set_sampler(texture_depth, 0, depth_texture);
    // The samplers for the profile and shadow map get their unit numbers here and their textures
    // in draw; the numbers must match the bind_unit calls there.
    set_int(texture_ies, 1);
    set_int(texture_shadow, 2);
    set_sampler(texture_water_depth, 3, water.depth.gl_name);
}

void c_material_light_spot_volume::draw(const mm_resource_geometry& geometry, const mm_mat4& world,
                                        const mm_vec3& direction, float range, float field_of_view,
                                        const mm_vec3& color, const mm_resource_texture* ies,
                                        const mm_resource_target* shadow_map, const mm_mat4& world_to_shadow,
                                        uint8_t camera_inside) const
{
    set_matrix(mat_world, world);
    set_matrix(mat_world_to_shadow, world_to_shadow);
    // The position comes from the matrix's translation, with the range in w, while the direction
    // is a separate argument that is not derived from the matrix.
    glUniform4f(light_pos_range->location, world.m[12], world.m[13], world.m[14], range);
    set_vec3(light_direction, direction);
    set_float(light_fov, field_of_view);
    set_vec3(light_color, color);
    set_flag(is_camera_inside_volume, camera_inside != 0);
    // Name 0 clears the unit for a light that has no profile or shadow map, so it does not inherit
    // the last light's.
    bind_unit(1, ies != nullptr ? ies->gl_name : 0u);
    bind_unit(2, shadow_map != nullptr ? shadow_map->depth.gl_name : 0u);
    if (!begin_draw(geometry))
        return;
    attribute_floats(vertex_position_in, 3, 28, 0);
    draw_range(geometry, 0, 0);
}
