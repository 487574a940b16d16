#pragma once

#include <cstdint>

// Cell size of the gradient noise, along x and along y.
struct mm_noise_cell
{
    uint32_t width = 0;
    uint32_t height = 0;
};

// Two-dimensional gradient noise over a grid of cells. The unseeded form has the same
// gradient at every corner: a smooth wave that repeats with the cell and is 0 at every
// corner and half cell.
float math_gradient_noise_2d(const mm_noise_cell& cell, float x, float y);
float math_gradient_noise_2d_at(const mm_noise_cell& cell, int32_t x, int32_t y);
// Gradients hashed from the corner and the seed; the corner offsets are normalised.
float math_gradient_noise_2d_seeded(const mm_noise_cell& cell, float x, float y, uint32_t seed);
