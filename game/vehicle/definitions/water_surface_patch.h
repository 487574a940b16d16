#pragma once

#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec3_f64.h"

#include <cstdint>

class c_vehicle_world_ocean;

// One triangle of the patch with the plane through it: n · p = d.
struct water_surface_triangle
{
    mm_vec3_f64 corners[3];
    mm_vec3 motions[3];
    double d = 0.0;
    mm_vec3 n;
};

// The sea surface under a vehicle body as a small grid of ocean samples cut into triangles:
// the body samples the ocean once per force pass and then reads heights from the planes,
// as often as it likes, without touching the ocean or allocating.
struct water_surface_patch
{
    static constexpr uint32_t max_cells = 5;
    static constexpr uint32_t max_points = (max_cells + 1) * (max_cells + 1);
    static constexpr uint32_t max_triangles = 2 * max_cells * max_cells;

    // World x and z of the corner of cell (0, 0).
    float origin_x = 0.0f;
    float origin_z = 0.0f;
    // 1 to 5 each way once built.
    uint32_t cells_x = 0;
    uint32_t cells_z = 0;
    // 3.25 m or more.
    float cell_x = 0.0f;
    float cell_z = 0.0f;
    // Set by the owner for flat water; build clears it.
    uint8_t flat = 0;
    // The surface motion reported in flat mode, set by the owner.
    mm_vec3 flat_motion;
    float height_min = 0.0f;
    float height_max = 0.0f;
    // (x, height, z) of each sample, x index outermost.
    uint32_t point_count = 0;
    mm_vec3_f64 points[max_points];
    // Two per cell, cell index = x cell × cells_z + z cell.
    uint32_t triangle_count = 0;
    water_surface_triangle triangles[max_triangles];
    // The ocean's surface motion at each sample, in the order of `points`.
    mm_vec3 motions[max_points];

    // Lays the grid over x and z of the box with 0.25 m to spare, snapped to multiples of
    // 3.25 m; a box wider than five such cells gets larger cells instead. Samples every grid
    // point and cuts each cell along its diagonal from (i + 1, j) to (i, j + 1).
    void build(const c_vehicle_world_ocean& ocean, const mm_vec3_f64& box_min, const mm_vec3_f64& box_max);

    // True with the water height when (x, z) lies strictly inside the grid, false with 0
    // otherwise; in flat mode always true with height_max.
    bool get_height(double x, double z, float& out_height) const;
    // As get_height, with the normal of the plane there and the mean of its corners'
    // motions; in flat mode (0, 1, 0) and flat_motion.
    bool get_surface(double x, double z, float& out_height, mm_vec3& out_normal, mm_vec3& out_motion) const;

private:
    // The triangle under a point inside the grid, or null.
    const water_surface_triangle* find_triangle(double x, double z) const;
};
