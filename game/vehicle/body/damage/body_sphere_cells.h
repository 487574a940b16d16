#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"

#include <cmath>
#include <cstdint>
#include <limits>

// The voxel spheres of impacts and repairs. Their inputs come from collisions and peers,
// so every float-to-integer step saturates and the cells are formed in 64 bits.

// Saturated to the s32 range; NaN gives 0.
inline int32_t saturate_s32(double value)
{
    if (!(value == value))
        return 0;
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

// The voxel holding a body point (metres).
inline mm_vec3_s32 sphere_centre_voxel(const mm_vec3& body_point)
{
    return {saturate_s32(std::round(double(body_point.x) * 4.0)), saturate_s32(std::round(double(body_point.y) * 4.0)),
            saturate_s32(std::round(double(body_point.z) * 4.0))};
}

// Cells of reach for a radius in metres: 1 for radius 0, at most 16.
inline int32_t sphere_radius_voxels(float radius)
{
    const int64_t r = 1 - int64_t(saturate_s32(std::trunc(double(radius) * -4.0)));
    return int32_t(r < 0 ? 0 : (r > 16 ? 16 : r));
}

// Every cell c + d with |d|² < r², with |d|²; cells beyond the s32 range are left out.
template <typename F>
void for_each_sphere_cell(const mm_vec3_s32& centre, int32_t r, F&& visit)
{
    const int64_t r2 = int64_t(r) * r;
    for (int64_t dx = -r + 1; dx < r; ++dx)
        for (int64_t dy = -r + 1; dy < r; ++dy)
            for (int64_t dz = -r + 1; dz < r; ++dz)
            {
                const int64_t d2 = dx * dx + dy * dy + dz * dz;
                if (d2 >= r2)
                    continue;
                const int64_t x = centre.x + dx, y = centre.y + dy, z = centre.z + dz;
                constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
                if (x < lo || x > hi || y < lo || y > hi || z < lo || z > hi)
                    continue;
                visit(mm_vec3_s32{int32_t(x), int32_t(y), int32_t(z)}, d2);
            }
}
