#pragma once

#include <cstdint>

// A node of the ocean's patch quadtree: its corner cell and its size, in cells.
struct ocean_patch_node
{
    int32_t x = 0;
    int32_t z = 0;
    int32_t size = 0;

    void construct(int32_t cell_x, int32_t cell_z, int32_t cells);
};
