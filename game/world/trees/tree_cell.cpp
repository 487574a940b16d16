/*
 * Answers position, overlap and burning queries about one cell's trees, which are tied to their
 * states and fires by tree index.
 */
#include "game/world/trees/tree_cell.h"

mm_vec3_f64 tree_cell::tree_base(uint32_t i) const
{
    const tree_instance& tree = trees.get(i);
    mm_vec3_f64 o = origin();
    return {o.x + tree.x, o.y + tree.y, o.z + tree.z};
}

void tree_cell::clear_states()
{
    states.clear();
    for (uint32_t i = 0; i < trees.size(); ++i)
        states.push_back(0);
}

bool tree_cell::bounds_overlap(const mm_vec3_f64& min, const mm_vec3_f64& max) const
{
    // Touching faces count as overlapping, while the inverted starting bounds of a treeless cell
    // overlap no ordinary box.
    return bounds_min.x <= max.x && bounds_max.x >= min.x && bounds_min.y <= max.y && bounds_max.y >= min.y &&
           bounds_min.z <= max.z && bounds_max.z >= min.z;
}

int32_t tree_cell::find_burning(uint32_t i) const
{
    for (uint32_t p = 0; p < burning.size(); ++p)
    {
        if (burning.get(p).tree_index == i)
            return int32_t(p);
    }
    return -1;
}
