#pragma once

#include <cstdint>

// A smooth per-cell value in [0, 0.96875): five octaves of lattice noise over tile cells,
// periods 32 down to 2 cells, in single precision so every peer gets the same value.
float tile_cell_noise(int32_t cell_x, int32_t cell_z, uint32_t seed);
