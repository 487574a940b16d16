#include "engine/physics/mm_physics_scene.h"
#include "game/world/characters/attachments/character_ladder.h"
#include "game/world/characters/c_scene_object_character.h"

#include "support/host_flag.h"
#include "support/tile_ladder_world.h"

#include <gtest/gtest.h>

namespace
{

class tile_ladder_release : public test_tile_ladder_world
{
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
