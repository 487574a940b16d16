/*
 * Blends hashed lattice corners bilinearly around a cell, halving both the lattice spacing and the
 * weight at each octave. The result depends only on the cell and the seed, so nothing is stored
 * and calls may come in any order.
 */
#include "game/world/tiles/cells/tile_cell_noise.h"

#include <cmath>

namespace
{

// The lattice value; the sine is taken in double and rounded, so the result does not hang
// on the float sine of one maths library.
float tile_cell_noise_lattice(int32_t i, int32_t j, float seed)
{
    const float angle = (float(j) + seed) * 78.233f + (float(i) + seed) * 12.9898f;
    const float sine = float(std::sin(double(angle)));
    return std::fmod(std::fabs(sine * 43758.547f), 1.0f);
}

// Rounds down where C++ division truncates towards zero: -1 / 32 gives 0 with remainder -1, so the
// result is -1 and cell -1 lies in the square before the origin.
int32_t tile_cell_noise_floor_div(int32_t value, int32_t period)
{
    const int32_t quotient = value / period;
    return (value % period != 0 && value < 0) ? quotient - 1 : quotient;
}

} // namespace

float tile_cell_noise(int32_t cell_x, int32_t cell_z, uint32_t seed)
{
    const float s = float(seed);
    float result = 0.0f;
    float amplitude = 0.5f;
    for (int32_t period = 32; period >= 2; period /= 2, amplitude *= 0.5f)
    {
        const int32_t i = tile_cell_noise_floor_div(cell_x, period);
        const int32_t j = tile_cell_noise_floor_div(cell_z, period);
        // The remainder is shifted into 0..period - 1 to match the floored index: cell -1 at
        // period 32 gives 31 / 32, just short of corner 0.
        const float fx = float(((cell_x % period) + period) % period) / float(period);
        const float fz = float(((cell_z % period) + period) % period) / float(period);
        const float h00 = tile_cell_noise_lattice(i, j, s);
        const float h10 = tile_cell_noise_lattice(i + 1, j, s);
        const float h01 = tile_cell_noise_lattice(i, j + 1, s);
        const float h11 = tile_cell_noise_lattice(i + 1, j + 1, s);
        const float a = h00 + (h10 - h00) * fx;
        const float b = h01 + (h11 - h01) * fx;
        result += amplitude * (a + (b - a) * fz);
    }
    return result;
}
