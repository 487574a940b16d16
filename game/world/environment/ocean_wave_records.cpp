#include "game/world/environment/ocean_wave_records.h"

#include <new>

namespace
{
constexpr std::align_val_t ocean_cell_alignment{16};
}

// The storage is left unconstructed: a world that never starts its ocean touches none of
// it, and each triangle is constructed when it is appended.
ocean_wave_cell::ocean_wave_cell()
    : triangles(static_cast<mm_triangle*>(::operator new(sizeof(mm_triangle) * ocean_cell_capacity,
                                                         ocean_cell_alignment)))
{
}

ocean_wave_cell::~ocean_wave_cell()
{
    ::operator delete(triangles, ocean_cell_alignment);
}

bool ocean_wave_cell::append(const mm_triangle& triangle)
{
    if (count >= capacity)
        return false;
    new (&triangles[count]) mm_triangle(triangle);
    ++count;
    return true;
}
