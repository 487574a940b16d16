#pragma once

#include "engine/foundation/text/mm_string.h"

class c_scene_vehicle_component_seat;

// The seat's control labels as the player sees them while seated: the axes, the trigger
// and the buttons that have a label, one a line, named by key or (`is_controller`) by pad
// input. `has_labels` says whether the seat has any label at all; `name` is its display name.
void seat_control_labels(const c_scene_vehicle_component_seat& seat, bool is_controller, bool& has_labels,
                         mm_string& name, mm_string& text);
