#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

class c_game_state_vehicle_editor;
class c_render_draw_lists;

// The world round the workbench: the loaded tile under it turned by the inverse of the
// workbench's rotation about its position, so that the bench stands axis-aligned in the
// editor, and the sea's patches round the camera, not turned.
void vehicle_editor_draw_world_view(const c_game_state_vehicle_editor& editor, c_render_draw_lists& lists);
// A tile transform as the world view shows it: rotation R⁻¹ · rotation(T), translation
// P + R⁻¹ · (translation(T) − P), worked in single precision and widened.
mm_mat4_f64 vehicle_editor_world_view_turn(const mm_mat4_f64& workbench, const mm_mat4_f64& tile_transform);
