#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/vehicle/definitions/meshes/block_shape_meshes.h"

#include <cstdint>

class c_game_state_vehicle_editor;
class c_render_draw_lists;
class c_mesh_render_list;
class c_scene_vehicle_body;
class c_scene_vehicle_component_base;

// The component's place: the group's rotation times its own, at its voxel in its body (the
// body's own rotation enters only the position).
mm_mat4_f64 vehicle_editor_component_world(const mm_mat4_f64& group, const c_scene_vehicle_body& body,
                                           const c_scene_vehicle_component_base& component);
// The component's editor look under m into the list, with its jointed child part's
// definition in the same variant at the child's voxel offset.
void vehicle_editor_fill_component(const c_game_state_vehicle_editor& editor, const block_shape_meshes& shapes,
                                   c_mesh_render_list& list, c_scene_vehicle_component_base& component,
                                   const mm_mat4_f64& m, const uint32_t (&colors)[3],
                                   const uint32_t (&child_colors)[3]);

// Select mode: every component with a property panel drawn over in the selectable colour,
// the hovered and the chosen one in their own.
void vehicle_editor_draw_selectable_highlights(const c_game_state_vehicle_editor& editor,
                                               const block_shape_meshes& shapes, c_render_draw_lists& lists,
                                               float light_factor);
// Logic mode: every component with a logic node of a shown kind (never torque or fluid)
// drawn over, brightened at the ends of the link being dragged.
void vehicle_editor_draw_logic_highlights(const c_game_state_vehicle_editor& editor, const block_shape_meshes& shapes,
                                          c_render_draw_lists& lists, float light_factor);
