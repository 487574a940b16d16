/*
 * Formats the cell into a file name; the precision pads digits without counting the sign, so (-3,
 * 12) gives "tile_n0003_0012.bin".
 */
#include "game/world/tiles/cells/tile_state_file_path.h"

#include <cstdio>

mm_string tile_state_file_path(int32_t cell_x, int32_t cell_z)
{
    char path[64];
    std::snprintf(path, sizeof(path), "working/tiles/tile_%.4d_%.4d.bin", int(cell_x), int(cell_z));
    for (char* c = path; *c != '\0'; ++c)
        if (*c == '-')
            *c = 'n';
    return mm_string(path);
}
