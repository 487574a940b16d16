#include "game/script/script_rotation_to_face_xz.h"

#include <algorithm>
#include <cmath>

namespace
{

// How far (u, v) turned by t lands from (0, 1), by the sum of the component differences.
float miss_after_turn(float u, float v, float t)
{
    const float c = std::cos(t), s = std::sin(t);
    return std::fabs(u * c - v * s) + std::fabs(u * s + v * c - 1.0f);
}

} // namespace

float script_rotation_to_face_xz(float x, float z)
{
    float u = 1.0f, v = 0.0f;
    const float length = std::sqrt(x * x + z * z);
    if (length != 0.0f)
    {
        u = x / length;
        v = z / length;
    }
    const float phi = std::acos(std::clamp(v, -1.0f, 1.0f));
    // Of the two signs, the one that turns the direction onto +z; -phi on a tie.
    return miss_after_turn(u, v, phi) < miss_after_turn(u, v, -phi) ? phi : -phi;
}
