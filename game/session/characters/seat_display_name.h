#pragma once

#include "engine/foundation/text/mm_string.h"

class c_scene_vehicle_component_seat;

// The name the scripts are told a seat by: its block's display name.
mm_string seat_display_name(const c_scene_vehicle_component_seat& seat);
