/*
 * Steps one streamed cell through its states with a real worker thread, first as the host and then
 * as a client. A test sets requested_state, calls an update, waits for the background task and
 * updates again; the state moves on only in those updates. On the host the path is loading, live,
 * saving and parked, with the state file carrying the door from one life of the tile to the next.
 * A client stops between loading and live to ask for the tile's state through the request queue.
 */
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/templates/mm_task_worker.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include "support/host_flag.h"
#include "support/tile_cell_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

// A data folder with one door tile, a user folder for the state files and the real worker.
class tile_cell_cycle : public test_tile_cell_folders
{
protected:
    // Members are destroyed in reverse order, so the cell goes before the world, the queue and the
    // worker it was updated with.
    mm_task_worker worker;
    c_client_to_server_request_queue requests;
    tile_cell_world world;
    c_pseudo_data_tile cell{4, -2};

    tile_cell_cycle()
    {
        put_tile("door.xml",
                 "<definition><door_logic_nodes><logic id=\"door\"><transform/></logic></door_logic_nodes></definition>");
        world.worker = &worker;
        world.files = &files;
        world.requests = &requests;
        cell.tile_file_name = mm_string("data/tiles/door.xml");
    }

    // A host step after the cell's running task has finished.
    void host_step_after_task(bool settled = true)
    {
        // Waiting makes the next update see a finished task whatever the thread timing. The cell
        // may hold just one of the two tasks, hence the null checks.
        if (cell.load_task)
            cell.load_task->wait();
        if (cell.save_task)
            cell.save_task->wait();
        cell.update_host(world, settled);
    }

    // Takes two updates: the first starts the load, the second picks up the finished one. ASSERT
    // macros need a function that returns void.
    void bring_live()
    {
        cell.requested_state = tile_live;
        cell.update_host(world, true);
        ASSERT_EQ(cell.state, tile_loading);
        host_step_after_task();
        ASSERT_EQ(cell.state, tile_live);
        ASSERT_NE(cell.tile, nullptr);
    }

    // The cell has no tile from the first update on, while the save still runs, so fetch pointers
    // into the definition again after the next bring_live.
    void park()
    {
        cell.requested_state = tile_parked;
        cell.update_host(world, true);
        ASSERT_EQ(cell.state, tile_saving);
        EXPECT_EQ(cell.tile, nullptr);
        host_step_after_task();
        ASSERT_EQ(cell.state, tile_parked);
    }
};

} // namespace

TEST_F(tile_cell_cycle, the_host_parks_a_changed_door_in_its_state_file_and_restores_it)
{
    host_flag host(true);
    bring_live();
    EXPECT_EQ(cell.tile->definition.door_logic_nodes.get(0)->pos_factor, 0.0f);
    // Left open: it stays so through the ticks.
    c_scene_object_logic_two_pos* door = cell.tile->definition.door_logic_nodes.get(0);
    door->pos_index = 1;
    door->pos_factor = 1.0f;
    park();
    EXPECT_TRUE(std::filesystem::exists(user.file("working/tiles/tile_0004_n0002.bin")));
    bring_live();
    // door.xml starts the door at factor 0, so an open door here can only come from the saved
    // state.
    EXPECT_EQ(cell.tile->definition.door_logic_nodes.get(0)->pos_index, 1);
    EXPECT_EQ(cell.tile->definition.door_logic_nodes.get(0)->pos_factor, 1.0f);
}

TEST_F(tile_cell_cycle, the_quarters_are_the_sea_floor_of_the_cell_pinned_to_the_islands)
{
    host_flag host(true);
    const tile_island_record islands[] = {{4, -2, 16.0f, -8.0f, 20.0f}};
    world.islands = islands;
    bring_live();
    const terrain_control_point points[] = {{4, -2, 16.0f, -8.0f, 20.0f}};
    // The cell spans x 3500 to 4500 with height samples 250 m apart; 3600 lies between two of
    // them, so interpolated heights are compared too.
    for (const double x : {3600.0, 4000.0, 4333.0})
        for (const double z : {-2400.0, -2000.0, -1700.0})
            EXPECT_NEAR(tile_get_terrain_height(*cell.tile, x, z), sea_floor_height_at(x, z, points), 1e-3)
                << x << "," << z;
}

TEST_F(tile_cell_cycle, a_finished_load_or_save_waits_for_the_settle)
{
    host_flag host(true);
    cell.requested_state = tile_live;
    cell.update_host(world, true);
    // The task is already done here, so the false settle flag is what holds the state back.
    host_step_after_task(false);
    EXPECT_EQ(cell.state, tile_loading);
    host_step_after_task(true);
    EXPECT_EQ(cell.state, tile_live);

    cell.requested_state = tile_parked;
    cell.update_host(world, true);
    ASSERT_EQ(cell.state, tile_saving);
    host_step_after_task(false);
    EXPECT_EQ(cell.state, tile_saving);
    host_step_after_task(true);
    EXPECT_EQ(cell.state, tile_parked);
}

TEST_F(tile_cell_cycle, a_client_loads_asks_for_the_state_goes_live_and_is_removed)
{
    host_flag host(false);
    cell.requested_state = tile_client_loading;
    cell.update_client(world);
    EXPECT_EQ(cell.state, tile_client_loading);
    cell.load_task->wait();
    cell.update_client(world);
    EXPECT_EQ(cell.state, tile_awaiting_state);
    ASSERT_EQ(requests.requests.size(), 1u);
    EXPECT_EQ(requests.requests.get(0)->kind, 38u);
    // The cast relies on the kind checked just above.
    auto* request = static_cast<c_client_to_server_request_update_tile_state*>(requests.requests.get(0));
    EXPECT_EQ(request->cell_x, 4);
    EXPECT_EQ(request->cell_z, -2);

    cell.requested_state = tile_live;
    cell.update_client(world);
    EXPECT_EQ(cell.state, tile_live);
    cell.requested_state = tile_removing;
    cell.update_client(world);
    EXPECT_EQ(cell.state, tile_removing);
    EXPECT_EQ(cell.tile, nullptr);
    // Removal takes two updates: the first drops the tile, the second resets both the state and
    // the request to parked.
    cell.update_client(world);
    EXPECT_EQ(cell.state, tile_parked);
    EXPECT_EQ(cell.requested_state, tile_parked);
}
