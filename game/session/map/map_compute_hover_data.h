#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

class c_map_hover_data;
class c_scene;

// Something lies under the map cursor when its projected point is within 0.04 of it.
constexpr float map_hover_near_squared = 0.0016f;

// What lies under the map cursor, searched on the logic thread in a fixed order: tile points,
// map vehicles, locations, scripted objects, players, the waypoint, fuel trading points. The
// record is reset first (kind 0, empty texts).
void map_compute_hover_data(c_scene& world, float cursor_x, float cursor_y, const mm_mat4_f64& camera,
                            const mm_vec3_f64& waypoint, bool has_waypoint, const mm_vec3_f64& player_position,
                            c_map_hover_data& hover);
// The nearest tile point under the cursor (strictly nearer replaces): a point of a flagged
// tile is kind 1, a zone point of another tile kind 10 with the tile's threshold as value;
// the store values are those of the tile's workbench stock.
bool map_find_hover_tile_point(c_scene& world, float cursor_x, float cursor_y, const mm_mat4_f64& camera,
                               mm_vec3_f64& out_position, int32_t& out_kind, int32_t& out_value,
                               int32_t out_store_values[4]);
// The world position through the column-major view-projection, as (x / w, y / w).
void map_project_to_screen(float out[2], const mm_vec3_f64& position, const mm_mat4_f64& camera);
