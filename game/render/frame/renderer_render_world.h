#pragma once

class c_render_pipeline;
class c_render_shared_resources;
class mm_platform_api;
struct c_world_render_record;

// The simulation's views of one frame: the main view, placed between its ticks by the
// record's interpolation factor, culled to its camera and drawn with the main target set into
// the window; the secondary view, when there is one and it is visible, with the secondary
// set into its target; each camera feed with a target, with the secondary set into it.
void renderer_render_world(c_render_pipeline& pipeline, mm_platform_api& platform,
                           const c_render_shared_resources* shared_resources, c_world_render_record& record);

// The render debug flag of UI command 101: on shows the g-buffer's first debug view in place
// of post-processing, off the finished picture.
void renderer_set_render_debug(c_render_pipeline& pipeline, bool on);
