#pragma once

#include "engine/foundation/math/mm_vec.h"

// The weather at a point, as the world's weather samples it; a fresh sample is all zero.
struct c_weather_sample
{
    // 0 cold to 1 warm.
    float warmth = 0.0f;
    // 0 to 1.
    float rain = 0.0f;
    // 0 to 1.
    float fog = 0.0f;
    // Radians.
    float wind_direction = 0.0f;
    // 0 to 1.
    float wind_factor = 0.0f;
    // Metres per second.
    mm_vec3 wind_velocity{};

    void clear() { *this = c_weather_sample{}; }
};
