#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/vehicle/definitions/meshes/block_shape_meshes.h"

class c_game_state_vehicle_editor;
class c_render_draw_lists;

// The guides of the editor's scene, built from its unit meshes stretched by matrices and
// added to the frame's lists like the scene itself. Distances are from the editor camera.

// The twelve dashed edges of the workbench (size in metres round the centre) and, while the
// camera is above its floor, the arrow marker on the floor.
void vehicle_editor_draw_workbench_box(const c_game_state_vehicle_editor& editor, c_render_draw_lists& lists,
                                       const mm_vec3& size, const mm_vec3_f64& centre);
// Equal dashes from a point 0.03 m before `start` to one 0.03 m past `end`, the last centred
// 0.5 m before the lengthened end; none within 7 m of the camera. Glowing with the world view.
void vehicle_editor_draw_workbench_edge(const c_game_state_vehicle_editor& editor, c_render_draw_lists& lists,
                                        const mm_color8& color, bool world_view, const mm_vec3_f64& start,
                                        const mm_vec3_f64& end);
// The twelve edges of the box moved by the matrix as marching lines.
void vehicle_editor_draw_marching_box(const c_game_state_vehicle_editor& editor, const mm_mat4_f64& matrix,
                                      const mm_aabb_f64& box, c_render_draw_lists& lists, const mm_color8& color,
                                      float phase, float light_factor);
// Dashes 0.25 m long every 0.5 m, 1/32 m thick, moving toward the end as the phase grows;
// only those starting within 75 m of the camera.
void vehicle_editor_draw_marching_line(const c_game_state_vehicle_editor& editor, c_render_draw_lists& lists,
                                       const mm_color8& color, float phase, float light_factor,
                                       const mm_vec3_f64& start, const mm_vec3_f64& end);
// The selection mode's box on the voxels: pulsing while a clipboard is held; else, with
// Control or Shift over a part, the box a release would select with the part glowing as a
// ghost, or the current box when that is the same.
void vehicle_editor_draw_selection_guides(const c_game_state_vehicle_editor& editor, c_render_draw_lists& lists,
                                          const block_shape_meshes& shapes);
// The active symmetry plane as 2.5 m grid squares reaching past the workbench to the next
// multiple of 2.5 m on each side; `workbench_centre` as the workbench box takes it.
void vehicle_editor_draw_symmetry_grid(const c_game_state_vehicle_editor& editor, c_render_draw_lists& lists,
                                       const mm_vec3_f64& workbench_centre);
