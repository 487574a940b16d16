#pragma once

class c_render_draw_lists;
class c_render_target_set;
struct c_render_single_transform_mesh_record;
struct view_frustum;

// Which of the frame's environment maps a later stage of the same frame reads, so that a map
// nothing reads is not drawn, and which ocean tiles reach a map's camera. A map not drawn
// keeps its last picture; it is drawn again in the first frame that reads it.

// The rain map: read only by the weather particles and rain splashes, which are drawn while
// the view is above the sea surface and rain falls.
bool rain_map_read(const c_render_draw_lists& lists);
// The water height map: read by the foam particles, the interiors below the water, and the
// spot volumes when the light volumes are drawn (`light_volumes_drawn`).
bool water_height_map_read(const c_render_draw_lists& lists, const c_render_target_set& targets,
                           bool light_volumes_drawn);
// Metres the waves may move a vertex of a tile's mesh from its rest place, up, down and
// sideways; higher than any sea the weather makes.
constexpr double ocean_wave_reach = 32.0;

// Whether an ocean tile may cover part of what `frustum` sees. A tile's box holds its rest
// plane; its waves and the stretch that closes a coarser patch's seam reach past it, so the
// box is widened first.
bool ocean_tile_in_frustum(const view_frustum& frustum, const c_render_single_transform_mesh_record& tile);
