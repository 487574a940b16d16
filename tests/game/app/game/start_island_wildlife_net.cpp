#include "engine/foundation/math/mm_random.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/app/game/c_application_state_game.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/wildlife/c_scene_bird.h"
#include "game/world/wildlife/wildlife_fish.h"

#include "support/single_player_host.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

uint32_t wildlife_now = 0;
uint32_t wildlife_clock()
{
    return wildlife_now;
}

// Birds are drawn within 200 m of the view, fish come within 150 m of a player.
constexpr double wildlife_bird_sight = 200.0;
constexpr double wildlife_fish_reach = 150.0;
// The seed the perches draw from until the start island is live, so that its tile, which a
// worker loads, perches the same birds whichever tick it comes in on.
constexpr uint32_t wildlife_perch_seed = 7;

uint32_t wildlife_within(const mm_vec3_f64& from, double reach, const mm_vec3_f64* points, uint32_t count,
                         uint32_t stride)
{
    uint32_t near = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const mm_vec3_f64& p = *reinterpret_cast<const mm_vec3_f64*>(reinterpret_cast<const char*>(points) + i * stride);
        near += std::hypot(p.x - from.x, p.z - from.z) < reach ? 1 : 0;
    }
    return near;
}

} // namespace

// A new game on the generated world, ticked by the host's own server update as the game ticks
// it: birds sit on the start island's roofs and posts in sight of the spawn, and when the player
// swims 250 m out to sea, fish gather round the player there within a simulated minute, and
// those left by the hangar go.
TEST(start_island_wildlife_net, birds_perch_by_the_spawn_and_fish_follow_the_player_out_to_sea)
{
    single_player_host host;
    ASSERT_TRUE(host.steam_ready);
    mm_platform& platform = host.platform;
    c_application_data& data = host.data;
    mm_network_api& session = data.network;
    c_application_state_game state;
    ASSERT_TRUE(load_into_simulation(state, platform, data, wildlife_clock));
    c_scene& world = *state.scene;
    const mm_vec3_f64 spawn = state.spawn_position;
    const c_pseudo_data_tile* island = world.tile_layout.find_tile_at(spawn.x, spawn.z);
    ASSERT_NE(island, nullptr);
    wildlife_now = 20000;
    const auto tick = [&] {
        if (!island->is_live())
            mm_srand(wildlife_perch_seed);
        wildlife_now += 16;
        state.server_network_update(platform, data, session);
    };
    for (uint32_t tick_count = 0; tick_count < 4; ++tick_count)
        tick();
    ASSERT_EQ(session.joined_peers.size(), 1u);
    c_network_peer& player = *session.joined_peers.get(0);
    auto* record = static_cast<dynamic_object_data*>(player.character);
    ASSERT_NE(record, nullptr);
    for (uint32_t i = 0; i < 600 && (record->instance == nullptr || record->instance->character == nullptr); ++i)
        tick();
    ASSERT_TRUE(record->instance != nullptr && record->instance->character != nullptr);
    c_scene_object_character& me = *record->instance->character;
    ASSERT_TRUE(island->is_live());

    std::vector<mm_vec3_f64> birds;
    for (const c_scene_bird* bird : world.wildlife.birds)
        birds.push_back(math_mat4_f64_translation(bird->transform));
    EXPECT_GE(wildlife_within(spawn, wildlife_bird_sight, birds.data(), uint32_t(birds.size()), sizeof(mm_vec3_f64)),
              2u)
        << "birds in sight of the spawn, of " << birds.size();

    // Out to sea: the player's place follows the character, and the fish follow the player.
    const mm_vec3_f64 out = {spawn.x, -1.0, spawn.z + 250.0};
    me.set_position(&world.physics, out.x, out.y, out.z);
    const auto fish_near = [&](const mm_vec3_f64& from) {
        std::vector<mm_vec3_f64> fish;
        for (const wildlife_fish* f : world.wildlife.fish)
            fish.push_back(f->position());
        return wildlife_within(from, wildlife_fish_reach, fish.data(), uint32_t(fish.size()), sizeof(mm_vec3_f64));
    };
    for (uint32_t i = 0; i < 60 * 60 && fish_near(out) < 8; ++i)
        tick();
    const mm_vec3_f64 swims = math_mat4_f64_translation(me.transform);
    EXPECT_LT(std::hypot(player.position.x - swims.x, player.position.z - swims.z), 1.0)
        << "the player's place is where its character swims";
    EXPECT_GE(fish_near(swims), 8u) << "fish round the player, of " << world.wildlife.fish.size();
    // A fish 150 m or more from every player goes after 301 ticks.
    for (uint32_t i = 0; i < 400; ++i)
        tick();
    const mm_vec3_f64 now = math_mat4_f64_translation(me.transform);
    for (const wildlife_fish* f : world.wildlife.fish)
        EXPECT_LT(math_vec3_f64_distance(f->position(), now), wildlife_fish_reach)
            << "the fish the player left by the hangar are gone";

    state.unload(platform, data);
    state.after_unload();
}
