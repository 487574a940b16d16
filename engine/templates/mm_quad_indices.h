#pragma once

#include <cstdint>

// The indices of quad geometry: quad k uses the vertices a = 4k .. a + 3 and the indices
// a + 1, a, a + 3, a + 3, a + 2, a + 1 (two triangles sharing the diagonal a + 1 to a + 3).
// The base is 16-bit, so past 16384 quads the indices wrap; the caller's block holds at
// least 6 × quad_count indices.
inline void write_quad_indices(uint16_t* indices, uint32_t quad_count)
{
    for (uint32_t k = 0; k < quad_count; ++k)
    {
        const uint16_t a = uint16_t(4 * k);
        uint16_t* i = indices + 6 * uint64_t(k);
        i[0] = uint16_t(a + 1);
        i[1] = a;
        i[2] = uint16_t(a + 3);
        i[3] = uint16_t(a + 3);
        i[4] = uint16_t(a + 2);
        i[5] = uint16_t(a + 1);
    }
}
