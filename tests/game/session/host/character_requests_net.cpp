/*
 * Drives the host's respawn handling and its character broadcasts in a shared session world, then
 * reads back the events queued for the joined peers. The fixture opens an update for a made-up
 * tick on each joined peer, because the events under test are collected there. Tests place respawn
 * markers at offsets from the character and mark islands as owned or for sale. Markers, ownership
 * flags and the respawning rule belong to shared state, so teardown puts them back.
 */
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/host/server_broadcasts_character.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

#include "support/joined_host_player.h"
#include "support/session_world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// The host's character requests on the start island, sent as the host's own player asks.

namespace
{

// What a tile held before the test. Markers are appended at the end, so the old count is enough to
// tell the test's own markers from the tile's.
struct character_requests_tile_kept
{
    c_pseudo_data_tile* tile;
    bool purchasable;
    bool purchased;
    uint32_t marker_count;
};

class character_requests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session = &test_session_world::shared();
        ASSERT_TRUE(session->awake) << "the character or the boat never woke";
        api = session->journey->session.get();
        record = static_cast<dynamic_object_data*>(session->journey->player_peer->character);
        host_joined = std::make_unique<joined_host_player>(*api, *session->journey->player_peer);
        ASSERT_FALSE(api->joined_peers.empty());
        ASSERT_NE(record, nullptr);
        // No island is owned but those a test says.
        for (c_pseudo_data_tile* tile : session->world().tile_layout.all_cells)
        {
            kept.push_back({tile, tile->is_purchasable, tile->purchased, tile->map_markers.size()});
            tile->purchased = false;
        }
        // The tests name islands by their index in `kept`, up to 2, so at least three tiles must
        // exist.
        ASSERT_GE(kept.size(), 3u);
        ++tick;
        // `respawns` reads through current_update, so each joined peer needs an open update before
        // a test sends anything.
        for (c_network_peer* peer : api->joined_peers)
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(tick, 0);
    }

    void TearDown() override
    {
        for (const character_requests_tile_kept& k : kept)
        {
            k.tile->is_purchasable = k.purchasable;
            k.tile->purchased = k.purchased;
            while (k.tile->map_markers.size() > k.marker_count)
                k.tile->map_markers.pop_back();
        }
        for (c_network_peer* peer : api->joined_peers)
            peer->current_update = nullptr;
        game_settings_get_game_mode_settings().respawning = kept_respawning;
    }

    // An owned island, or one on sale, with a respawn marker `offset` from the character.
    void marker(uint32_t tile_index, bool owned, const mm_vec3_f64& offset, int32_t kind = 6)
    {
        // One call adds one marker, so an island may get several. The two flags belong to the
        // whole tile, so the last call for an island decides whether it is owned.
        c_pseudo_data_tile* tile = kept[tile_index].tile;
        tile->is_purchasable = true;
        tile->purchased = owned;
        tile_map_marker* added = tile->map_markers.emplace_back();
        added->kind = kind;
        // The offset becomes a world position from where the character stands at this moment; the
        // marker does not follow it afterwards.
        math_mat4_f64_translation(added->transform) = shifted(offset);
    }

    mm_vec3_f64 character_at() const { return math_mat4_f64_translation(record->transform); }

    mm_vec3_f64 shifted(const mm_vec3_f64& offset) const
    {
        mm_vec3_f64 at = character_at();
        return math_vec3_f64_add_assign(at, offset);
    }

    // The respawn events of every joined peer's list of this tick.
    std::vector<const c_server_to_client_event_respawn_character*> respawns() const
    {
        std::vector<const c_server_to_client_event_respawn_character*> found;
        for (const c_network_peer* peer : api->joined_peers)
            for (const c_server_to_client_event* event : peer->current_update->events.events)
                if (event->kind == c_server_to_client_event_respawn_character::event_kind)
                    found.push_back(static_cast<const c_server_to_client_event_respawn_character*>(event));
        return found;
    }

    test_session_world* session = nullptr;
    std::unique_ptr<joined_host_player> host_joined;
    mm_network_api* api = nullptr;
    dynamic_object_data* record = nullptr;
    std::vector<character_requests_tile_kept> kept;
    // Read while the fixture is constructed, before a test body can switch respawning off, so
    // teardown restores the session's own value.
    const bool kept_respawning = game_settings_get_game_mode_settings().respawning;
    uint32_t tick = 2000000;
};

} // namespace

