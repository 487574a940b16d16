#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"

// The box around a spot light's cone: a cube of half-size tan(angle / 2) × 2 × range around
// the point `range` along the direction from the apex, grown to hold the apex.
void spot_light_bounds(double apex_x, double apex_y, double apex_z, double direction_x, double direction_y,
                       double direction_z, float angle, mm_aabb_f64& out, float range);
