/*
 * Gives a new blend its starting water colour.
 */
#include "game/world/c_scene_weather_blend.h"

#include <cmath>

// The channels are 19, 28 and 23 out of 255, raised to 2.2 to reach linear light: 19 / 255 =
// 0.0745 becomes about 0.0033.
c_scene_weather_blend::c_scene_weather_blend()
    : water_colour{std::pow(0.0745098f, 2.2f), std::pow(0.1098039f, 2.2f), std::pow(0.0901961f, 2.2f)}
{
}
