#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/text/mm_string.h"

class c_world_tile_layout;

// Where new players appear: the spawn marker of the base island's tile nearest the origin,
// else of the tile in the origin's cell; 8 m above the origin without either. The tile
// found is asked to go live.
mm_vec3_f64 session_spawn_position(c_world_tile_layout& layout, const mm_string& base_island);
