/*
 * Turns horizontal distance from an erupting volcano into a linear plume strength.
 */
#include "game/world/volcanoes/volcano_plume_intensity.h"

#include "game/world/volcanoes/volcano_state.h"

#include <cmath>

float volcano_plume_intensity(const volcano_state& volcano, const mm_vec3_f64& position)
{
    if (!volcano.is_erupting || !(volcano.eruption_radius > 0.0f))
        return 0.0f;
    const double dx = position.x - volcano.position.x;
    const double dz = position.z - volcano.position.z;
    const double d = std::sqrt(dx * dx + dz * dz);
    // With a radius of 2000, a point 500 m away gives 0.75, and one at 2000 or beyond gives 0.
    return d < double(volcano.eruption_radius) ? float(1.0 - d / double(volcano.eruption_radius)) : 0.0f;
}
