#pragma once

#include "game/world/tiles/map/c_tile_map_geometry.h"

#include <cmath>

// The summed area of a map layer's triangles in square metres (x and z), whatever way each
// turns.
inline double map_layer_area(const c_tile_map_geometry_layer& layer)
{
    double area = 0.0;
    for (uint32_t t = 0; t + 2 < layer.indices.size(); t += 3)
    {
        const mm_vec3 a = layer.vertices.get(layer.indices.get(t)), b = layer.vertices.get(layer.indices.get(t + 1)),
                      c = layer.vertices.get(layer.indices.get(t + 2));
        area += std::abs((double(b.x) - a.x) * (double(c.z) - a.z) - (double(b.z) - a.z) * (double(c.x) - a.x)) * 0.5;
    }
    return area;
}
