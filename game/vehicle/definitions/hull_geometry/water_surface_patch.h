#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

class c_vehicle_world_ocean;

// One triangle of the patch with the plane through it: n · p = d.
struct water_surface_triangle
{
    mm_vec3_f64 corners[3];
    mm_vec3 motions[3];
    double d = 0.0;
    mm_vec3 n;
    // The mean of the corners' motions, what the surface reports anywhere on the triangle.
    mm_vec3 motion;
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
    // The height get_surface reports, without the normal and motion: the hull descents ask
    // it at most nodes, inlined.
    float height_at(double x, double z) const
    {
        if (flat != 0)
            return height_max;
        const water_surface_triangle* t = find_triangle(x, z);
        return t != nullptr ? plane_height(*t, x, z) : 0.0f;
    }

private:
    // The triangle under a point inside the grid, or null.
    const water_surface_triangle* find_triangle(double x, double z) const
    {
        if (point_count == 0)
            return nullptr;
        const double fx = (x - double(origin_x)) / double(cell_x);
        const double fz = (z - double(origin_z)) / double(cell_z);
        if (!(x - double(origin_x) > 0.0 && x - double(origin_x) < double(cells_x) * double(cell_x)) ||
            !(z - double(origin_z) > 0.0 && z - double(origin_z) < double(cells_z) * double(cell_z)))
            return nullptr;
        // A point just inside the upper edge can round to the index past the last cell.
        uint32_t i = uint32_t(fx);
        uint32_t j = uint32_t(fz);
        if (i >= cells_x)
            i = cells_x - 1;
        if (j >= cells_z)
            j = cells_z - 1;
        const bool far_side = (fx - double(i)) + (fz - double(j)) > 1.0;
        return &triangles[2 * (i * cells_z + j) + (far_side ? 0 : 1)];
    }
    static float plane_height(const water_surface_triangle& t, double x, double z)
    {
        return float((t.d - t.n.x * x - t.n.z * z) / t.n.y);
    }
};
