#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "game/app/game/c_application_state_game.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/game_rules/join_settings_blob.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

#include "support/host_flag.h"
#include "support/journey_boat.h"
#include "support/net_session.h"
#include "support/scoped_env.h"
#include "support/single_player_host.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

// A host and a client, each a whole game session, over the loopback network in one process:
// the host spawns the test boat above the sea and the client's copy follows its fall. The
// process-wide host flag is set for each side while that side runs, and each side's physics
// step has ended before the other runs.

namespace
{
// Accounts of this program's host and client (test peer id 147).
constexpr uint64_t boat_fall_host_account = 0x0110000100014700ull;
constexpr uint64_t boat_fall_client_account = boat_fall_host_account + 1;
// The sea by the start island's pier of the generated world.
constexpr double boat_fall_x = 88.0;
constexpr double boat_fall_z = 292.0;
constexpr double boat_fall_drop_height = 6.0;

uint32_t boat_fall_now = 0;
uint32_t boat_fall_clock()
{
    return boat_fall_now;
}

// The height of a vehicle's main body in a world, once its copy there is alive.
std::optional<double> boat_fall_height(const c_scene& world, uint32_t vehicle_id)
{
    const c_vehicle_local_container_entry* entry = world.vehicles.find_entry(vehicle_id);
    if (entry == nullptr || !entry->is_spawned() || entry->group->bodies.empty())
        return std::nullopt;
    const c_scene_vehicle_group& group = *entry->group;
    const c_scene_vehicle_body* body =
        group.bodies.get(std::min<uint32_t>(group.heaviest_body_index, group.bodies.size() - 1));
    if (body->physics_object == nullptr)
        return std::nullopt;
    return math_mat4_f64_translation(body->physics_object->get_transform()).y;
}

class boat_fall_loopback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(steam_api_init());
        steam_api_run_callbacks();
        host_data.custom_game.world_seed = 1214;
        host_api.set_p2p(&users.add(boat_fall_host_account));
        client_api.set_p2p(&users.add(boat_fall_client_account));
        host_api.start_network();
        client_api.start_network();
        {
            host_flag as_host(true);
            host_api.start_server();
            host_api.start_local();
            ASSERT_TRUE(load_into_simulation(host, host_platform, host_data, boat_fall_clock));
        }
        boat_fall_now = 30000;
        for (uint32_t i = 0; i < 3; ++i)
            host_update();

        client_api.connect_to_server(boat_fall_host_account);
        ASSERT_TRUE(test_wait_for(users, [&] {
            client_api.update_client();
            return client_api.local_peer != nullptr;
        }));
        client_api.flush_local_peer();
        ASSERT_TRUE(test_wait_for(users, [&] {
            host_update();
            client_api.update_client();
            return welcomed();
        }));
        host_flag as_client(false);
        ASSERT_TRUE(load_into_simulation(client, client_platform, client_data, boat_fall_clock));
    }

    void TearDown() override
    {
        {
            host_flag as_client(false);
            client.unload(client_platform, client_data);
            client.after_unload();
        }
        {
            host_flag as_host(true);
            host.unload(host_platform, host_data);
            host.after_unload();
        }
        client_api.disconnect();
        host_api.disconnect();
        client_api.shutdown();
        host_api.shutdown();
        steam_api_shutdown();
        game_settings_get() = kept_rules;
    }

    // The welcome read as the menu reads it.
    bool welcomed()
    {
        if (client_api.local_peer == nullptr)
            return false;
        mm_queue_owned<c_network_message>& received = client_api.local_peer->incoming.messages;
        for (uint32_t i = 0; i < received.size(); ++i)
        {
            c_network_message* message = received.get(i);
            if (message->kind != c_network_message_server_to_client_handshake::message_kind)
                continue;
            const auto& welcome = static_cast<const c_network_message_server_to_client_handshake&>(*message);
            client_api.own_peer_id = uint16_t(welcome.peer_id);
            client_api.local_peer->state = network_peer_state_joined;
            client_data.custom_game.world_seed = welcome.world_seed;
            client_api.player_limit = welcome.player_limit;
            game_settings settings = game_settings_get();
            join_settings_blob_read(welcome.game_settings, settings);
            game_settings_get() = settings;
            received.clear();
            return true;
        }
        return false;
    }

    // The step a tick started ends before the other side runs under its own host flag; the
    // side's next tick still joins it, and the host replicates what it gave there.
    static void settle_physics(c_scene& world)
    {
        if (world.physics_step_in_flight != 0)
            world.update_task.wait();
    }

    void host_update()
    {
        host_flag as_host(true);
        host.server_network_update(host_platform, host_data, host_api);
        settle_physics(*host.scene);
    }

    void client_update()
    {
        host_flag as_client(false);
        // A vehicle load on the client's worker is given the time it needs before the tick,
        // so when the copy comes is the messages' doing, not the machine's load.
        for (c_vehicle_local_container_entry* entry : client.scene->vehicles.entries)
            if (entry->load_task != nullptr)
                entry->load_task->wait_until_idle();
        uint32_t rate = 0;
        client.client_network_update(client_platform, client_data, client_api, rate);
        settle_physics(*client.scene);
    }

    // One step of both, 16 ms of the shared clock apart, the platform's callbacks between.
    void step()
    {
        boat_fall_now += 16;
        host_update();
        users.run_callbacks();
        client_update();
        users.run_callbacks();
    }

    host_flag kept_host{network_is_server()};
    // The welcome sets the rules the later tests of this program would read.
    const game_settings kept_rules = game_settings_get();
    session_open_flag open{true};
    test_temp_folder host_folder;
    test_scoped_env user_dir{"TIDEHOLLOW_USER_DIR", host_folder.path()};
    test_p2p_users users;
    mm_platform host_platform;
    mm_platform client_platform;
    c_application_data host_data;
    c_application_data client_data;
    mm_network_api& host_api = host_data.network;
    mm_network_api& client_api = client_data.network;
    c_application_state_game host;
    c_application_state_game client;
};
} // namespace

