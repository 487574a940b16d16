#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"

#include <cstdint>

class c_game_state_vehicle_editor;
class c_render_draw_lists;
struct editor_draw_sink;

// The edited vehicle body by body in the mode's colouring: merge mode paints each body its
// own colour, select and logic modes turn it to dark glass, bodies an action leaves alone
// turn grey, and an active section plane (the lists' record) cuts it open with black caps.
// Then its components and their warning icons; `aspect` is the view's width over height.
void vehicle_editor_draw_vehicle(c_game_state_vehicle_editor& editor, c_render_draw_lists& lists, float aspect);
// The clipboard of the selection grid mode under the group and `clipboard_transform`,
// flashing while it is held on the grid.
void vehicle_editor_draw_clipboard(c_game_state_vehicle_editor& editor, c_render_draw_lists& lists,
                                   const mm_mat4_f64& clipboard_transform);
// Body i's colour in merge mode, before it moves toward grey.
mm_color8 vehicle_editor_merge_palette_color(uint32_t i);
