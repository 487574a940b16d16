#pragma once

#include <cstdint>
#include <span>

// Tiles the world layout places at fixed cells. The layout and the tool that writes the
// tiles read the same table, so a tile always lands where its terrain was shaped to sit.
struct world_layout_fixed_cell
{
    const char* name;
    int32_t x;
    int32_t z;
};

// The mainland's tiles ("island_33_*") at their world cells.
std::span<const world_layout_fixed_cell> world_layout_mainland_cells();
