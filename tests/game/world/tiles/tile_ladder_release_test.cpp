#include "engine/physics/mm_physics_scene.h"
#include "game/world/scene/c_scene.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/characters/character_ladder.h"
#include "game/world/tiles/c_pseudo_data_tile.h"
#include "game/world/tiles/c_world_tile.h"

#include "support/host_flag.h"
#include "support/tile_cell_folders.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// A world whose one tile holds a ladder, streamed in and out by the world's own tile layout
// with the world's ladder registry; the tile's load and save tasks run in place.
class tile_ladder_release : public test_tile_cell_folders
{
protected:
    std::unique_ptr<c_scene> world = std::make_unique<c_scene>();
    tile_cell_world cells;
    c_pseudo_data_tile* cell = nullptr;

    tile_ladder_release()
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

} // namespace

// A tile that streams out under a climber frees its ladder's record only after the climber
// has let go: the character keeps no pointer to the freed record, stands free, and can
// leave again later without touching it (AddressSanitizer watches the record).
TEST_F(tile_ladder_release, a_tile_streaming_out_lets_its_climbers_go_before_its_ladder_goes)
{
    host_flag host(true);
    cell->requested_state = tile_live;
    ASSERT_TRUE(stream_until(tile_live));
    ASSERT_EQ(world->ladders.records.size(), 1u);
    c_scene_object_ladder* ladder = cell->tile->definition.ladders.get(0);

    c_scene_object_character climber(nullptr, 20.0, 1.0, 3.0, 1);
    climber.create_physics(world->physics, false);
    world->physics.apply_queued_events();
    character_attach_to_ladder(world->physics, climber, nullptr, ladder);
    world->physics.apply_queued_events();
    ASSERT_EQ(climber.ladder, world->ladders.records.get(0));

    cell->requested_state = tile_parked;
    ASSERT_TRUE(stream_until(tile_parked));
    EXPECT_TRUE(world->ladders.records.empty());
    EXPECT_EQ(climber.ladder, nullptr);
    EXPECT_EQ(climber.ladder_slider, nullptr);
    character_detach_from_ladder(world->physics, climber, {0.0f, 1.0f, 0.0f});
    climber.destroy_physics(world->physics);
    world->physics.apply_queued_events();
}
