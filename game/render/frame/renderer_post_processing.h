#pragma once

#include <cstdint>

class c_render_draw_lists;
class c_render_pipeline;
class c_render_target_set;
class mm_camera;
class mm_platform_api;
class mm_resource_target;
struct c_render_frame_inputs;

// Where the view ends: the lists' output target once it exists, else null for the window.
mm_resource_target* renderer_output_target(const c_render_draw_lists& lists);
// Binds the view's output (its target, or the window at the window's size), sets the viewport
// to it, enables colour and depth writes and clears colour to light grey and depth.
void renderer_bind_output(c_render_pipeline& pipeline, mm_platform_api& platform, const c_render_draw_lists& lists);

// Blurs `target_a` in place through `target_b`, across then down; the depth-aware variant
// keeps the depth pyramid's near and far apart.
void renderer_blur_pair(c_render_pipeline& pipeline, mm_platform_api& platform, mm_resource_target& target_a,
                        mm_resource_target& target_b, float radius, const c_render_target_set& targets,
                        bool depth_aware);
// One step of the bloom chain: `source` filtered down into `destination`.
void renderer_downsample(c_render_pipeline& pipeline, mm_platform_api& platform, const mm_resource_target& source,
                         mm_resource_target& destination);

// Shows the stencil of `stencil_source` in the window: counts -3 to -1 as reds, 1 to 3 as
// blues, 0 white, anything else black.
void renderer_show_stencil_debug(c_render_pipeline& pipeline, mm_platform_api& platform,
                                 const c_render_draw_lists& lists, const mm_resource_target& stencil_source,
                                 const c_render_target_set& targets);

// The lit image in `scene_color` to the view's output: temporal antialiasing, bloom, motion
// blur, the tonemap and FXAA as the settings ask; or, with a debug view chosen, that view.
void renderer_post_process(c_render_pipeline& pipeline, mm_platform_api& platform, const c_render_draw_lists& lists,
                           c_render_target_set& targets, const c_render_frame_inputs& inputs);

// Process-wide: no temporal antialiasing has run yet, so the first pass is its own history.
extern bool renderer_taa_history_invalid;
