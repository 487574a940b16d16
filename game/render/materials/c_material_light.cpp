/*
 * Runs the main light's fullscreen pass over the g-buffer. init builds the program and fixes the
 * shadow filter, ambient occlusion and underwater ash choices in it as fragment defines, keeping
 * copies in the object. bind makes the program current, writes the frame's uniforms and hands out
 * texture units 0 to 5, checking the kept occlusion choice on the way. draw_fullscreen passes only
 * the quad and its attributes, so it relies on an earlier bind with no other program bound in
 * between.
 */
#include "game/render/materials/c_material_light.h"

#include "engine/render/mm_gl.h"
#include "game/services/settings/c_persistent_data_graphics.h"

#include <cstdio>

void c_material_light::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings,
                            bool with_underwater_ash)
{
    create_program(manager, "light");
    add_quad_attributes(*this);
    mat_view_proj = program->add_uniform("mat_view_proj");
    gdepth = program->add_uniform("gdepth");
    gnormal = program->add_uniform("gnormal");
    gcolor = program->add_uniform("gcolor");
    texture_ssao = program->add_uniform("texture_ssao");
    texture_water_depth = program->add_uniform("texture_water_depth");
    mat_view_proj_inverse = program->add_uniform("mat_view_proj_inverse");
    far_distances = program->add_uniform("far_distances");
    // Each array element gets its own handle, since bind uploads the matrices one at a time by
    // index.
    mat_world_to_shadow[0] = program->add_uniform("mat_world_to_shadow[0]");
    mat_world_to_shadow[1] = program->add_uniform("mat_world_to_shadow[1]");
    mat_world_to_shadow[2] = program->add_uniform("mat_world_to_shadow[2]");
    mat_world_to_shadow[3] = program->add_uniform("mat_world_to_shadow[3]");
    texture_shadow_main_light0 = program->add_uniform("texture_shadow_main_light0");
    camera_position = program->add_uniform("camera_position");
    camera_near = program->add_uniform("camera_near");
    camera_far = program->add_uniform("camera_far");
    light_direction = program->add_uniform("light_direction");
    light_color = program->add_uniform("light_color");
    light_intensity_global = program->add_uniform("light_intensity_global");
    sky_color_horizon = program->add_uniform("sky_color_horizon");
    sky_color_zenith = program->add_uniform("sky_color_zenith");
    ambient_color_low = program->add_uniform("ambient_color_low");
    ambient_color_high = program->add_uniform("ambient_color_high");
    fog_density = program->add_uniform("fog_density");
    rand_offset = program->add_uniform("rand_offset");
    ash_density = program->add_uniform("ash_density");
    ash_color = program->add_uniform("ash_color");
    is_underwater = program->add_uniform("is_underwater");
    underwater_color = program->add_uniform("underwater_color");
    is_ssao_enabled = program->add_uniform("is_ssao_enabled");
    camera_position_world = program->add_uniform("camera_position_world");
    graphics_offset = program->add_uniform("graphics_offset");

    shadow_quality = settings.shadow_quality;
    // Reduces the quality level to 0 or 1: a level of 2 is stored as 1.
    ssao = settings.ssao_quality != 0;
    // Sixteen bytes hold any 32-bit value: the longest, -2147483648, takes 11 characters and a
    // terminator.
    char quality[16];
    std::snprintf(quality, sizeof quality, "%d", int(shadow_quality));
    program->add_fragment_define("SHADOW_QUALITY", quality);
    add_fragment_switch("ENABLE_SSAO", ssao != 0);
    underwater_ash = with_underwater_ash ? 1 : 0;
    add_fragment_switch("ENABLE_UNDERWATER_ASH", underwater_ash != 0);
}

void c_material_light::bind(const mm_camera& fullscreen_camera, const mm_camera& render_camera,
                            const mm_camera& main_light_camera, const c_shadow_cascade (&cascades)[4],
                            const c_shadow_atlas& atlas, const mm_vec3& sky_horizon, const mm_vec3& sky_zenith,
                            uint32_t ambient_low, uint32_t ambient_high, const mm_vec3& color, float intensity_global,
                            float fog, uint8_t underwater, const mm_vec3& underwater_tint, float ash,
                            const mm_vec3& ash_tint, const mm_resource_target_multiple& gbuffer,
                            const mm_resource_target* ssao_target, const mm_resource_target* water_depth,
                            const mm_vec3& camera_world, uint8_t ssao_enabled, const mm_vec3_f64& origin)
{
    program->bind();
    // The quad is placed by the fullscreen camera, while the inverse matrix, position and near and
    // far planes below describe the render camera. Swapping the two would relate the screen to the
    // wrong view.
    set_matrix(mat_view_proj, fullscreen_camera.view_projection);
    set_inverse_view_projection(mat_view_proj_inverse, render_camera);
    set_camera_position(camera_position, render_camera);
    set_float(camera_near, render_camera.near_plane);
    set_float(camera_far, render_camera.far_plane);
    set_vec3(light_direction, main_light_camera.forward);
    // Read at the bind: the cascades are this frame's.
    glUniform4f(far_distances->location, cascades[0].far, cascades[1].far, cascades[2].far, cascades[3].far);
    // Matrix i belongs with component i of far_distances, as both come from cascades[i]: cascade 2
    // gives the third distance and mat_world_to_shadow[2].
    for (int i = 0; i < 4; ++i)
        set_matrix(mat_world_to_shadow[i], cascades[i].camera.view_projection);
    // An atlas without a target yields texture name 0, GL's default texture, instead of a read
    // through a null pointer.
    set_sampler(texture_shadow_main_light0, 4, atlas.target != nullptr ? atlas.target->depth.gl_name : 0u);
    set_vec3(sky_color_horizon, sky_horizon);
    set_vec3(sky_color_zenith, sky_zenith);
    set_color(ambient_color_low, ambient_low);
    set_color(ambient_color_high, ambient_high);
    set_vec3(light_color, color);
    set_float(light_intensity_global, intensity_global);
    set_float(fog_density, fog);
    set_flag(is_underwater, underwater != 0);
    set_vec3(underwater_color, underwater_tint);
    set_float(ash_density, ash);
    set_vec3(ash_color, ash_tint);
    // Each sampler has a unit of its own: normals 0, colours 1, depth 2, occlusion 3, shadows 4
    // and water depth 5. Giving two of them the same number would make both read one texture.
    set_sampler(gnormal, 0, attachment(gbuffer, 0));
    set_sampler(gcolor, 1, attachment(gbuffer, 1));
    set_sampler(gdepth, 2, gbuffer.depth.gl_name);
    // The program must have been built with occlusion and the caller must have a target; otherwise
    // unit 3 is left untouched here.
    if (ssao != 0 && ssao_target != nullptr)
        set_sampler(texture_ssao, 3, ssao_target->color.gl_name);
    // The sampler names unit 5 even without a target, which leaves whatever unit 5 holds.
    set_int(texture_water_depth, 5);
    if (water_depth != nullptr)
        bind_unit(5, water_depth->depth.gl_name);
    set_vec3(camera_position_world, camera_world);
    // A switch per bind, separate from the ssao member fixed at init: turning it off needs no
    // rebuild, but turning it on cannot add occlusion to a program built without it.
    set_flag(is_ssao_enabled, ssao_enabled != 0);
    set_position(graphics_offset, origin);
    set_random_pair(rand_offset);
}

void c_material_light::draw_fullscreen(const mm_drawable_geometry<mm_vf_pos_uv>& quad) const
{
    draw_quad(vertex_position_in, vertex_coord0_in, quad);
}
