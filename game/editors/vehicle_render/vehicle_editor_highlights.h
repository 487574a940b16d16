#pragma once

#include "game/vehicle/definitions/meshes/block_shape_meshes.h"

class c_game_state_vehicle_editor;
class c_render_draw_lists;

// Select mode: every component with a property panel drawn over in the selectable colour,
// the hovered and the chosen one in their own.
void vehicle_editor_draw_selectable_highlights(const c_game_state_vehicle_editor& editor,
                                               const block_shape_meshes& shapes, c_render_draw_lists& lists,
                                               float light_factor);
// Logic mode: every component with a logic node of a shown kind (never torque or fluid)
// drawn over, brightened at the ends of the link being dragged.
void vehicle_editor_draw_logic_highlights(const c_game_state_vehicle_editor& editor, const block_shape_meshes& shapes,
                                          c_render_draw_lists& lists, float light_factor);
