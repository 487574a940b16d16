/*
 * Calls the attach and detach appliers directly and compares what they leave on both sides of one
 * survivor: the pointers of the live character and the attach state in its record. The fixture
 * spawns the blocks and keeps borrowed pointers to both sides, then each test builds its own logic
 * over the session's world. Ladder calls name the survivor by record id, while handle calls name a
 * network peer, so the handle test first registers a player and links it to the record.
 */
#include "engine/net/transport/c_network_player.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"

#include "support/session_seated_world.h"

#include <gtest/gtest.h>

// The ladder and grip appliers on real blocks: a vehicle of a ladder, a handle and an
// automatic ball connector spawned into the generated world beside a live survivor.

namespace
{

constexpr uint32_t grip_vehicle_id = session_seated_world_test::vehicle_id;
constexpr uint16_t grip_player_peer = 13;
// These constants both place the blocks and address them in the applier calls, so a block can be
// moved here without touching the tests.
constexpr mm_vec3_s32 grip_ladder_at{0, 0, 0};
constexpr mm_vec3_s32 grip_handle_at{4, 0, 0};
constexpr mm_vec3_s32 grip_connector_at{8, 0, 0};

class vehicle_grip_appliers : public session_seated_world_test
{
protected:
    void SetUp() override
    {
        session_seated_world_test::SetUp();
        // A fatal assertion in the base only leaves the base's SetUp, so without this check the
        // code below would run on a half-built world.
        if (HasFatalFailure())
            return;
        ASSERT_NE(spawn_blocks({"01_block", "handle", "connector_ball_auto"},
                               {{"ladder_small", grip_ladder_at},
                                {"ladder_small", ladder_above(grip_ladder_at)},
                                {"handle", grip_handle_at},
                                {"connector_ball_auto", grip_connector_at}}),
                  nullptr);
        character = &live_character(1, 0.0);
        record = character->owner_record;
    }

    void TearDown() override
    {
        mm_network_api& api = network();
        // Walking down from the end means a removal shifts only entries already visited, and an
        // empty list ends the unsigned loop at once.
        for (uint32_t i = api.players.size(); i-- > 0;)
            if (api.players.get(i)->peer_id == grip_player_peer)
                api.players.remove_at(i);
        session_seated_world_test::TearDown();
    }

    template <class component_t>
    component_t* grip_block(const mm_vec3_s32& voxel) const
    {
        // A fatal assertion needs a void function, so a missing block is only recorded here and
        // callers must test the result for null themselves.
        component_t* found = block_at<component_t>(*vehicle, voxel);
        EXPECT_NE(found, nullptr) << voxel.x;
        return found;
    }

    dynamic_object_data* record = nullptr;
    c_scene_object_character* character = nullptr;
};

} // namespace

TEST_F(vehicle_grip_appliers, a_survivor_climbs_the_vehicle_ladder_and_leaves_it_with_both_references_cleared)
{
    c_game_state_logic logic(&session->world());
    auto* ladder = grip_block<c_scene_vehicle_component_ladder>(grip_ladder_at);
    ASSERT_NE(ladder, nullptr);
    // Must be non-null, or the comparison with the character's ladder below would also pass for a
    // survivor who climbed nothing.
    ASSERT_NE(ladder->ladder_record, nullptr) << "the spawned ladder is not registered";

    logic.apply_attach_character_to_ladder(record->id, grip_vehicle_id, 0, grip_ladder_at, -1);
    EXPECT_EQ(character->ladder, ladder->ladder_record);
    EXPECT_TRUE(record->attach_state.vehicle_ladder.is_attached);
    EXPECT_EQ(record->attach_state.vehicle_ladder.vehicle_id, grip_vehicle_id);
    const auto sat = scripts.named("onCharacterSit");
    // Fatal because the next line indexes the first call.
    ASSERT_EQ(sat.size(), 1u);
    EXPECT_EQ(sat[0].values[1], double(grip_vehicle_id));

    // Already on a ladder: a second attach climbs nothing new and tells nobody.
    scripts.calls.clear();
    logic.apply_attach_character_to_ladder(record->id, grip_vehicle_id, 0, grip_ladder_at, -1);
    EXPECT_EQ(character->ladder, ladder->ladder_record);
    EXPECT_TRUE(scripts.named("onCharacterSit").empty());

    logic.apply_detach_character_from_ladder(record->id, {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(character->ladder, nullptr);
    EXPECT_FALSE(record->attach_state.vehicle_ladder.is_attached);
    EXPECT_FALSE(record->attach_state.scene_ladder.is_attached);
    EXPECT_EQ(scripts.named("onCharacterUnsit").size(), 1u);
}

TEST_F(vehicle_grip_appliers, the_selector_picks_the_grip_and_pulling_an_automatic_connector_holds_it_off)
{
    c_game_state_logic logic(&session->world());
    mm_network_api& api = *session->journey->session;
    // The peer id leads to this player, and its character record leads on to the live survivor, so
    // both links are needed before the first grip.
    c_network_player* player = api.add_player(grip_player_peer, mm_string("gripper"), false, false, false);
    player->character = record;
    auto* handle = grip_block<c_scene_vehicle_component_handle>(grip_handle_at);
    auto* connector = grip_block<c_scene_vehicle_component_connector>(grip_connector_at);
    ASSERT_TRUE(handle != nullptr && connector != nullptr);
    ASSERT_NE(connector->definition->flags & c_scene_vehicle_component_connector::flag_no_attraction, 0u);

    // The first flag selects the hand, true for right and false for left; the second grips or lets
    // go; the third says whether the grip pulls.
    logic.apply_attach_to_handle(&api, grip_player_peer, grip_vehicle_id, 0, grip_handle_at, true, true, false);
    EXPECT_EQ(character->right_handle, handle);
    EXPECT_EQ(character->left_handle, nullptr);

    // Held without pulling, the connector may still catch.
    connector->release_countdown = 0;
    logic.apply_attach_to_handle(&api, grip_player_peer, grip_vehicle_id, 0, grip_connector_at, false, true, false);
    EXPECT_EQ(character->left_handle, connector);
    // Set to 0 just before the call, so 0 here shows that a plain grip starts no countdown.
    EXPECT_EQ(connector->release_countdown, 0);
    // Letting go needs only the hand: vehicle and voxel are left blank, and the other hand keeps
    // its handle.
    logic.apply_attach_to_handle(&api, grip_player_peer, 0, 0, {}, false, false, false);
    EXPECT_EQ(character->left_handle, nullptr);
    EXPECT_EQ(character->right_handle, handle);

    // Pulled, it holds off catching again.
    logic.apply_attach_to_handle(&api, grip_player_peer, grip_vehicle_id, 0, grip_connector_at, false, true, true);
    EXPECT_EQ(character->left_handle, connector);
    // No world step runs between the pull and this check, so the countdown still has its full
    // starting value.
    EXPECT_EQ(connector->release_countdown, c_scene_vehicle_component_connector::release_ticks);

    logic.apply_attach_to_handle(&api, grip_player_peer, 0, 0, {}, true, false, false);
    logic.apply_attach_to_handle(&api, grip_player_peer, 0, 0, {}, false, false, false);
    EXPECT_EQ(character->right_handle, nullptr);
    EXPECT_EQ(character->left_handle, nullptr);
}
