/*
 * Turns a volcano's current rumble volume into ground shake at a position, using a linear falloff
 * with distance and changing no state.
 */
#include "game/world/volcanoes/volcano_tremor.h"

#include "game/world/volcanoes/volcano_state.h"

#include <algorithm>
#include <cmath>

namespace
{

// The rumble sound's ranges (volcano_update.cpp): full within five radii, silent at 10 km.
constexpr double tremor_near_radii = 5.0;
constexpr double tremor_far = 10000.0;

} // namespace

float volcano_tremor_at(const volcano_state& volcano, const mm_vec3_f64& position)
{
    if (!(volcano.rumble_volume > 0.0f))
        return 0.0f;
    const double near = tremor_near_radii * double(volcano.radius);
    const double distance = std::sqrt(math_vec3_f64_distance_squared(position, volcano.position));
    const double span = tremor_far - near;
    // With a radius of 100, near is 500 and span 9500, so 5250 m out gives half the rumble. From a
    // radius of 2000 up no span is left, and the fade becomes a step at near instead of a division
    // by zero.
    const double fade = span > 0.0 ? std::clamp((distance - near) / span, 0.0, 1.0) : (distance <= near ? 0.0 : 1.0);
    return volcano.rumble_volume * float(1.0 - fade);
}
