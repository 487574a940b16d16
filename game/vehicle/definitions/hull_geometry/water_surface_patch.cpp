/*
 * Samples the ocean on a grid over a box and answers height, normal and motion queries from planes
 * through those samples. build lays out both axes, takes the samples and then derives the
 * triangles, in an index order that find_triangle computes back from a position. Until the first
 * build, queries find no triangle unless flat is set. A later build overwrites the earlier result
 * in the same fixed arrays.
 */
#include "game/vehicle/definitions/hull_geometry/water_surface_patch.h"

#include "game/vehicle/world/c_vehicle_world_ocean.h"

#include <cmath>

namespace
{

constexpr double grid_step = 3.25;
constexpr double margin = 0.25;

// Cells along one axis and their size: whole grid steps from the snapped origin to the
// snapped end, at least one; more than five become five larger ones. A non-finite box
// gives one cell.
void lay_axis(double low, double high, float& origin, uint32_t& cells, float& cell)
{
    // For low = 1 and high = 30 the origin is 0, the end 32.5 and the count 10, which becomes five
    // cells of 6.5 m.
    origin = float(std::floor((low - margin) / grid_step) * grid_step);
    double end = std::ceil((high + margin) / grid_step) * grid_step;
    // The origin was rounded to float, so the quotient can miss a whole number slightly; adding
    // 0.5 before the floor takes the nearest one.
    double count = std::floor((end - double(origin)) / grid_step + 0.5);
    cell = float(grid_step);
    // The negated test also catches a NaN count.
    if (!(count >= 1.0))
        count = 1.0;
    // The cap holds the grid to 36 points and 50 triangles, the sizes of the patch's arrays.
    if (count > water_surface_patch::max_cells)
    {
        cell = float(count / water_surface_patch::max_cells * grid_step);
        count = water_surface_patch::max_cells;
    }
    cells = uint32_t(count);
}

void set_plane(water_surface_triangle& t)
{
    const mm_vec3_f64* c = t.corners;
    double ax = c[1].x - c[0].x, ay = c[1].y - c[0].y, az = c[1].z - c[0].z;
    double bx = c[2].x - c[0].x, by = c[2].y - c[0].y, bz = c[2].z - c[0].z;
    double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (length > 0.0)
        t.n = {float(nx / length), float(ny / length), float(nz / length)};
    else
        t.n = {1.0f, 0.0f, 0.0f};
    // Uses the rounded normal that plane_height works with, so the plane passes through corner 0
    // up to rounding.
    t.d = t.n.x * c[0].x + t.n.y * c[0].y + t.n.z * c[0].z;
}

} // namespace

void water_surface_patch::build(const c_vehicle_world_ocean& ocean, const mm_vec3_f64& box_min,
                                const mm_vec3_f64& box_max)
{
    // An owner that wants flat water has to set flat after build, not before.
    flat = 0;
    lay_axis(box_min.x, box_max.x, origin_x, cells_x, cell_x);
    lay_axis(box_min.z, box_max.z, origin_z, cells_z, cell_z);

    point_count = 0;
    for (uint32_t i = 0; i <= cells_x; ++i)
    {
        for (uint32_t j = 0; j <= cells_z; ++j)
        {
            double x = double(origin_x) + double(i) * double(cell_x);
            double z = double(origin_z) + double(j) * double(cell_z);
            double h = 0.0;
            mm_vec3 motion;
            ocean.sample_surface(x, z, h, motion);
            points[point_count] = {x, h, z};
            motions[point_count] = motion;
            float height = float(h);
            // The first sample replaces the limits left by an earlier build.
            if (point_count == 0 || height < height_min)
                height_min = height;
            if (point_count == 0 || height > height_max)
                height_max = height;
            ++point_count;
        }
    }

    // Triangle 0 on the far side of the diagonal from (i + 1, j) to (i, j + 1), triangle 1
    // on the side of (i, j).
    uint32_t row = cells_z + 1;
    auto sample = [&](uint32_t a, uint32_t b) { return a * row + b; };
    triangle_count = 2 * cells_x * cells_z;
    for (uint32_t i = 0; i < cells_x; ++i)
    {
        for (uint32_t j = 0; j < cells_z; ++j)
        {
            // Both corner orders make the normal point up: for finite heights its y before scaling
            // is cell_x × cell_z, and plane_height divides by that component.
            const uint32_t corners[2][3] = {{sample(i + 1, j), sample(i, j + 1), sample(i + 1, j + 1)},
                                            {sample(i, j + 1), sample(i + 1, j), sample(i, j)}};
            for (uint32_t t = 0; t < 2; ++t)
            {
                // With cells_z = 3, cell (1, 2) owns triangles 10 and 11. find_triangle repeats
                // this formula and takes the first of the pair when the fractions within the cell
                // add up to more than 1, so the two must change together.
                water_surface_triangle& triangle = triangles[2 * (i * cells_z + j) + t];
                for (uint32_t k = 0; k < 3; ++k)
                {
                    triangle.corners[k] = points[corners[t][k]];
                    triangle.motions[k] = motions[corners[t][k]];
                }
                set_plane(triangle);
                const mm_vec3* m = triangle.motions;
                triangle.motion = {(m[0].x + m[1].x + m[2].x) / 3.0f, (m[0].y + m[1].y + m[2].y) / 3.0f,
                                   (m[0].z + m[1].z + m[2].z) / 3.0f};
            }
        }
    }
}

bool water_surface_patch::get_height(double x, double z, float& out_height) const
{
    mm_vec3 normal, motion;
    return get_surface(x, z, out_height, normal, motion);
}

bool water_surface_patch::get_surface(double x, double z, float& out_height, mm_vec3& out_normal,
                                      mm_vec3& out_motion) const
{
    if (flat != 0)
    {
        out_height = height_max;
        out_normal = {0.0f, 1.0f, 0.0f};
        out_motion = flat_motion;
        return true;
    }
    const water_surface_triangle* t = find_triangle(x, z);
    if (t == nullptr)
    {
        // The normal and motion are left untouched here, so a caller has to check the result
        // before using them.
        out_height = 0.0f;
        return false;
    }
    out_height = plane_height(*t, x, z);
    out_normal = t->n;
    out_motion = t->motion;
    return true;
}
