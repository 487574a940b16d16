#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class c_scene_vehicle_component_dynamic_base;

// The tooltip of blocks that show little unless asked: a block the player named shows its
// name alone; otherwise nothing below detail 2, and from there the name and the port lines.
void component_named_tooltip(const c_scene_vehicle_component_dynamic_base& block, mm_string& out,
                             const mm_vec3& point, int32_t detail);
