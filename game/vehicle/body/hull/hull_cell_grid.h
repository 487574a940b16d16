#pragma once

#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>
#include <vector>

// A flat index of the cells a hull's build makes, over the body's box and a margin, beside
// the octree that owns them: the build's walks look a cell up many times over, and one read
// here replaces a descent of the octree. It only mirrors: positions outside the box, and
// bodies whose box is too large for it, are left to the octree.
template <typename T>
class hull_cell_grid
{
public:
    // Cells the index may hold (8 MB of pointers); a larger box gets none.
    static constexpr uint64_t cell_limit = uint64_t(1) << 20;

    // An empty index over [min - margin, max + margin]; none when the box is too large.
    void reset(const mm_vec3_s32& min, const mm_vec3_s32& max, int32_t margin)
    {
        clear();
        const int64_t nx = int64_t(max.x) - min.x + 1 + 2 * margin;
        const int64_t ny = int64_t(max.y) - min.y + 1 + 2 * margin;
        const int64_t nz = int64_t(max.z) - min.z + 1 + 2 * margin;
        if (nx <= 0 || ny <= 0 || nz <= 0 || uint64_t(nx) * uint64_t(ny) * uint64_t(nz) > cell_limit)
            return;
        corner = {min.x - margin, min.y - margin, min.z - margin};
        size = {int32_t(nx), int32_t(ny), int32_t(nz)};
        cells.assign(size_t(nx * ny * nz), nullptr);
    }

    void clear()
    {
        std::vector<T*>().swap(cells);
        size = {};
    }

    // The slot of p, or null outside the index.
    T** slot(const mm_vec3_s32& p)
    {
        // Unsigned: a position below the corner wraps past the size.
        const uint32_t x = uint32_t(p.x) - uint32_t(corner.x);
        const uint32_t y = uint32_t(p.y) - uint32_t(corner.y);
        const uint32_t z = uint32_t(p.z) - uint32_t(corner.z);
        if (x >= uint32_t(size.x) || y >= uint32_t(size.y) || z >= uint32_t(size.z))
            return nullptr;
        return &cells[(size_t(x) * uint32_t(size.y) + y) * uint32_t(size.z) + z];
    }

private:
    std::vector<T*> cells;
    mm_vec3_s32 corner;
    mm_vec3_s32 size;
};
