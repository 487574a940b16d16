#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_drawable_geometry.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_vertex_formats.h"
#include "game/render/materials/c_material_additive.h"
#include "game/render/materials/c_material_additive_anim.h"
#include "game/render/materials/c_material_additive_clip.h"
#include "game/render/materials/c_material_additive_lava.h"
#include "game/render/materials/c_material_additive_monitor.h"
#include "game/render/materials/c_material_additive_textured.h"
#include "game/render/materials/c_material_basic_texture.h"
#include "game/render/materials/c_material_blur.h"
#include "game/render/materials/c_material_brightness_filter.h"
#include "game/render/materials/c_material_bubbles.h"
#include "game/render/materials/c_material_water_jet.h"
#include "game/render/materials/c_material_debug.h"
#include "game/render/materials/c_material_depth.h"
#include "game/render/materials/c_material_depth_anim.h"
#include "game/render/materials/c_material_depth_below_water.h"
#include "game/render/materials/c_material_depth_height_plane.h"
#include "game/render/materials/c_material_depth_instanced.h"
#include "game/render/materials/c_material_depth_ocean.h"
#include "game/render/materials/c_material_depth_particle.h"
#include "game/render/materials/c_material_downsample.h"
#include "game/render/materials/c_material_downsample_depth.h"
#include "game/render/materials/c_material_fire.h"
#include "game/render/materials/c_material_fish.h"
#include "game/render/materials/c_material_flare.h"
#include "game/render/materials/c_material_foam_particle.h"
#include "game/render/materials/c_material_foliage_instanced.h"
#include "game/render/materials/c_material_fxaa.h"
#include "game/render/materials/c_material_glass.h"
#include "game/render/materials/c_material_glass_anim.h"
#include "game/render/materials/c_material_light.h"
#include "game/render/materials/c_material_light_flare.h"
#include "game/render/materials/c_material_light_heatmap_apply.h"
#include "game/render/materials/c_material_light_lava_heatmap.h"
#include "game/render/materials/c_material_light_omni.h"
#include "game/render/materials/c_material_light_omni_heatmap.h"
#include "game/render/materials/c_material_light_omni_volume.h"
#include "game/render/materials/c_material_light_spot.h"
#include "game/render/materials/c_material_light_spot_flare.h"
#include "game/render/materials/c_material_light_spot_volume.h"
#include "game/render/materials/c_material_light_spot_volume_composite.h"
#include "game/render/materials/c_material_light_tube.h"
#include "game/render/materials/c_material_motion_blur.h"
#include "game/render/materials/c_material_ocean_foam.h"
#include "game/render/materials/c_material_opaque.h"
#include "game/render/materials/c_material_opaque_anim.h"
#include "game/render/materials/c_material_opaque_animated_vertices.h"
#include "game/render/materials/c_material_opaque_clip.h"
#include "game/render/materials/c_material_opaque_damaged.h"
#include "game/render/materials/c_material_opaque_dither.h"
#include "game/render/materials/c_material_opaque_textured.h"
#include "game/render/materials/c_material_rain_splash.h"
#include "game/render/materials/c_material_shockwave.h"
#include "game/render/materials/c_material_sky.h"
#include "game/render/materials/c_material_smoke.h"
#include "game/render/materials/c_material_smoke_disolve.h"
#include "game/render/materials/c_material_ssao.h"
#include "game/render/materials/c_material_ssao_blur.h"
#include "game/render/materials/c_material_stars.h"
#include "game/render/materials/c_material_temporal_aa.h"
#include "game/render/materials/c_material_tonemap.h"
#include "game/render/materials/c_material_tornado.h"
#include "game/render/materials/c_material_underwater_plant.h"
#include "game/render/materials/c_material_volcanic_ash.h"
#include "game/render/materials/c_material_water.h"
#include "game/render/materials/c_material_weather_particle.h"
#include "game/render/materials/c_material_white_noise.h"
#include "game/render/materials/c_material_wind_particle.h"
#include "game/render/profiler/c_gpu_profiler_section.h"
#include "game/render/resources/c_render_target_set.h"

#include <cstdint>

class c_application_data;
class c_persistent_data_graphics;
class mm_platform_base;

// The 3D renderer's state: every material, the player's and the secondary view's targets,
// the full-screen geometry and camera, this frame's jitter and view-projection, the GPU
// profiler's sections and the debug switches. Each state that draws owns one. Construction
// and destruction make no GL call, so the owner may run them on its loading worker; every
// other use is on the main thread.
class c_render_pipeline
{
public:
    c_render_pipeline();
    ~c_render_pipeline();
    c_render_pipeline(const c_render_pipeline&) = delete;
    c_render_pipeline& operator=(const c_render_pipeline&) = delete;

