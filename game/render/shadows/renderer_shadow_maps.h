#pragma once

#include "game/render/shadows/c_shadow_cascade.h"

class c_render_draw_lists;
class c_render_pipeline;
class c_render_shared_resources;
class c_render_target_set;
class mm_camera_orthographic;

// The rain's occlusion map: every caster the rain camera sees, rain-only ones included, and
// the glass in its view, into `rain_depth`. The sea's depth is drawn by the caller between
// the casters and the glass.
void renderer_draw_rain_casters(c_render_pipeline& pipeline, const c_render_shared_resources* shared_resources,
                                const c_render_draw_lists& draw_lists, c_render_target_set& targets,
                                const mm_camera_orthographic& rain_camera);
void renderer_draw_rain_glass(c_render_pipeline& pipeline, const c_render_draw_lists& draw_lists,
                              const mm_camera_orthographic& rain_camera);

// The four cascades into their quadrants of the atlas, which the first clears; casters are
// drawn only while the targets' shadow quality is not 0. The editor look uses its own
// polygon offsets.
void renderer_draw_shadow_cascades(c_render_pipeline& pipeline, const c_render_shared_resources* shared_resources,
                                   const c_render_draw_lists& draw_lists, c_render_target_set& targets,
                                   const c_shadow_cascade (&cascades)[4], bool editor_look);
