/*
 * Sets up what a pipeline needs before its first frame: the materials, the render targets, the
 * shared quads and the camera that views the full-screen one. Several materials are built from the
 * graphics settings as they are now, and renderer_create_render_targets later rebuilds those whose
 * settings change. A constructor argument altered here therefore has to be altered in that rebuild
 * as well. The quad and camera helpers can also be called on their own.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/system/mm_clock.h"
#include "engine/platform/mm_platform_base.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_render_target_arguments.h"
#include "game/services/c_application_data.h"

#include <cctype>
#include <string>

bool renderer_name_is_amd(const char* renderer_name)
{
    // A null name is read as empty and gives false, since neither substring is found.
    std::string name = renderer_name != nullptr ? renderer_name : "";
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name.find("vega") != std::string::npos || name.find("amd") != std::string::npos;
}

namespace
{

// The corners every full-screen quad shares, counter-clockwise from the bottom left, with
// their texture coordinates.
constexpr float quad_corners[4][5] = {{-1, -1, 0, 0, 0}, {-1, 1, 0, 0, 1}, {1, 1, 0, 1, 1}, {1, -1, 0, 1, 0}};
constexpr uint32_t white = 0xffffffffu;

void fill_quads(c_render_pipeline& p, mm_resource_manager& manager)
{
    // The buffers come first, because the vertex pointers below are taken from them.
    p.marker_quad.create_buffers(manager);
    p.monitor_quad.create_buffers(manager);
    p.depth_quad.create_buffers(manager);
    // Red, green, blue and yellow, red in the lowest byte.
    const uint32_t marker_colors[4] = {0xff0000ffu, 0xff00ff00u, 0xffff0000u, 0xff00ffffu};
    mm_vf_pos_clr_normal* marker = p.marker_quad.vertex_buffer->vertices();
    mm_vf_pos_uv_clr* monitor = p.monitor_quad.vertex_buffer->vertices();
    mm_vf_pos_clr_normal* depth = p.depth_quad.vertex_buffer->vertices();
    for (int i = 0; i < 4; ++i)
    {
        // The first three numbers are the position and the last two the texture coordinates.
        // Corner 1 is the top left: position (-1, 1, 0), texture (0, 1), and green in the marker
        // quad.
        const float* c = quad_corners[i];
        marker[i] = {c[0], c[1], c[2], marker_colors[i], 0.0f, 0.0f, -1.0f};
        monitor[i] = {c[0], c[1], c[2], white, c[3], c[4]};
        depth[i] = {c[0], c[1], c[2], white, 0.0f, 0.0f, -1.0f};
    }
}

} // namespace

// Its corners run from -1 to 1, the same extents as renderer_update_fullscreen_camera sets, so the
// quad exactly fills that camera's picture. Change one and the other must follow.
void renderer_fill_fullscreen_quad(mm_drawable_geometry_quad<mm_vf_pos_uv>& quad, mm_resource_manager& manager)
{
    quad.create_buffers(manager);
    mm_vf_pos_uv* vertices = quad.vertex_buffer->vertices();
    for (int i = 0; i < 4; ++i)
    {
        const float* c = quad_corners[i];
        vertices[i] = {c[0], c[1], c[2], c[3], c[4]};
    }
}

void renderer_update_fullscreen_camera(mm_camera_orthographic& camera)
{
    camera.set_extents(-1.0f, 1.0f, -1.0f, 1.0f);
    // The quad lies at z = 0, one unit from this camera and so between the near plane at 0.1 and
    // the far plane at 2. The update comes last because the extents, position and planes must be
    // set before it.
    math_mat4_f64_translation(camera.transform) = {0.0, 0.0, -1.0};
    camera.near_plane = 0.1f;
    camera.far_plane = 2.0f;
    camera.update(1.0f);
}

void renderer_create_materials(c_render_pipeline& p, mm_platform_base& platform,
                               const c_application_data& application_data, mm_resource_manager& m,
                               const c_persistent_data_graphics& s)
{
    p.is_amd_gpu = renderer_name_is_amd(application_data.system_info.gl_renderer.c_str());

    p.weather_particle.init(m, s);
    p.rain_splash.init(m, s);
    p.depth.init(m, true);
    p.depth_particle.init(m);
    p.depth_below_water.init(m);
    p.depth_height.init(m);
    p.depth_height_plane.init(m);
    p.depth_anim.init(m, true);
    p.depth_ocean.init(m, true);
    p.depth_instanced.init(m, true);
    p.water.init(m, s);
    // Differs from the water above by the last argument. The rebuild after a reflection change has
    // to pass the same false.
    p.water_clear_air.init(m, s, false);
    // The last argument separates trees from foliage, and likewise the two fish below. The
    // velocity rebuild reads it back from the material itself, from still or additive.
    p.trees.init(m, s, false);
    p.foliage.init(m, s, true);
    p.fish.init(m, s, false);
    p.fish_b.init(m, s, true);
    p.opaque.init(m, s);
    p.opaque_damaged.init(m, s);
    p.opaque_dither.init(m, s);
    p.opaque_clip.init(m, s);
    p.opaque_anim.init(m, s);
    p.glass_anim.init(m);
    p.additive_anim.init(m);
    p.opaque_animated_vertices.init(m, s);
    p.opaque_textured.init(m, s);
    p.additive.init(m);
    p.additive_clip.init(m);
    p.additive_textured.init(m);
    p.additive_monitor.init(m);
    p.additive_lava.init(m);
    p.foam_particle.init(m, s);
    p.ocean_foam.init(m, s);
    p.glass.init(m);
    p.glass_clip.init(m);
    p.brightness_filter.init(m);
    // The first flag picks the direction and the second the depth variant, so the four blurs cover
    // each combination once.
    p.blur_horizontal.init(m, true, false);
    p.blur_vertical.init(m, false, false);
    p.blur_horizontal_depth.init(m, true, true);
    p.blur_vertical_depth.init(m, false, true);
    // Bloom is fixed when the material is built, and both tonemaps take the same value; the later
    // check looks at this one and rebuilds the pair.
    p.tonemap.init(m, (s.flags & c_persistent_data_graphics::flag_bloom) != 0);
    p.tonemap_plain.init(m, (s.flags & c_persistent_data_graphics::flag_bloom) != 0, false);
    p.ssao.init(m, s.ssao_quality);
    p.ssao_blur_horizontal.init(m, true);
    p.ssao_blur_vertical.init(m, false);
    p.fxaa.init(m);
    p.temporal_aa.init(m);
    p.motion_blur.init(m);
    p.light.init(m, s);
    p.light_clear_air.init(m, s, false);
    p.light_heatmap_apply.init(m);
    p.light_omni.init(m);
    p.light_omni_volume.init(m);
    p.light_omni_heatmap.init(m);
    p.light_lava_heatmap.init(m);
    p.light_tube.init(m);
    p.light_spot.init(m);
    p.light_spot_volume.init(m);
    p.light_spot_volume_composite.init(m);
    p.light_spot_flare.init(m);
    p.light_flare.init(m);
    p.downsample.init(m);
    p.downsample_depth.init(m);
    p.debug.init(m);
    p.basic_texture.init(m);
    p.smoke.init(m, s);
    p.smoke_disolve.init(m, s);
    p.bubbles.init(m, s);
    p.water_jet.init(m, s);
    p.fire.init(m, s);
    p.flare.init(m, s);
    p.sky.init(m, s);
    p.wind_particle.init(m);
    p.underwater_plant.init(m, s);
    p.stars.init(m);
    p.white_noise.init(m);
    p.shockwave.init(m);
    p.tornado.init(m);
    p.volcanic_ash.init(m);
    p.shadow_depth.init(m, false);
    p.shadow_depth_anim.init(m, false);
    p.shadow_depth_instanced.init(m, false);
    p.shadow_depth_ocean.init(m, false);

    p.main_targets.create(m, render_target_arguments_main(s, application_data.persistent.flags, uint32_t(platform.window_width),
                                                          uint32_t(platform.window_height)));
    // The secondary size does not come from the window: its arguments are made from the settings
    // and persistent flags alone.
    if (p.secondary_views)
        p.secondary_targets.create(m, render_target_arguments_secondary(s, application_data.persistent.flags));

    fill_quads(p, m);
    renderer_fill_fullscreen_quad(p.fullscreen_quad, m);
    renderer_update_fullscreen_camera(p.fullscreen_camera);

    p.is_first_frame = true;
    // Starts the frame clock, so the first call of renderer_create_render_targets measures from
    // here. Until then the rate reads 0.
    p.fps_clock_ms = get_time_ms();
    p.frames_per_second = 0;
}
