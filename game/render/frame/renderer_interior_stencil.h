#pragma once

class c_render_draw_lists;
class c_render_pipeline;
class c_render_target_set;
class mm_camera;
class mm_platform_api;

// Keeps the sea out of closed spaces, on the water depth map's depth and stencil after the
// sea was drawn into it: counts where the visible surface lies inside an interior volume,
// pushes the water's depth there to 0.9 of the far distance, draws what of the interiors
// lies below the water, copies the stencil into the g-buffer and the scene colour, and
// puts each hull's waterline plane in place of the sea inside it when seen from above.
// The pipeline's debug stop stages 2 and 3 leave out the far fill and the rest; 4 to 6 show
// the stencil at their point and end the frame, which the result false tells.
bool renderer_interior_stencil(c_render_pipeline& pipeline, mm_platform_api& platform,
                               const c_render_draw_lists& draw_lists, c_render_target_set& targets,
                               const mm_camera& render_camera, const mm_camera& water_camera);
