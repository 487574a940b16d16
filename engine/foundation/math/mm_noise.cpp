/*
 * Blends four corner values, each the dot product of a corner's gradient and the offset from the
 * sample to that corner. The public forms differ in what they pass to noise(): k = 0 makes the
 * gradients equal, while the seed as k varies them and goes with normalised offsets.
 */
#include "engine/foundation/math/mm_noise.h"

#include "engine/foundation/math/mm_float_to_int.h"
#include "engine/foundation/math/mm_vec.h"

#include <cmath>

namespace
{

float hash(float p, float q, float kx, float ky)
{
    // fmod keeps the sign of the sine, so the result lies in (-1, 1).
    float s = float(std::sin(double(p * kx + q * ky)));
    return float(std::fmod(double(s * 43758.547f), 1.0));
}

float corner_value(float corner_x, float corner_y, float x, float y, float k, bool normalise)
{
    // With k = 0 both hashes are 0 and the gradient is (-1, -1) at any corner.
    float p = corner_x * k;
    float q = corner_y * k;
    mm_vec2 g = {2.0f * hash(p, q, 12.9898f, 78.233f) - 1.0f, 2.0f * hash(p, q, 7.6931f, 137.315f) - 1.0f};
    mm_vec2 offset = {corner_x - x, corner_y - y};
    // A sample exactly on the corner has a zero offset, which becomes (1, 0) here.
    if (normalise)
        math_vec2_normalize(offset);
    return g.x * offset.x + g.y * offset.y;
}

float fade(float s)
{
    // Slope and curvature vanish at 0 and 1, so neighbouring cells join smoothly; fade(0.5) =
    // 0.125 * 4 = 0.5.
    return s * s * s * (s * (6.0f * s - 15.0f) + 10.0f);
}

float noise(const mm_noise_cell& cell, float x, float y, float k, bool normalise)
{
    // Both sizes must be non-zero, as they divide x and y. Floor keeps negative samples in the
    // right cell: x = -3 with width 8 has corners -8 and 0.
    float w = float(cell.width);
    float h = float(cell.height);
    // Corners in 32-bit integers; the far corner wraps like the integer sum it is.
    int32_t x0 = math_trunc_to_s32(std::floor(x / w) * w);
    int32_t y0 = math_trunc_to_s32(std::floor(y / h) * h);
    int32_t x1 = int32_t(uint32_t(x0) + cell.width);
    int32_t y1 = int32_t(uint32_t(y0) + cell.height);
    float fx0 = float(x0), fx1 = float(x1), fy0 = float(y0), fy1 = float(y1);

    float c00 = corner_value(fx0, fy0, x, y, k, normalise);
    float c10 = corner_value(fx1, fy0, x, y, k, normalise);
    float c01 = corner_value(fx0, fy1, x, y, k, normalise);
    float c11 = corner_value(fx1, fy1, x, y, k, normalise);

    float fu = fade((x - fx0) / w);
    float fv = fade((y - fy0) / h);
    float bottom = c00 + (c10 - c00) * fu;
    float top = c01 + (c11 - c01) * fu;
    return bottom + (top - bottom) * fv;
}

} // namespace

float math_gradient_noise_2d(const mm_noise_cell& cell, float x, float y)
{
    return noise(cell, x, y, 0.0f, false);
}

float math_gradient_noise_2d_at(const mm_noise_cell& cell, int32_t x, int32_t y)
{
    return math_gradient_noise_2d(cell, float(x), float(y));
}

float math_gradient_noise_2d_seeded(const mm_noise_cell& cell, float x, float y, uint32_t seed)
{
    return noise(cell, x, y, float(seed), true);
}
