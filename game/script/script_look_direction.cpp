/*
 * Turns yaw and pitch in radians into a unit vector; zero angles give +z, and a small positive
 * pitch tilts it towards -y.
 */
#include "game/script/script_look_direction.h"

#include <cmath>

mm_vec3 script_look_direction(float yaw, float pitch)
{
    const mm_vec3 v = {std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Written as a negated comparison so that a NaN length takes the fallback too.
    if (!(length > 0.0f))
        return {1.0f, 0.0f, 0.0f};
    return {v.x / length, v.y / length, v.z / length};
}
