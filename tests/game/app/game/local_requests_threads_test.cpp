#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_auth.h"
#include "game/app/game/c_application_state_game.h"

#include "support/host_flag.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace
{
std::atomic<uint32_t> threads_now{1000};
uint32_t threads_clock()
{
    return threads_now.fetch_add(16);
}
} // namespace

// The host ticks its server updates on the logic thread while the main thread queues what the
// player says and speaks: each tick takes what was queued, under the queues' own locks.
TEST(local_requests_threads, the_main_thread_queues_chat_and_voice_while_the_host_ticks)
{
    host_flag host(true);
    session_open_flag open(false);
    mm_platform platform;
    c_application_data data;
    mm_network_api& session = data.network;
    c_application_state_game state;
    state.clock = threads_clock;
    state.voice_recording = true;
    // The host's own player, joined, past its "loaded" message.
    session.create_local_peer()->state = network_peer_state_joined;
    c_network_peer* own = session.add_peer(0, 0x0110000100013900ull);
    own->state = network_peer_state_joined;
    own->is_local = true;
    session.joined_peers.push_back(own);
    state.set_loaded_sent = 1;

    std::atomic<bool> ticking{true};
    std::atomic<uint32_t> ticks{0};
    std::thread logic([&] {
        for (uint32_t tick = 0; tick < 300; ++tick)
        {
            state.server_network_update(platform, data, session);
            ticks.fetch_add(1);
        }
        ticking = false;
    });
    // A few lines a tick at most: unbounded, a main thread given more of a loaded machine than
    // the logic thread piles up lines faster than each tick sends them, and the test never ends.
    constexpr uint32_t lines_per_tick = 8;
    uint32_t queued = 0;
    mm_byte_buffer voice;
    voice.resize(16);
    while (ticking)
    {
        if (queued < (ticks.load() + 1) * lines_per_tick)
        {
            state.queue_chat_line(mm_string("ahoy"));
            state.queue_voice_packet(voice, 24000);
            ++queued;
        }
        std::this_thread::yield();
    }
    logic.join();
    EXPECT_GT(queued, 0u);

    // The last lines go with the next tick; nothing is left behind.
    state.server_network_update(platform, data, session);
    std::lock_guard<mm_ticket_lock> chat(state.pending_chat_lock);
    std::lock_guard<mm_ticket_lock> voices(state.voice_packets_lock);
    EXPECT_TRUE(state.pending_chat.empty());
    EXPECT_TRUE(state.voice_packets.empty());
}

// The service's refusal of a ticket comes on the main thread while the logic thread ticks: the
// list it goes into is the session's, so the callback waits for the tick holding `logic_lock`,
// and the next tick drops the peer.
TEST(local_requests_threads, a_refused_ticket_waits_for_the_tick_that_holds_the_session)
{
    host_flag host(true);
    session_open_flag open(false);
    ASSERT_TRUE(steam_api_init());
    constexpr uint64_t account = 0x0110000100013a00ull;
    {
        mm_platform platform;
        c_application_data data;
        mm_network_api& session = data.network;
        c_application_state_game state;
        state.clock = threads_clock;
        session.create_local_peer()->state = network_peer_state_joined;
        c_network_peer* refused = session.add_peer(2, account);
        refused->state = network_peer_state_joined;
        session.joined_peers.push_back(refused);

        mm_ticket_lock& logic_lock = state.thread.logic_lock;
        logic_lock.acquire();
        steam_post_validate_auth_ticket_response(account, 5, account);
        std::atomic<bool> pumped{false};
        std::thread main_thread([&] {
            steam_api_run_callbacks();
            pumped = true;
        });
        while (!pumped && logic_lock.tickets_out() < 2)
            std::this_thread::yield();
        EXPECT_FALSE(pumped) << "the refusal went into the list while a tick held the session";
        EXPECT_TRUE(state.peers_to_remove.empty());
        logic_lock.release();
        main_thread.join();

        {
            mm_ticket_lock_guard tick(&logic_lock);
            ASSERT_EQ(state.peers_to_remove.size(), 1u);
            state.server_network_update(platform, data, session);
        }
        EXPECT_EQ(session.find_peer(2), nullptr);
        EXPECT_TRUE(state.peers_to_remove.empty());
        // This thread runs the callbacks again.
        steam_api_run_callbacks();
    }
    steam_api_shutdown();
}
