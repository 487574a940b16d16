#include "game/world/environment/ocean/ocean_wave_records.h"

#include <new>

namespace
{
constexpr std::align_val_t ocean_cell_alignment{16};
}

// The whole triangles' storage is made by the first append, and left unconstructed: the
// wave thread bins by number into storage of its own.
ocean_wave_cell::ocean_wave_cell() = default;

ocean_wave_cell::~ocean_wave_cell()
{
    if (triangles != nullptr)
        ::operator delete(triangles, ocean_cell_alignment);
}

bool ocean_wave_cell::append(const mm_triangle& triangle)
{
    if (count >= capacity)
        return false;
    if (triangles == nullptr)
        triangles = static_cast<mm_triangle*>(
            ::operator new(sizeof(mm_triangle) * ocean_cell_capacity, ocean_cell_alignment));
    new (&triangles[count]) mm_triangle(triangle);
    ++count;
    return true;
}

void ocean_wave_cell::binned_triangle(uint32_t index, mm_triangle& out) const
{
    const ocean_wave_binned_triangle& entry = binned[index];
    // The same sums as a triangle moved whole, so the positions come out bit for bit alike.
    const double shift_x = double(int32_t(entry.patches_x) * int32_t(ocean_cells_per_side)) * double(ocean_cell_size);
    const double shift_z = double(int32_t(entry.patches_z) * int32_t(ocean_cells_per_side)) * double(ocean_cell_size);
    for (uint32_t k = 0; k < 3; ++k)
    {
        const ocean_wave_point& p = points[corners[uint32_t(entry.triangle) * 3 + k]];
        mm_triangle_vertex& v = out.vertices[k];
        v.position = {p.x + shift_x, p.y, p.z + shift_z};
        v.normal = {0.0f, 1.0f, 0.0f};
        v.extra[0] = p.velocity.x;
        v.extra[1] = p.velocity.y;
        v.extra[2] = p.velocity.z;
    }
}
