#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/objects/markers/c_scene_object_markers.h"

#include <cstdint>

// The marker of `marker_type` nearest to `point` (squared distance rounded to a float); of
// equally near ones the first in the list. Null when the list holds none of that type.
c_scene_object_tile_marker* find_nearest_tile_marker(const mm_queue_owned<c_scene_object_tile_marker>& markers,
                                                     int32_t marker_type, const mm_vec3_f64& point);
