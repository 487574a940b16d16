#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "game/app/application_main.h"
#include "game/app/c_application.h"
#include "game/services/game_rules/game_settings.h"

#include "support/p2p_users.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace
{

// This program's peer-to-peer users (test peer ids 85 and 87).
constexpr uint64_t starting_user = 85;
constexpr uint64_t started_host_user = 87;

// A handshake from a joining connection has reached `host`.
bool start_handshake_arrived(mm_network_api& host)
{
    for (c_network_peer* peer : host.peers)
        for (c_network_message* message : peer->incoming.messages)
            if (dynamic_cast<c_network_message_client_to_server_handshake*>(message) != nullptr)
                return true;
    return false;
}

} // namespace

// Nothing but the application starts the network thread: its first state's creation does, so
// a "+connect" on the command line reaches the host; its shutdown stops the thread.
TEST(application_network_start_net, the_application_starts_the_network_so_plus_connect_reaches_the_host)
{
    test_temp_folder root;
    std::filesystem::create_directories(root.file("user"));
    std::filesystem::create_directories(root.file("temp"));
    test_p2p_users users;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", root.file("user")};
    test_scoped_env temp_env{"TMPDIR", root.file("temp")};
    test_scoped_env steam_id_env{"TIDEHOLLOW_STEAM_ID", std::to_string(starting_user)};
    ASSERT_TRUE(steam_api_init());
    mm_network_api host{&users.add(started_host_user)};
    host.start_network();
    host.start_server();

    {
        mm_platform platform;
        platform.audio.init();
        c_application application;
        c_application_data& data = application.data;
        data.network.set_p2p(&users.add(starting_user));
        data.parse_command_line(("+connect " + std::to_string(started_host_user)).c_str());
        ASSERT_FALSE(data.network.running);
        // The program's first state, as the application's start makes it; the menu then runs
        // with no window (its GPU work queued and never run).
        std::unique_ptr<mm_application_state<c_application_data>> menu{application.create_first_state(platform)};
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(data.network.running);
        menu->activate(platform, data);
        menu->load(platform, data);

        // The menu's fixed steps; the host takes its transport events in.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool reached = false;
        while (!reached && std::chrono::steady_clock::now() < deadline)
        {
            steam_api_run_callbacks();
            users.run_callbacks();
            menu->update_fixed(platform, data);
            menu->update(platform, data);
            mm_network_host_event* event = nullptr;
            while (host.host && host.host.pop_event(event))
                host.handle_server_event(*event);
            delete event;
            reached = start_handshake_arrived(host);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(reached) << "no handshake reached the host";
        EXPECT_EQ(data.network.server_steam_id, started_host_user);

        menu->unload(platform, data);
        menu->after_unload();
        menu.reset();
        application_shutdown(platform, application);
        EXPECT_FALSE(data.network.running);
        EXPECT_FALSE(data.network.client);
    }
    host.disconnect();
    host.shutdown();
    game_settings_get().reset(true);
    network_set_is_server(false);
    network_set_session_is_open(false);
    steam_api_shutdown();
}
