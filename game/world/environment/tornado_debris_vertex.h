#pragma once

#include <cstddef>
#include <cstdint>

// A vertex of a tornado's debris billboards: position, colour (bytes r, g, b, a), texture
// coordinates, and a third vector whose z carries the flicker and the particle's age.
struct tornado_debris_vertex
{
    float x, y, z;
    uint32_t color;
    float u, v;
    float nx, ny, nz;
};

static_assert(sizeof(tornado_debris_vertex) == 36 && offsetof(tornado_debris_vertex, color) == 12 &&
              offsetof(tornado_debris_vertex, u) == 16 && offsetof(tornado_debris_vertex, nx) == 24);
