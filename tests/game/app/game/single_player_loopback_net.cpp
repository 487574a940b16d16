#include "engine/net/events/server_to_client_events_creature.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/app/game/c_application_state_game.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"

#include "support/base_island_spawn_marker.h"
#include "support/single_player_host.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
uint32_t loopback_now = 0;
uint32_t loopback_clock()
{
    return loopback_now;
}

// The spawn_fish events of the host's own updates that came back by loopback and wait for
// the next server update.
uint32_t fish_spawns_waiting(mm_network_api& session)
{
    uint32_t count = 0;
    for (const c_network_message* message : session.local_peer->incoming.messages)
    {
        if (message->kind != c_network_message_server_to_client_update::message_kind)
            continue;
        for (const c_server_to_client_event* event :
             static_cast<const c_network_message_server_to_client_update*>(message)->events.events)
            count += event->kind == c_server_to_client_event_spawn_fish::event_kind ? 1 : 0;
    }
    return count;
}
} // namespace

// A new single-player game on the generated world, ticked only by the host's server update:
// its own player is welcomed, then lives in the world its own events build by loopback.
TEST(single_player_loopback_net, the_hosts_player_stands_at_the_base_islands_marker_and_its_fish_come_by_loopback)
{
    single_player_host host;
    ASSERT_TRUE(host.steam_ready);
    mm_platform& platform = host.platform;
    c_application_data& data = host.data;
    mm_network_api& session = data.network;
    {
        c_application_state_game state;
        ASSERT_TRUE(load_into_simulation(state, platform, data, loopback_clock));
        c_scene& world = *state.scene;
        ASSERT_TRUE(is_base_island_spawn_marker(world.tile_layout, state.spawn_position));

        // Joined in three updates; the fourth applies the welcome that came back.
        loopback_now = 20000;
        for (uint32_t tick = 0; tick < 4; ++tick)
        {
            loopback_now += 16;
            state.server_network_update(platform, data, session);
        }
        ASSERT_EQ(session.joined_peers.size(), 1u);
        EXPECT_EQ(state.game_states.shared.requested.load(), int32_t(game_state_index_spawning));
        auto* record = static_cast<dynamic_object_data*>(session.joined_peers.get(0)->character);
        ASSERT_NE(record, nullptr);
        const mm_vec3_f64& placed = math_mat4_f64_translation(record->transform);
        EXPECT_EQ(placed.x, state.spawn_position.x);
        EXPECT_EQ(placed.z, state.spawn_position.z);

        // A transponder nobody holds any more: that of a vehicle away from the player stays
        // listed where it was (it is saved with the vehicle), that of no vehicle goes.
        mm_mat4_f64 far_off;
        math_mat4_f64_translation(far_off) = {-60000.0, 0.0, 60000.0};
        c_vehicle_spawn_record& away = *world.vehicle_spawns.add(far_off);
        world.sources.add_transponder(away.id, vehicle_world_transponder::whole_vehicle, {});
        world.sources.add_item_transponder(0xFFF1u);
        const uint32_t transponders_before = world.sources.transponders.size();

        // Ticked on: the player's body is made once its tile is live, and the host's world
        // sends its own player fish, which arrive by loopback.
        // The welcome's own update may already have sent some.
        uint32_t sent = uint32_t(world.wildlife.fish.size()) + fish_spawns_waiting(session);
        const auto tick = [&] {
            loopback_now += 16;
            state.server_network_update(platform, data, session);
            EXPECT_LE(world.wildlife.fish.size(), sent) << "fish before their event came back";
            sent += fish_spawns_waiting(session);
        };
        for (uint32_t i = 0; i < 300 && (record->instance == nullptr || record->instance->character == nullptr); ++i)
            tick();
        const c_scene_object_character* body =
            record->instance != nullptr ? record->instance->character : nullptr;
        EXPECT_NE(body, nullptr);
        if (body != nullptr)
        {
            const mm_vec3_f64& stands = math_mat4_f64_translation(body->transform);
            EXPECT_LT(std::hypot(stands.x - state.spawn_position.x, stands.z - state.spawn_position.z), 0.5)
                << stands.x << " " << stands.z;
            EXPECT_LT(std::abs(stands.y - state.spawn_position.y), 2.0) << stands.y;
        }
        for (uint32_t i = 0; i < 600 && world.wildlife.fish.empty(); ++i)
            tick();
        tick();
        EXPECT_GT(sent, 0u);
        EXPECT_FALSE(world.wildlife.fish.empty());

        EXPECT_EQ(world.sources.transponders.size(), transponders_before - 1);
        bool away_listed = false;
        for (const mm_shared_data<vehicle_world_transponder>& listed : world.sources.transponders)
            away_listed = away_listed || listed.get()->vehicle_id == away.id;
        EXPECT_TRUE(away_listed);

        state.unload(platform, data);
        state.after_unload();
    }
}
