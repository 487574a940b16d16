/*
 * Sets all three fields of a node, replacing what they held.
 */
#include "game/render/submission/ocean_patch_node.h"

void ocean_patch_node::construct(int32_t cell_x, int32_t cell_z, int32_t cells)
{
    x = cell_x;
    z = cell_z;
    size = cells;
}
