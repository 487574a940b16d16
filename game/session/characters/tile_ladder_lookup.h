#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

class c_scene;
class c_scene_object_ladder;

// The placed ladder with the object id in the tile under `at` (a point of the tile grid
// `tile_x`, `tile_z` counts from), while the world's ladder registry holds its climbable
// record; null otherwise.
c_scene_object_ladder* find_tile_ladder(c_scene& world, const mm_vec3_f64& at, int32_t tile_x, int32_t tile_z,
                                        uint32_t ladder_object_id);
