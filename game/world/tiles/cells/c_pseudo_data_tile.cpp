/*
 * Moves one grid cell through loading, live and saving states, with file work done in tasks on a
 * worker. The record hands the tile to a task and takes it back when the task is no longer
 * pending, so world changes such as activation and deactivation stay in the update calls. The host
 * follows requested_state between parked and live and writes state to file. A client loads without
 * saved state, asks the host for it and waits to be told to go live.
 */
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_task_worker.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/tiles/cells/tile_state_file_path.h"

namespace
{

// On the world's worker; a world without one (a tool) runs the task at once.
void tile_cell_run_task(tile_cell_world& world, mm_thread_task& task)
{
    if (world.worker != nullptr)
    {
        world.worker->enqueue(&task);
        return;
    }
    // The updates look for a state other than pending, so a task run in place is marked done by
    // hand and takes the same path as one from the worker.
    task.execute();
    task.set_state(mm_thread_task::state_done);
}

} // namespace

c_pseudo_data_tile::thread_task_load_file_to_simulating::~thread_task_load_file_to_simulating()
{
    // The worker may still hold the task; its tile must outlive that.
    wait_until_idle();
}

// Works on the task's own tile and copied inputs. For cell 1 the terrain quarters start at 4 * 1 -
// 2 = 2 and at 4, which is 500 m and 1000 m, so together they span 500 to 1500 around the centre
// at 1000.
void c_pseudo_data_tile::thread_task_load_file_to_simulating::execute()
{
    if (!tile || files == nullptr)
        return;
    tile->tile_file_name = tile_file_name;
    tile->definition.load_for_simulation(*files, state_path, tile_file_name, season_flags, shapes);
    // Quarter grid units are 250 m; a quarter spans two of them.
    for (int32_t qx = 0; qx < 2; ++qx)
        for (int32_t qz = 0; qz < 2; ++qz)
            tile->terrain[qx + 2 * qz].generate(4 * tile->cell_x - 2 + 2 * qx, 4 * tile->cell_z - 2 + 2 * qz,
                                                control_points);
}

c_pseudo_data_tile::thread_task_save_simulating_to_file::~thread_task_save_simulating_to_file()
{
    wait_until_idle();
}

void c_pseudo_data_tile::thread_task_save_simulating_to_file::execute()
{
    // The record gave up its tile when the save began, so live updates cannot change it while it
    // is being written.
    if (tile && files != nullptr)
        tile->save_state_file(*files, state_path);
}

c_pseudo_data_tile::~c_pseudo_data_tile()
{
    // Both waits come before members are destroyed, so neither task is still running when the
    // record starts to fall apart.
    if (load_task)
        load_task->wait_until_idle();
    if (save_task)
        save_task->wait_until_idle();
}

mm_string c_pseudo_data_tile::state_file_path() const
{
    return tile_state_file_path(x, z);
}

// Acts just when the wish and the current state differ, so it is cheap to call on each update.
// Without a resource manager the difference remains and is tried again later.
void c_pseudo_data_tile::update_display_meshes(tile_cell_world& world)
{
    if (wants_meshes == meshes_loaded || world.resources == nullptr)
        return;
    if (wants_meshes)
    {
        if (world.files != nullptr)
            for (tile_display_mesh* display : display_meshes)
                world.resources->load_mesh(*world.files, display->file_name, display->mesh);
    }
    else
    {
        for (tile_display_mesh* display : display_meshes)
            world.resources->release_mesh(display->mesh);
    }
    meshes_loaded = wants_meshes;
}

void c_pseudo_data_tile::start_load(tile_cell_world& world, const mm_string& state_path)
{
    // Called from the parked state, where no earlier load is left over. The task receives its own
    // tile and copies of names and islands, so it can outlast the update that started it.
    auto task = std::make_unique<thread_task_load_file_to_simulating>();
    task->tile = std::make_unique<c_world_tile>(x, z);
    task->files = world.files;
    task->state_path = state_path;
    // An unlisted name loads the cell as open ocean.
    if (!tile_file_unlisted)
        task->tile_file_name = tile_file_name;
    task->control_points.reserve(world.islands.size());
    for (const tile_island_record& island : world.islands)
        task->control_points.push_back(
            terrain_control_point{island.tile_x, island.tile_z, island.x, island.z, island.sea_floor_height});
    task->season_flags = world.season_flags;
    // Null when the world has no physics scene; the loader is given the pointer as it is.
    task->shapes = world.physics != nullptr ? &world.physics->triangle_mesh_shapes : nullptr;
    // Stored in the member before it is started, because the worker receives a bare pointer and
    // the record has to own the task until it is done.
    load_task = std::move(task);
    tile_cell_run_task(world, *load_task);
}