TEST_F(character_requests, a_respawn_takes_the_first_nearest_marker_of_an_owned_island)
{
    const uint16_t peer_id = session->journey->player_peer->peer_id;
    // Nearer, but on an island for sale or not a respawn point.
    marker(0, false, {1.0, 0.0, 0.0});
    marker(1, true, {0.0, 2.0, 0.0}, 5);
    marker(1, true, {60.0, 0.0, 0.0});
    marker(1, true, {0.0, 0.0, -50.0});
    // Also 50 m away, a tie with the marker at z -50 on island 1. The earlier one must win, so
    // letting an equal distance replace the best one found would fail here.
    marker(2, true, {50.0, 0.0, 0.0});
    c_game_state_logic logic(&session->world());
    logic.handle_respawn_player(*api, peer_id);
    // Not a joined peer: nothing.
    logic.handle_respawn_player(*api, 0x7777);

    const auto sent = respawns();
    // One event per joined peer in all, so the call for 0x7777 must have added none.
    ASSERT_EQ(sent.size(), api->joined_peers.size());
    const mm_vec3_f64 expected = shifted({0.0, 0.0, -50.0});
    for (const auto* respawn : sent)
    {
        EXPECT_EQ(respawn->peer_id, peer_id);
        EXPECT_EQ(respawn->position.x, expected.x);
        EXPECT_EQ(respawn->position.y, expected.y);
        EXPECT_EQ(respawn->position.z, expected.z);
    }
}

TEST_F(character_requests, without_a_marker_the_character_respawns_where_it_is_and_with_respawning_off_nowhere)
{
    const uint16_t peer_id = session->journey->player_peer->peer_id;
    // The single marker added here is on an island for sale, so it does not count and the
    // character's own position is the fallback.
    marker(0, false, {1.0, 0.0, 0.0});
    c_game_state_logic logic(&session->world());
    logic.handle_respawn_player(*api, peer_id);
    auto sent = respawns();
    ASSERT_EQ(sent.size(), api->joined_peers.size());
    EXPECT_EQ(sent[0]->position.x, character_at().x);
    EXPECT_EQ(sent[0]->position.z, character_at().z);

    // A new update for the next tick gives each peer a fresh event list, so the respawn sent above
    // is not counted again below.
    for (c_network_peer* peer : api->joined_peers)
        peer->current_update = peer->outgoing_batched.push_server_to_client_update(++tick, 0);
    game_settings_get_game_mode_settings().respawning = false;
    logic.handle_respawn_player(*api, peer_id);
    EXPECT_TRUE(respawns().empty());
}

TEST_F(character_requests, the_relays_reach_every_joined_peer_each_with_its_own_outfit)
{
    mm_byte_buffer outfit;
    outfit.resize(3);
    for (uint8_t i = 0; i < 3; ++i)
        outfit.data[i] = uint8_t(i + 1);
    server_broadcast_leave_wardrobe(*api, 4, outfit);
    server_broadcast_character_health(*api, record->id, true, 0.5f, 30, 0.25f, 36.5f);
    server_broadcast_recover_character(*api, record->id, 0.2f, true);
    server_broadcast_use_wardrobe(*api, 4);
    // Freed before the events are read, so the bytes checked below must be the events' own.
    outfit.free();

    for (const c_network_peer* peer : api->joined_peers)
    {
        const auto& events = peer->current_update->events.events;
        // The fixed indices and casts below rely on the four events standing in the order they
        // were sent.
        ASSERT_EQ(events.size(), 4u);
        const auto& leave = static_cast<const c_server_to_client_event_leave_wardrobe&>(*events.get(0));
        ASSERT_EQ(leave.kind, c_server_to_client_event_leave_wardrobe::event_kind);
        ASSERT_EQ(leave.outfit.size, 3u);
        EXPECT_EQ(leave.outfit.data[2], 3);
        const auto& health = static_cast<const c_server_to_client_event_sync_character_health&>(*events.get(1));
        ASSERT_EQ(health.kind, c_server_to_client_event_sync_character_health::event_kind);
        EXPECT_EQ(health.character_id, record->id);
        EXPECT_TRUE(health.is_damaged);
        EXPECT_EQ(health.incapacitation_ticks, 30);
        EXPECT_EQ(health.temperature, 36.5f);
        EXPECT_EQ(events.get(2)->kind, c_server_to_client_event_recover_character::event_kind);
        EXPECT_EQ(events.get(3)->kind, c_server_to_client_event_use_wardrobe::event_kind);
    }
}
