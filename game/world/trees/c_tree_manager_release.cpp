/*
 * Empties the manager of its cells, letting go of effects, capsules and instance buffers first and
 * clearing cell_index last, since the other lists only point at what it owns.
 */
#include "game/world/trees/c_tree_manager.h"

#include "game/world/trees/tree_cell.h"

void c_tree_manager::release_cells(mm_physics_scene& physics)
{
    for (tree_cell* cell : cells)
    {
        for (burning_tree& entry : cell->burning)
            entry.fire_effect.release();
        cell->burning.clear();
        cell->destroy_capsules(physics);
        cell->release_instance_buffers();
        cell->in_visible_list = 0;
    }
    visible_cells.clear();
    burning_cells.clear();
    cells.clear();
    // The index owns the cells.
    cell_index.clear();
}