TEST_F(boat_fall_loopback, the_clients_copy_of_a_boat_follows_it_while_it_falls_onto_the_sea)
{
    // Both players in the world first.
    for (uint32_t i = 0; i < 600 && (host.scene->get_focus_character() == nullptr ||
                                     client.scene->get_focus_character() == nullptr);
         ++i)
        step();
    ASSERT_NE(host.scene->get_focus_character(), nullptr);
    ASSERT_NE(client.scene->get_focus_character(), nullptr);

    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = {boat_fall_x, boat_fall_drop_height, boat_fall_z};
    c_vehicle_spawn_record* spawn = host.scene->vehicle_spawns.add_from_file(
        host_platform.file_system, mm_string(journey_boat_path().c_str()), mm_file_root_absolute, at);
    ASSERT_NE(spawn, nullptr);
    const uint32_t boat = spawn->id;

    // The host's height at each network tick, and the client's at the tick of the update it
    // last applied.
    std::map<uint32_t, double> host_heights;
    std::map<uint32_t, double> client_heights;
    for (uint32_t i = 0; i < 900; ++i)
    {
        step();
        if (const std::optional<double> y = boat_fall_height(*host.scene, boat))
            host_heights[host_api.network_tick] = *y;
        if (const std::optional<double> y = boat_fall_height(*client.scene, boat))
            client_heights[client_api.network_tick] = *y;
    }
    ASSERT_FALSE(host_heights.empty()) << "the boat never came alive on the host";
    ASSERT_FALSE(client_heights.empty()) << "the client never built its copy";

    // The host's boat fell and came to rest on the sea.
    const double highest = host_heights.begin()->second;
    const double resting = host_heights.rbegin()->second;
    EXPECT_GT(highest - resting, 3.0);
    EXPECT_LT(std::abs(resting), 2.0);
    uint32_t landed = host_heights.rbegin()->first;
    for (const auto& [tick, y] : host_heights)
        if (y - resting < 1.0)
        {
            landed = tick;
            break;
        }

    // The copy was there before the host's boat reached the sea, and while the host's boat
    // was still more than a metre above where it came to rest, the copy showed a height the
    // host's boat had had within the last half second: the client glides to each state over
    // the replication's interval, so it trails the host by up to that interval.
    EXPECT_LT(client_heights.begin()->first, landed) << "the copy came after the landing";
    constexpr uint32_t trail_ticks = 30;
    constexpr double tolerance = 0.25;
    uint32_t falling_samples = 0;
    double first_falling = 0.0;
    double last_falling = 0.0;
    for (const auto& [tick, y] : client_heights)
    {
        const auto at = host_heights.find(tick);
        if (at == host_heights.end() || at->second - resting < 1.0)
            continue;
        double low = at->second;
        double high = at->second;
        for (auto it = host_heights.lower_bound(tick - trail_ticks); it != std::next(at); ++it)
        {
            low = std::min(low, it->second);
            high = std::max(high, it->second);
        }
        EXPECT_GE(y, low - tolerance) << "at tick " << tick;
        EXPECT_LE(y, high + tolerance) << "at tick " << tick;
        if (falling_samples++ == 0)
            first_falling = y;
        last_falling = y;
    }
    EXPECT_GE(falling_samples, 10u);
    EXPECT_GT(first_falling - last_falling, 2.0) << "the copy did not fall with the host's boat";
}
