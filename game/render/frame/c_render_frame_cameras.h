#pragma once

#include "engine/render/mm_camera.h"
#include "game/render/shadows/c_shadow_cascade.h"

class c_render_draw_lists;
class c_render_pipeline;
class c_render_target_set;
class mm_platform_base;

// The cameras one frame renders with, all in render space: the view now, a tick ago and a
// tick ahead; the sun, the rain, the water seen from above, the heat map; and the four
// shadow cascades.
struct c_render_frame_cameras
{
    mm_camera_perspective render;
    mm_camera_perspective previous;
    mm_camera_perspective next;
    mm_camera_orthographic sun;
    mm_camera_orthographic rain;
    mm_camera_orthographic water;
    mm_camera_orthographic heatmap;
    c_shadow_cascade cascades[4];
    // Of the perspective cameras; the orthographic ones use 1.
    float aspect = 1.0f;
};

// Builds every camera of the frame from the view's three cameras; the cascades are fitted
// to the quadrants of `targets`' shadow atlas.
void renderer_build_frame_cameras(c_render_frame_cameras& cameras, const c_render_pipeline& pipeline,
                                  const mm_platform_base& platform, const c_render_draw_lists& lists,
                                  const c_render_target_set& targets, const mm_camera_perspective& current,
                                  const mm_camera_perspective& previous, const mm_camera_perspective& next);

// The rain's occlusion camera: looking along the lists' rain direction over its area, from
// 100 m up-wind of the render camera.
void renderer_build_rain_camera(mm_camera_orthographic& rain, const c_render_draw_lists& lists,
                                const mm_camera& render_camera);
// Straight down on the 256 m square around the render camera, from 100 m above sea level.
void renderer_build_water_camera(mm_camera_orthographic& water, const c_render_draw_lists& lists,
                                 const mm_camera& render_camera);
// Straight down on the lists' heat-map box grown by 200 m across, from 250 m above sea level.
void renderer_build_heatmap_camera(mm_camera_orthographic& heatmap, const c_render_draw_lists& lists);