    c_material_weather_particle weather_particle;
    c_material_rain_splash rain_splash;
    c_material_depth depth;
    c_material_depth_particle depth_particle;
    c_material_depth_below_water depth_below_water;
    c_material_depth_height depth_height;
    c_material_depth_height_plane depth_height_plane;
    c_material_depth_anim depth_anim;
    c_material_depth_ocean depth_ocean;
    c_material_depth_instanced depth_instanced;
    c_material_water water;
    // The sea and the sun's light without the underwater view and the ash, for the views
    // above the water with no ash in the air.
    c_material_water water_clear_air;
    c_material_smoke smoke;
    c_material_smoke_disolve smoke_disolve;
    c_material_bubbles bubbles;
    c_material_water_jet water_jet;
    c_material_fire fire;
    c_material_flare flare;
    c_material_foliage_instanced trees;
    c_material_foliage_instanced foliage;
    c_material_fish fish;
    c_material_fish fish_b;
    c_material_opaque opaque;
    c_material_opaque_damaged opaque_damaged;
    c_material_opaque_dither opaque_dither;
    c_material_opaque_clip opaque_clip;
    c_material_opaque_anim opaque_anim;
    c_material_glass_anim glass_anim;
    c_material_additive_anim additive_anim;
    c_material_opaque_animated_vertices opaque_animated_vertices;
    c_material_opaque_textured opaque_textured;
    c_material_additive additive;
    c_material_additive_clip additive_clip;
    c_material_additive_textured additive_textured;
    c_material_additive_monitor additive_monitor;
    c_material_additive_lava additive_lava;
    c_material_foam_particle foam_particle;
    c_material_ocean_foam ocean_foam;
    c_material_glass glass;
    c_material_glass_clip glass_clip;
    c_material_brightness_filter brightness_filter;
    c_material_blur blur_horizontal;
    c_material_blur blur_vertical;
    c_material_blur blur_horizontal_depth;
    c_material_blur blur_vertical_depth;
    c_material_tonemap tonemap;
    // The tonemap without the grading's colour mode, vignette and grain, for the views that
    // use none of them.
    c_material_tonemap tonemap_plain;
    c_material_ssao ssao;
    c_material_ssao_blur ssao_blur_horizontal;
    c_material_ssao_blur ssao_blur_vertical;
    c_material_fxaa fxaa;
    c_material_temporal_aa temporal_aa;
    c_material_motion_blur motion_blur;
    c_material_light light;
    c_material_light light_clear_air;
    c_material_light_heatmap_apply light_heatmap_apply;
    c_material_light_omni light_omni;
    c_material_light_omni_volume light_omni_volume;
    c_material_light_omni_heatmap light_omni_heatmap;
    c_material_light_lava_heatmap light_lava_heatmap;
    c_material_light_tube light_tube;
    c_material_light_spot light_spot;
    c_material_light_spot_volume light_spot_volume;
    c_material_light_spot_volume_composite light_spot_volume_composite;
    c_material_light_spot_flare light_spot_flare;
    c_material_light_flare light_flare;
    c_material_downsample downsample;
    c_material_downsample_depth downsample_depth;
    c_material_debug debug;
    c_material_sky sky;
    c_material_wind_particle wind_particle;
    c_material_basic_texture basic_texture;
    c_material_underwater_plant underwater_plant;
    c_material_stars stars;
    c_material_white_noise white_noise;
    c_material_shockwave shockwave;
    c_material_tornado tornado;
    c_material_volcanic_ash volcanic_ash;
    // The shadow-map set: the full-depth variants' simple counterparts.
    c_material_depth shadow_depth;
    c_material_depth_anim shadow_depth_anim;
    c_material_depth_instanced shadow_depth_instanced;
    c_material_depth_ocean shadow_depth_ocean;

    c_render_target_set main_targets;
    // Monitors and other small views, at a fixed size.
    c_render_target_set secondary_targets;
    // False for a pipeline that never draws those views (the main menu's): its secondary
    // targets are never made.
    bool secondary_views = true;

    // Red, green, blue and yellow corners facing -z, for debugging the placement of passes.
    mm_drawable_geometry_quad<mm_vf_pos_clr_normal> marker_quad;
    mm_drawable_geometry_quad<mm_vf_pos_uv> fullscreen_quad;
    mm_drawable_geometry_quad<mm_vf_pos_uv_clr> monitor_quad;
    mm_drawable_geometry_quad<mm_vf_pos_clr_normal> depth_quad;
    mm_camera_orthographic fullscreen_camera;

