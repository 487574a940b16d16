#pragma once

#include "engine/foundation/math/mm_mat3.h"

#include <cstdint>

// What the three-axis gizmos share.

// Turns a handle mesh's +Y onto axis 0 (X), 1 (Y) or 2 (Z): Rz(-pi/2), none, Rx(pi/2).
mm_mat3 editor_widget_axis_turn(int32_t axis);
// The axis' palette colour, or the hover colours when hovered (the drag colour while a drag
// runs).
uint32_t editor_widget_axis_color(int32_t axis, bool hovered, bool dragging);
// The first hovered axis, or -1.
int32_t editor_widget_hovered_axis(const bool (&hovered)[3]);
