#pragma once

#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"
#include "game/world/tiles/cells/tile_cell_world.h"

#include "support/tile_cell_folders.h"

#include <memory>

// A world whose one tile holds a ladder, streamed in and out by the world's own tile layout
// with the world's ladder registry; the tile's load and save tasks run in place.
class test_tile_ladder_world : public test_tile_cell_folders
{
protected:
    std::unique_ptr<c_scene> world = std::make_unique<c_scene>();
    tile_cell_world cells;
    c_pseudo_data_tile* cell = nullptr;

    test_tile_ladder_world()
    {
        put_tile("ladder.xml", R"(<definition>
  <ladders><ladder id="ladder" height="3"><transform 30="20" 32="4"/></ladder></ladders>
</definition>)");
        world->create_physics_world();
        world->physics.apply_queued_events();
        cells.files = &files;
        cells.physics = &world->physics;
        cells.ladders = &world->ladders;
        cells.scene = world.get();
        cell = world->tile_layout.create_cell(0, 0);
        cell->tile_file_name = mm_string("data/tiles/ladder.xml");
    }

    // Layout updates until the cell is in `state`.
    bool stream_until(e_tile_cell_state state)
    {
        for (int i = 0; i < 20 && cell->state != state; ++i)
            world->tile_layout.update(cells);
        world->physics.apply_queued_events();
        return cell->state == state;
    }
};
