/*
 * Raises each channel to 2.2 separately; 0.5 becomes about 0.218.
 */
#include "game/world/environment/weather/color_srgb_to_linear.h"

#include <cmath>

mm_vec3 color_srgb_to_linear(float r, float g, float b)
{
    return {std::pow(r, 2.2f), std::pow(g, 2.2f), std::pow(b, 2.2f)};
}
