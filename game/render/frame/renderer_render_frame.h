#pragma once

class c_render_draw_lists;
class c_render_pipeline;
class c_render_shared_resources;
class c_render_target_set;
class mm_camera_perspective;
class mm_platform_api;

// One view of the 3D scene from its filled (and, in the simulation, culled) draw lists, into
// `targets` and then the lists' output: the window, or their output target. Depth maps and
// shadows, the g-buffer, occlusion, the lights, blended geometry, the sea and glass, light
// volumes and post-processing, in that order. Main thread only. `shared_resources` may be
// null: what only they provide (light spheres, cones, quads) is then left out.
void renderer_render_frame(c_render_pipeline& pipeline, mm_platform_api& platform, c_render_draw_lists& draw_lists,
                           const c_render_shared_resources* shared_resources, c_render_target_set& targets,
                           const mm_camera_perspective& current_camera, const mm_camera_perspective& previous_camera,
                           const mm_camera_perspective& next_camera);
