#pragma once

class c_render_draw_lists;
class mm_camera_perspective;
class mm_platform_base;

// The frame's aspect ratio: the lists' own when they override it, else the window's.
float renderer_frame_aspect(const mm_platform_base& platform, const c_render_draw_lists& lists);
// The camera a frame renders with: the view camera's transform and field of view, moved into
// render space by the lists' origin, near 0.025 and far 20100, updated with the frame's
// aspect ratio.
void renderer_build_render_camera(mm_camera_perspective& out, const mm_camera_perspective& view,
                                  const c_render_draw_lists& lists, float aspect);
