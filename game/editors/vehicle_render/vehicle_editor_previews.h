#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/vehicle/definitions/meshes/block_shape_meshes.h"

#include <cstdint>

class c_game_state_vehicle_editor;
class c_mesh_render_list;
class c_render_draw_lists;
class c_resource_mesh;
class microprocessor_definition;

// Build mode: every piece about to be placed as a lit preview in the placement colour, and
// with a symmetry plane a dark translucent ghost at its mirrored place. Previews cast no
// shadow and are never cut by the section plane.
void vehicle_editor_draw_previews(const c_game_state_vehicle_editor& editor, c_render_draw_lists& lists,
                                  const block_shape_meshes& shapes);
// The block of a microcontroller of the design's footprint under the matrix: its frame
// pieces, then one voxel top per cell (outlined with `grid`). Nothing without a design.
void vehicle_editor_add_microcontroller_preview(const c_game_state_vehicle_editor& editor,
                                                const block_shape_meshes& shapes, c_mesh_render_list& list,
                                                const microprocessor_definition* design, const mm_mat4_f64& world,
                                                bool grid, uint32_t color_1, uint32_t color_2, uint32_t color_3,
                                                uint8_t mirrored);
// One opaque preview record per sub-mesh of an editor mesh.
void vehicle_editor_add_mesh_instances(c_mesh_render_list& list, const c_resource_mesh* mesh,
                                       const mm_mat4_f64& world, uint32_t color_1, uint32_t color_2,
                                       uint32_t color_3, uint8_t mirrored);
