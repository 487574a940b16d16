#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The user file that keeps a parked cell's object states: "working/tiles/tile_XXXX_ZZZZ.bin"
// with four-digit cells and every '-' written as 'n'.
mm_string tile_state_file_path(int32_t cell_x, int32_t cell_z);
