#include "game/vehicle/components/indicator/indicator_drum_faces.h"

#include <cmath>

namespace
{

// Digit k of v counting from the point: the place of digit k is 10^(point - 1 - k). Places
// after the point multiply by the power of ten rather than divide by its inexact inverse,
// so that 0.25 shows 2, 5 and then zeros.
uint32_t drum_digit(float v, int64_t point, int64_t k)
{
    // Places this far out leave every finite float at 0, or beyond the float range.
    int64_t exponent = point - 1 - k;
    exponent = exponent < -64 ? -64 : exponent > 64 ? 64 : exponent;
    const float scaled = exponent >= 0 ? v / std::pow(10.0f, float(exponent)) : v * std::pow(10.0f, float(-exponent));
    const float digit = std::fmod(std::trunc(scaled), 10.0f);
    return std::isfinite(digit) && digit >= 0.0f ? uint32_t(digit) : 0u;
}

} // namespace

void indicator_drum_faces(float value, uint32_t point_position, uint32_t (&faces)[indicator_drum_count])
{
    const float v = std::fabs(value);
    const int64_t point = point_position;
    for (int64_t i = 0; i < int64_t(indicator_drum_count); ++i)
    {
        if (i == point)
            faces[i] = indicator_drum_point_face;
        else
            faces[i] = drum_digit(v, point, i < point ? i : i - 1);
    }
}
