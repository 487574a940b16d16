/*
 * Brings three tiles into different streaming states, live, saving and loading, and checks that a
 * single release of the layout empties its cell lists and returns the physics world to its earlier
 * body count. Cells are stepped one by one through update_host rather than through the layout, so
 * the test decides when a worker task has to be finished. Body changes are queued, so
 * apply_queued_events has to run before a count is read.
 */
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_world.h"
#include "engine/templates/mm_task_worker.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include "support/host_flag.h"
#include "support/tile_cell_folders.h"

#include <gtest/gtest.h>

namespace
{

// A layout of three cells of one tile file, stepped on the host with a real worker and
// physics scene.
class tile_layout_release : public test_tile_cell_folders
{
protected:
    // Declared before the layout and therefore destroyed after it, like the physics scene; tasks
    // and bodies never outlive what they run on.
    mm_task_worker worker;
    mm_physics_scene physics;
    tile_cell_world world;
    c_world_tile_layout layout;

    tile_layout_release()
    {
        put_tile("plain.xml", "<definition/>");
        physics.create_world(nullptr, nullptr);
        physics.apply_queued_events();
        world.worker = &worker;
        world.files = &files;
        world.physics = &physics;
    }

    c_pseudo_data_tile* cell_at(int32_t x, int32_t z)
    {
        c_pseudo_data_tile* cell = layout.create_cell(x, z);
        cell->tile_file_name = mm_string("data/tiles/plain.xml");
        return cell;
    }

    // Waits for whichever task the cell has, so that update_host finds it finished. Without the
    // waits the state reached would depend on the worker's timing.
    void step_after_tasks(c_pseudo_data_tile& cell)
    {
        if (cell.load_task)
            cell.load_task->wait();
        if (cell.save_task)
            cell.save_task->wait();
        cell.update_host(world, true);
    }
};

} // namespace

TEST_F(tile_layout_release, live_saving_and_loading_tiles_all_leave_the_world)
{
    host_flag host(true);
    const int bodies_before = physics.world->getNumCollisionObjects();
    c_pseudo_data_tile* live = cell_at(0, 0);
    c_pseudo_data_tile* saving = cell_at(1, 0);
    c_pseudo_data_tile* loading = cell_at(2, 0);
    for (c_pseudo_data_tile* cell : {live, saving})
    {
        cell->requested_state = tile_live;
        cell->update_host(world, true);
        step_after_tasks(*cell);
        ASSERT_EQ(cell->state, tile_live);
    }
    physics.apply_queued_events();
    const int bodies_live = physics.world->getNumCollisionObjects();
    EXPECT_GT(bodies_live, bodies_before) << "the sea floor of two live tiles";
    // Parking hands the tile to its save task; the world still holds it until that ends.
    saving->requested_state = tile_parked;
    saving->update_host(world, true);
    ASSERT_EQ(saving->state, tile_saving);
    loading->requested_state = tile_live;
    // One update and no wait, so the cell is still tile_loading when the layout is released.
    loading->update_host(world, true);
    ASSERT_EQ(loading->state, tile_loading);

    // No task is waited for here; the release meets a save and a load that may still be running on
    // the worker.
    layout.release_resources(world);
    physics.apply_queued_events();
    EXPECT_EQ(physics.world->getNumCollisionObjects(), bodies_before);
    EXPECT_TRUE(layout.all_cells.empty());
    EXPECT_TRUE(layout.active_cells.empty());
    EXPECT_TRUE(layout.visible_cells.empty());
    EXPECT_EQ(layout.find_tile_at_cell(0, 0), nullptr);
    EXPECT_TRUE(layout.island_distance_texture.empty());
}
