#pragma once

#include <cstdint>
#include <vector>

// A run of a sea grid's indices, [first, end).
struct ocean_index_range
{
    uint32_t first = 0;
    uint32_t end = 0;
};

// Below this foam amount at all three corners of a sea triangle, and with no oil on the sea,
// the foam drawing shows nothing of it: its streaks need an amount above 0.055 (its noises
// are 8-bit pictures, at most 1), its flecks 0.05; interpolation stays within the corners'
// largest amount.
constexpr float ocean_foam_shown_amount = 0.04f;

// The six indices of quad (row, column) of a sea grid of quads × quads, whose (quads + 1)²
// vertices run row-major: two triangles sharing the diagonal from the quad's first corner.
// A grid's index buffer holds its quads in this order, row after row.
void ocean_quad_indices(uint32_t quads, uint32_t row, uint32_t column, uint16_t out[6]);

// The runs of such a grid's indices whose triangles have a corner at or above
// ocean_foam_shown_amount (or not a number), `foam` holding each vertex's amount in the
// vertices' order. Runs fewer than 256 triangles apart are joined: a draw costs about as much
// as a few hundred triangles.
void ocean_foam_ranges(uint32_t quads, const float* foam, std::vector<ocean_index_range>& out);
