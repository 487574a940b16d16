#pragma once

class c_render_draw_lists;
class mm_camera_perspective;
class mm_platform_base;

// Marks each record the render camera can see in the lists' visible bytes, counts the tests in
// `records_tested` and `records_visible`, and finds the heatmap's area: `has_heatmap` and
// `heatmap_bounds` (render space) around the visible heatmap lights and lava meshes. Lists the
// culling does not test keep the visible bytes their adds gave them.
void renderer_cull_draw_lists(const mm_platform_base& platform, c_render_draw_lists& lists,
                              const mm_camera_perspective& current_camera);
