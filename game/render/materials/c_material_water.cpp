/*
 * Draws the sea over a lit scene whose colour and depth it reads as textures. Init fixes the
 * reflection and underwater switches of the program; bind then loads the camera, scene, sky, light
 * and wave values that the patches share, and draw adds only a patch's world matrix before issuing
 * its indices. Several draws can follow one bind.
 */
#include "game/render/materials/c_material_water.h"

#include "engine/render/mm_gl.h"
#include "engine/templates/mm_vertex_formats.h"
#include "game/render/frame/c_sea_surface_uniforms.h"
#include "game/services/settings/c_persistent_data_graphics.h"

#include <cstddef>

namespace
{

// Clip space to the pixels of a w x h target: x and y scaled and moved by half the size.
mm_mat4 water_pixel_matrix(uint32_t w, uint32_t h)
{
    // For a width of 1920, m[0] and m[12] are both 960, so x = -1 lands on 0 and x = 1 on 1920.
    // The elements not written here keep what mm_mat4 starts with, and the result depends on them.
    mm_mat4 m;
    m.m[0] = float(w) * 0.5f;
    m.m[5] = float(h) * 0.5f;
    m.m[12] = float(w) * 0.5f;
    m.m[13] = float(h) * 0.5f;
    return m;
}

void water_vec3(const mm_program_slot* slot, const mm_vec3& v)
{
    // Writes to the program in use, so program->bind() must have run, and the slot must not be
    // null because its location is read directly.
    glUniform3f(slot->location, v.x, v.y, v.z);
}

} // namespace

void c_material_water::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings,
                            bool with_underwater_ash)
{
    // Read once: flags of 24 give 24 & 16 = 16, stored as 1, while flags of 8 give 0. A later
    // change to the settings needs another init to take effect.
    reflection = (settings.flags & graphics_flag_reflection) != 0;
    create_program(manager, "ocean");
    vertex_position_in = program->add_attribute("vertex_position_in");
    vertex_normal_in = program->add_attribute("vertex_normal_in");
    mat_view = program->add_uniform("mat_view");
    mat_proj_to_pixel = program->add_uniform("mat_proj_to_pixel");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    add_sea_map_uniforms(*this);
    is_scale_height = program->add_uniform("is_scale_height");
    world_offset = program->add_uniform("world_offset");
    sky_color_horizon = program->add_uniform("sky_color_horizon");
    sky_color_zenith = program->add_uniform("sky_color_zenith");
    underwater_color = program->add_uniform("underwater_color");
    texture_color = program->add_uniform("texture_color");
    texture_depth = program->add_uniform("texture_depth");
    screen_size = program->add_uniform("screen_size");
    fog_density = program->add_uniform("fog_density");
    ash_density = program->add_uniform("ash_density");
    ash_color = program->add_uniform("ash_color");
    rand_offset = program->add_uniform("rand_offset");
    is_underwater = program->add_uniform("is_underwater");
    camera_position = program->add_uniform("camera_position");
    light_direction = program->add_uniform("light_direction");
    light_intensity_global = program->add_uniform("light_intensity_global");
    light_color = program->add_uniform("light_color");
    add_wave_event_uniforms(*this);
    add_fragment_switch("ENABLE_REFLECTION", reflection != 0);
    underwater_ash = with_underwater_ash ? 1 : 0;
    add_fragment_switch("ENABLE_UNDERWATER_ASH", underwater_ash != 0);
}

void c_material_water::bind(const mm_camera& camera, const mm_camera& sun_camera, const mm_resource_target& scene_color,
                            uint32_t scene_depth, const mm_resource_texture* sea_map,
                            const mm_vec3& horizon, const mm_vec3& zenith, const mm_vec3& underwater, float fog,
                            float ash, const mm_vec3& ash_rgb, float light_intensity, const mm_vec3& light_rgb,
                            uint8_t underwater_on, float wave_timer_value, const mm_vec3& wave_origin_value,
                            float wave_magnitude_value, float whirlpool_factor_value, const mm_vec3_f64& offset)
{
    // This matrix and screen_size below both take the colour target's size, so they have to change
    // together.
    const mm_mat4 pixel = water_pixel_matrix(scene_color.width, scene_color.height);
    program->bind();
    set_matrix(mat_view, camera.view);
    // The projection applies first and the pixel scaling after it, taking view-space points to
    // pixel positions once divided by w.
    set_matrix(mat_proj_to_pixel, math_mat4_mul(pixel, camera.projection));
    set_matrix(mat_view_proj, camera.view_projection);
    // Tells the program whether a sea map was given; with null the flag is off.
    set_flag(is_scale_height, sea_map != nullptr);
    set_sea_map(*this, sea_map, offset);
    set_sampler(texture_color, 1, scene_color.color.gl_name);
    set_sampler(texture_depth, 2, scene_depth);
    glUniform2f(screen_size->location, float(scene_color.width), float(scene_color.height));
    water_vec3(sky_color_horizon, horizon);
    water_vec3(sky_color_zenith, zenith);
    water_vec3(underwater_color, underwater);
    set_float(fog_density, fog);
    set_float(ash_density, ash);
    water_vec3(ash_color, ash_rgb);
    // A fresh pair every bind: one draw per component.
    const float a = random_unit();
    // Named variables fix the order of the two random draws; as arguments of one call, C++ would
    // leave it open.
    const float b = random_unit();
    glUniform2f(rand_offset->location, a, b);
    set_position(camera_position, math_mat4_f64_translation(camera.transform));
    // The sun camera looks along its transform's third column.
    const mm_mat4_f64& sun = sun_camera.transform;
    // Elements 8 to 10 hold that column, since the matrix is stored column by column, four
    // elements each.
    glUniform3f(light_direction->location, float(sun.m[8]), float(sun.m[9]), float(sun.m[10]));
    water_vec3(light_color, light_rgb);
    set_float(light_intensity_global, light_intensity);
    set_flag(is_underwater, underwater_on != 0);
    set_wave_event(*this, wave_timer_value, wave_origin_value, wave_magnitude_value, whirlpool_factor_value);
}

void c_material_water::draw(const mm_resource_geometry& geometry, const mm_mat4& world, uint32_t first,
                            uint32_t count)
{
    set_matrix(mat_world, world);
    if (!begin_draw(geometry))
        return;
    // Stride and offsets come from the vertex struct itself, so they follow a change to its
    // layout. Its uv is skipped, as this program takes only position and normal.
    constexpr uint32_t stride = sizeof(mm_vf_pos_uv_normal);
    attribute_floats(vertex_position_in, 3, stride, offsetof(mm_vf_pos_uv_normal, x));
    attribute_floats(vertex_normal_in, 3, stride, offsetof(mm_vf_pos_uv_normal, nx));
    draw_range(geometry, first, count);
}
