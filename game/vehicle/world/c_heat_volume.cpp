/*
 * Works out how strongly a sphere or box warms a point, from the point's distance outside the
 * shape, and sets a volume up as a sphere.
 */
#include "game/vehicle/world/c_heat_volume.h"

#include <algorithm>
#include <cmath>

float c_heat_volume::get_heat_at(const mm_vec3_f64& position) const
{
    double distance = 0.0;
    if (kind == kind_sphere)
    {
        distance = math_vec3_f64_distance(position, math_mat4_f64_translation(transform)) - double(size.x);
    }
    else
    {
        const mm_vec3_f64 local = math_mat4_f64_transform_point(inverse_transform, position);
        // The largest overshoot on one axis, not the straight-line distance: 1 m out on two axes
        // still counts as 1.
        distance = std::max({0.0, std::fabs(local.x) - 0.5 * size.x, std::fabs(local.y) - 0.5 * size.y,
                             std::fabs(local.z) - 0.5 * size.z});
    }
    // A temperature of 40 fades over 5 m, so 2 m outside leaves 0.6 of the heat.
    const double fade = double(temperature) * 0.125;
    // A volume without a fading distance heats only what lies inside it.
    const double outside = fade > 0.0 ? std::clamp(distance / fade, 0.0, 1.0) : (distance > 0.0 ? 1.0 : 0.0);
    return heat * float(1.0 - outside);
}

void c_heat_volume::set_sphere(const mm_vec3_f64& centre, float radius)
{
    kind = kind_sphere;
    transform = mm_mat4_f64{};
    math_mat4_f64_translation(transform) = centre;
    inverse_transform = mm_mat4_f64{};
    math_mat4_f64_translation(inverse_transform) = {-centre.x, -centre.y, -centre.z};
    size = {radius, 0.0f, 0.0f};
}
