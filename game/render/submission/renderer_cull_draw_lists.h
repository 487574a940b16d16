#pragma once

class c_render_draw_lists;
class mm_camera_perspective;
class mm_platform_base;
struct c_render_single_transform_mesh_record;
struct view_frustum;

// Marks each record the render camera can see in the lists' visible bytes, counts the tests in
// `records_tested` and `records_visible`, and finds the heatmap's area: `has_heatmap` and
// `heatmap_bounds` (render space) around the visible heatmap lights and lava meshes. Lists the
// culling does not test keep the visible bytes their adds gave them.
void renderer_cull_draw_lists(const mm_platform_base& platform, c_render_draw_lists& lists,
                              const mm_camera_perspective& current_camera);

// A visible ocean tile's rows that may reach inside the perspective `frustum`'s four sides
// in front of the eye, as one index range in the tile's record (its rows are contiguous runs
// of indices in their order), with the waves' reach around each row; a tile none of whose
// rows can is made invisible. The near and far planes are left out, since the water is drawn
// with depth clamping. With a rogue wave or whirlpool (`wave_magnitude` above 0), which moves
// the water further, every row is kept.
void renderer_cull_ocean_rows(const view_frustum& frustum, c_render_single_transform_mesh_record& tile,
                              float wave_magnitude);
