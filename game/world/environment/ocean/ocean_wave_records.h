#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_vec.h"

#include <cstdint>

// The open sea is one square patch of waves repeated without seams: a 64 × 64 transform
// grid whose 65th row and column repeat the first, so the patch closes on itself.
constexpr uint32_t ocean_grid = 64;
constexpr uint32_t ocean_grid_side = ocean_grid + 1;
constexpr uint32_t ocean_vertex_count = ocean_grid_side * ocean_grid_side;
constexpr float ocean_patch_size = 208.0f;
constexpr double ocean_grid_spacing = 3.25;
// Queries find the patch's triangles through 32 × 32 bins of 6.5 m.
constexpr uint32_t ocean_cells_per_side = 32;
constexpr uint32_t ocean_cell_count = ocean_cells_per_side * ocean_cells_per_side;
constexpr float ocean_cell_size = 6.5f;
constexpr uint32_t ocean_cell_capacity = 256;
// Two triangles per grid quad.
constexpr uint32_t ocean_triangle_count = ocean_grid * ocean_grid * 2;

struct ocean_complex
{
    float re = 0.0f;
    float im = 0.0f;
};

// One point of the 65 × 65 grid (row = z index, column = x index). The wave thread copies
// the whole array at once.
struct alignas(16) ocean_wave_vertex
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    mm_vec3 normal;
    // m/s
    mm_vec3 velocity;
    ocean_complex h0;
    // conj(h0(-k))
    ocean_complex h0m;
    ocean_complex xi1;
    ocean_complex xi2;
    // Rest position: ((column - 32) × 3.25, 0, (row - 32) × 3.25).
    double x0 = 0.0;
    double y0 = 0.0;
    double z0 = 0.0;
    float foam = 0.0f;
};

// A grid point as one update binned it: its place in the patch and the water's velocity
// there (zero until the field has moved).
struct ocean_wave_point
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    mm_vec3 velocity;
};

// A triangle a bin holds by number: its place in the patch's triangle list and how many
// patch widths (208 m) it is moved along x and z, so that one crossing the patch's edge is
// found from the bins on both sides.
struct ocean_wave_binned_triangle
{
    uint16_t triangle = 0;
    int16_t patches_x = 0;
    int16_t patches_z = 0;
};

// A bin of the patch's triangles, in two forms: triangles stored whole (append), and the
// wave thread's triangles stored by number, whose corners are read from the grid points of
// the update that binned them. Each vertex of a triangle it gives holds its position in
// patch coordinates, the normal (0, 1, 0) and the water velocity in its third triple.
// Storage for 256 whole triangles is made by the first append; the numbered ones live with
// the wave thread, which binned them.
class ocean_wave_cell
{
public:
    uint32_t count = 0;
    mm_triangle* triangles = nullptr;
    uint32_t capacity = ocean_cell_capacity;
    uint32_t binned_count = 0;
    // Set by the binning: the bin's numbered triangles, the update's grid points and the
    // patch's triangle corners (three grid point indices a triangle).
    const ocean_wave_binned_triangle* binned = nullptr;
    const ocean_wave_point* points = nullptr;
    const uint16_t* corners = nullptr;

    ocean_wave_cell();
    ~ocean_wave_cell();
    ocean_wave_cell(const ocean_wave_cell&) = delete;
    ocean_wave_cell& operator=(const ocean_wave_cell&) = delete;

    // False, storing nothing, when the bin is full.
    bool append(const mm_triangle& triangle);
    // Both forms emptied.
    void clear()
    {
        count = 0;
        binned_count = 0;
    }
    // The binned triangle `index` (below binned_count) made whole.
    void binned_triangle(uint32_t index, mm_triangle& out) const;
};
