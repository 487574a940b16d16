#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

class c_game_state_vehicle_editor;
class vehicle_editor_overlay_sink;

// Logic mode: every visible logic node of the vehicle as a marker facing the camera and
// every visible wire, faded between the nearest and farthest node. While a link is dragged
// the wire follows the cursor (`aspect` is the view's), the nodes it may join pulse and the
// rest shrink or hide; the hovered node and its wires are drawn white over everything.
// Matrices reach the sink in render space (world plus `origin`).
void vehicle_editor_draw_logic_overlay(const c_game_state_vehicle_editor& editor, const mm_vec3_f64& origin,
                                       float aspect, vehicle_editor_overlay_sink& sink);
// The selection grid: the held clipboard's wires and nodes blinking, and the links a cut
// severed drawn opaque from the vehicle to the clipboard.
void vehicle_editor_draw_clipboard_network(const c_game_state_vehicle_editor& editor, const mm_vec3_f64& origin,
                                           vehicle_editor_overlay_sink& sink);
