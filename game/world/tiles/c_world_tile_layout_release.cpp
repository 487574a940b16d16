#include "game/world/tiles/c_world_tile_layout.h"

#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

void c_world_tile_layout::release_resources(const tile_cell_world& world)
{
    for (c_pseudo_data_tile* record : all_cells)
    {
        // A task still on the worker finishes before its tile is looked at.
        if (record->load_task)
            record->load_task->wait_until_idle();
        if (record->save_task)
        {
            record->save_task->wait_until_idle();
            // A tile being saved is still in the world.
            if (record->save_task->tile)
                record->save_task->tile->deactivate(world);
            record->save_task.reset();
        }
        if (record->tile)
        {
            record->tile->deactivate(world);
            record->tile.reset();
        }
        // A loaded tile that never went live holds nothing in the world.
        record->load_task.reset();
        // The meshes drawn from afar go back too: dropping the record alone would keep
        // them on the GPU until the whole resource manager is torn down.
        if (record->meshes_loaded && world.resources != nullptr)
            for (tile_display_mesh* display : record->display_meshes)
                world.resources->release_mesh(display->mesh);
        record->meshes_loaded = false;
        record->wants_meshes = false;
        record->state = tile_parked;
        record->requested_state = tile_parked;
    }
    if (world.resources != nullptr && !island_distance_texture.empty())
        world.resources->destroy_object(island_distance_texture);
    visible_cells.clear();
    active_cells.clear();
    all_cells.clear();
    // The index owns the records.
    cell_index.clear();
}
