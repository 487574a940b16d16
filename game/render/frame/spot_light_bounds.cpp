/*
 * Computes an axis-aligned box for a spot light from its apex, direction, full cone angle in
 * radians and range; the direction must have unit length for the range to hold.
 */
#include "game/render/frame/spot_light_bounds.h"

#include <algorithm>
#include <cmath>

void spot_light_bounds(double apex_x, double apex_y, double apex_z, double direction_x, double direction_y,
                       double direction_z, float angle, mm_aabb_f64& out, float range)
{
    const double r = double(range);
    // With a right angle and range 10, tan is 1 and e is 20, twice the cone's radius there.
    const double e = std::tan(double(angle) * 0.5) * 2.0 * r;
    const mm_vec3_f64 centre = {apex_x + direction_x * r, apex_y + direction_y * r, apex_z + direction_z * r};
    // A narrow cone's cube can miss the apex: with range 10 and e 2 along x it spans 8 to 12, and
    // an apex at 0 stretches it to 0 to 12.
    out.min = {std::min(centre.x - e, apex_x), std::min(centre.y - e, apex_y), std::min(centre.z - e, apex_z)};
    out.max = {std::max(centre.x + e, apex_x), std::max(centre.y + e, apex_y), std::max(centre.z + e, apex_z)};
}
