/*
 * Computes how strongly a pulse is felt at a distance, as a share and as whole ticks.
 */
#include "game/vehicle/body/damage/emp_falloff.h"

#include <algorithm>

double emp_falloff_share(double distance, float inner_radius, float outer_radius)
{
    const double band = double(outer_radius) - double(inner_radius);
    double f = band > 0.0 ? (distance - inner_radius) / band : (distance < outer_radius ? 0.0 : 1.0);
    if (!(f > 0.0))
        f = 0.0;
    return 1.0 - std::min(f, 1.0);
}

uint32_t emp_falloff_ticks(double distance, float inner_radius, float outer_radius, uint32_t strength)
{
    // The cast truncates: inner 10, outer 30, distance 15 and strength 101 give 75.
    return uint32_t(emp_falloff_share(distance, inner_radius, outer_radius) * double(strength));
}
