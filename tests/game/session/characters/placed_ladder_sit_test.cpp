/*
 * Attaches a character to a ladder that belongs to a world tile, takes it off again and checks
 * what the scripts are told. The tile has to be live first, since the ladder comes from its loaded
 * definition.
 */
#include "engine/physics/mm_physics_scene.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/characters/c_scene_object_character.h"

#include "support/host_flag.h"
#include "support/recording_script_dispatch.h"
#include "support/tile_ladder_world.h"

#include <gtest/gtest.h>

namespace
{

// The world with one placed ladder, with the scripts' callbacks written down.
class placed_ladder_sit : public test_tile_ladder_world
{
protected:
    // The world borrows the recorder, so the destructor unhooks it before this member is
    // destroyed.
    placed_ladder_sit() { world->scripts = &scripts; }
    ~placed_ladder_sit() override { world->scripts = nullptr; }

    test_recording_script_dispatch scripts;
};

} // namespace

TEST_F(placed_ladder_sit, a_placed_ladder_is_reported_as_no_vehicle_whatever_the_caller_passes)
{
    host_flag host(true);
    cell->requested_state = tile_live;
    ASSERT_TRUE(stream_until(tile_live));
    c_scene_object_ladder* ladder = cell->tile->definition.ladders.get(0);
    c_game_state_logic logic(world.get());

    c_scene_object_character climber(nullptr, 20.0, 1.0, 3.0, 1);
    climber.ai_kind = 1;
    climber.create_physics(world->physics, false);
    world->physics.apply_queued_events();
    logic.session_attach_to_ladder(climber, nullptr, ladder, 12);
    ASSERT_NE(climber.ladder, nullptr);
    const auto sat = scripts.named("onCharacterSit");
    ASSERT_EQ(sat.size(), 1u);
    // The caller passes 12, yet the scripts get -1 as an unsigned number, 4294967295.
    EXPECT_EQ(sat[0].values[1], double(uint32_t(-1)));

    logic.session_leave_ladder(climber, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(climber.ladder, nullptr);
    // Without a record no vehicle ladder is named.
    const auto left = scripts.named("onCharacterUnsit");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].values[1], 0.0);
    // The climber is a local object, so its physics leaves the world before it goes out of scope.
    climber.destroy_physics(world->physics);
    world->physics.apply_queued_events();
}