    // Set by initialisation, cleared at the end of the next frame.
    bool is_first_frame = false;
    // Frames rendered; the profiler's times are read every 120th.
    uint32_t frame_count = 0;
    // Never below 1 once measured.
    int32_t frames_per_second = 0;
    uint64_t fps_clock_ms = 0;
    bool debug_view_from_above = false;
    // The sea's foam drawn over every triangle, those without foam too, to compare pictures.
    bool foam_every_triangle = false;
    // Every instance and shadow caster drawn, those whose meshes lie outside the pass's view
    // too, to compare pictures.
    bool draw_out_of_view = false;
    // The sea's surface and its depth from the render camera drawn in the lists' order rather
    // than nearest tile first, to compare pictures.
    bool sea_in_list_order = false;
    // The sun's light and the sea drawn by their full programs in every view, also above the
    // water with no ash in the air, to compare pictures.
    bool light_and_sea_full_programs = false;

    // Made on the first frame, in the overlay's order, and freed with the pipeline.
    mm_queue<c_gpu_profiler_section*> profiler_sections;
    c_gpu_profiler_section* profiler_rain = nullptr;
    c_gpu_profiler_section* profiler_water_height = nullptr;
    c_gpu_profiler_section* profiler_water_surface = nullptr;
    c_gpu_profiler_section* profiler_stencil = nullptr;
    c_gpu_profiler_section* profiler_cascades = nullptr;
    c_gpu_profiler_section* profiler_spotlights = nullptr;
    c_gpu_profiler_section* profiler_gbuffer = nullptr;
    c_gpu_profiler_section* profiler_directional_light = nullptr;
    c_gpu_profiler_section* profiler_omni_lights = nullptr;
    c_gpu_profiler_section* profiler_tube_lights = nullptr;
    c_gpu_profiler_section* profiler_spot_lights = nullptr;
    c_gpu_profiler_section* profiler_ocean = nullptr;
    c_gpu_profiler_section* profiler_blended = nullptr;
    c_gpu_profiler_section* profiler_omni_volumes = nullptr;
    c_gpu_profiler_section* profiler_spot_volumes = nullptr;
    c_gpu_profiler_section* profiler_ssao = nullptr;
    c_gpu_profiler_section* profiler_motion_blur = nullptr;
    c_gpu_profiler_section* profiler_aa = nullptr;
    c_gpu_profiler_section* profiler_bloom = nullptr;
    c_gpu_profiler_section* profiler_tonemap = nullptr;

    // Sub-pixel offset of this frame, each coordinate in [0, 1).
    mm_vec2 taa_jitter;
    // This frame's view-projection before the jitter.
    mm_mat4 current_view_projection;
    // Some drivers of this vendor fail on the light volumes, which are then left out.
    bool is_amd_gpu = false;
    // -1 off; else the debug view (taken modulo 6).
    int32_t debug_view = -1;
    // 0 off; 1 to 6 stop the frame at a stage and show the stencil.
    uint32_t debug_stop_stage = 0;
    // The waterline record that stop stages 4 and 5 show.
    uint32_t debug_stop_index = 0;
};

// The vendor flag's test on a renderer name, in any letter case.
bool renderer_name_is_amd(const char* renderer_name);

// The full-screen quad every screen pass draws: (-1, -1) to (1, 1) with texture
// coordinates 0 to 1, buffers requested from the manager.
void renderer_fill_fullscreen_quad(mm_drawable_geometry_quad<mm_vf_pos_uv>& quad, mm_resource_manager& manager);
// The camera of every screen pass: extents -1 to 1, near 0.1, far 2, at z = -1.
void renderer_update_fullscreen_camera(mm_camera_orthographic& camera);

// Registers every program, creates both target sets and fills the quads, once, when the
// owner loads its GPU resources. Makes no GL call: the manager builds what was asked when
// the main thread next creates its pending resources.
void renderer_create_materials(c_render_pipeline& pipeline, mm_platform_base& platform,
                               const c_application_data& application_data, mm_resource_manager& resource_manager,
                               const c_persistent_data_graphics& graphics_settings);

// Every frame before rendering: the frame rate, the target sets' updates, the materials whose
// program follows a changed setting, and the jitter of temporal antialiasing.
void renderer_create_render_targets(c_render_pipeline& pipeline, mm_platform_base& platform,
                                    mm_resource_manager& resource_manager, uint32_t persistent_flags,
                                    const c_persistent_data_graphics& graphics_settings);
// The same at a given reading of the millisecond clock.
void renderer_create_render_targets(c_render_pipeline& pipeline, mm_platform_base& platform,
                                    mm_resource_manager& resource_manager, uint32_t persistent_flags,
                                    const c_persistent_data_graphics& graphics_settings, uint64_t now_ms);

// Appends the twenty named sections in the overlay's order and keeps their pointers.
void profiler_build_sections(c_render_pipeline& pipeline);
