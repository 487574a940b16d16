#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

class c_scene;

// A vehicle the map lists as the sender may recall it: kept by the world and made at a
// workbench, so it has a place to go back to.
bool host_request_is_map_vehicle(const c_scene& world, uint32_t vehicle_id);
// A fast-travel location: within 1 m of a point of a flagged tile of the map.
bool host_request_is_fast_travel_point(const c_scene& world, const mm_vec3_f64& destination);