// Does nothing unless the cell is live and holds a tile, so callers need not check first. A world
// without an ocean passes a zero vector in its place.
void c_pseudo_data_tile::update_live_tile(tile_cell_world& world)
{
    if (state != tile_live || !tile)
        return;
    if (world.ocean != nullptr)
        tile->definition.update(world.physics, *world.ocean, world.vehicles);
    else
        tile->definition.update(world.physics, mm_vec2{}, world.vehicles);
}

// The cycle is parked, loading, live, saving and back to parked. settled holds back finished tasks
// but not the start of new ones. A request that changes during a load or save is acted on
// afterwards: a cell asked to park while loading still goes live first, and starts saving on the
// next update.
void c_pseudo_data_tile::update_host(tile_cell_world& world, bool settled)
{
    update_display_meshes(world);
    switch (state)
    {
    case tile_parked:
        if (requested_state == tile_live)
        {
            state = tile_loading;
            start_load(world, state_file_path());
        }
        break;
    case tile_live:
        if (requested_state == tile_parked && tile)
        {
            state = tile_saving;
            auto task = std::make_unique<thread_task_save_simulating_to_file>();
            task->files = world.files;
            task->state_path = state_file_path();
            // The tile moves into the task, which leaves the member empty and ends live updates.
            // It has not been deactivated yet; that waits until the file is written.
            task->tile = std::move(tile);
            save_task = std::move(task);
            tile_cell_run_task(world, *save_task);
        }
        break;
    case tile_loading:
        if (load_task && load_task->get_state() != mm_thread_task::state_pending && settled)
        {
            // Taken out before the task is reset, as the reset would destroy the tile with it.
            tile = std::move(load_task->tile);
            load_task.reset();
            if (tile)
            {
                tile->activate(world);
                // The purchase is held on the record, so it has to be applied again to each
                // freshly loaded tile, after activation has put its objects into the world.
                if (purchased)
                    for (c_scene_object_interactable* interactable : tile->definition.interactables)
                        if (interactable->interact_type == c_scene_object_interactable::interact_type_purchase)
                            tile->apply_island_purchase(world.physics, *interactable);
                apply_activation_extras(world);
            }
            // A task that returns no tile sends the cell back to parked, from where a standing
            // request for live starts another load.
            state = tile ? tile_live : tile_parked;
        }
        break;
    case tile_saving:
        if (save_task && save_task->get_state() != mm_thread_task::state_pending && settled)
        {
            std::unique_ptr<c_world_tile> parked = std::move(save_task->tile);
            save_task.reset();
            // Deactivated here rather than in the task, so the world is changed from the update
            // and not from the worker.
            if (parked)
                parked->deactivate(world);
            state = tile_parked;
        }
        break;
    default:
        break;
    }
    // Tested after the switch, so a tile activated in this call gets its first update at once, and
    // one just handed to a save gets none.
    if (state == tile_live && tile)
    {
        update_live_tile(world);
        update_fuel_points(world);
    }
}

// Deactivates before destroying, since the world still refers to a live tile's objects. The state
// stays at tile_removing, so the layout can see it on the next pass and drop an ocean record.
void c_pseudo_data_tile::remove_client_tile(tile_cell_world& world)
{
    state = tile_removing;
    if (tile)
    {
        tile->deactivate(world);
        tile.reset();
    }
}

// The path is parked, client loading, awaiting state, live, removing and parked again. Unlike the
// host, a client takes a finished load at once, without waiting for other cells to settle.
void c_pseudo_data_tile::update_client(tile_cell_world& world)
{
    update_display_meshes(world);
    switch (state)
    {
    case tile_parked:
        if (requested_state == tile_client_loading)
        {
            // Clients take the objects' state from the host, never from a file.
            start_load(world, mm_string());
            state = tile_client_loading;
        }
        break;
    case tile_live:
        if (requested_state == tile_removing)
            remove_client_tile(world);
        else
            update_live_tile(world);
        break;
    case tile_client_loading:
        if (load_task && load_task->get_state() != mm_thread_task::state_pending)
        {
            tile = std::move(load_task->tile);
            load_task.reset();
            state = tile_awaiting_state;
            if (world.requests != nullptr)
            {
                // Sent after the load has finished, so the tile already exists by the time the
                // host's answer can arrive.
                auto* request = new c_client_to_server_request_update_tile_state();
                request->cell_x = x;
                request->cell_z = z;
                world.requests->push(request);
            }
        }
        break;
    case tile_awaiting_state:
        // Removal is tested before going live, so a tile dropped while it waits never becomes
        // live.
        if (requested_state == tile_removing)
            remove_client_tile(world);
        else if (requested_state == tile_live)
            state = tile_live;
        break;
    case tile_removing:
        // Both values are reset, because a leftover removal request would take the cell down again
        // after its next load.
        state = tile_parked;
        requested_state = tile_parked;
        break;
    default:
        break;
    }
}
