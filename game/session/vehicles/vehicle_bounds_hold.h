#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

class c_scene_vehicle_group;

// Whether the vehicle's box over all its bodies, grown by `margin` metres on every side,
// holds the world point.
bool vehicle_bounds_hold(const c_scene_vehicle_group& group, const mm_vec3_f64& at, double margin);
