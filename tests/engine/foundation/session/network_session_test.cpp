/*
 * Checks the process-wide server and session flags and the shared traffic counters. This state
 * outlives a test: the first test expects both flags clear and puts them back to false, and the
 * second expects its totals to start from zero.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/session/network_traffic_statistics.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(network_session, flags_start_clear_and_hold_what_is_set)
{
    EXPECT_FALSE(network_is_server());
    EXPECT_FALSE(network_session_is_open());
    network_set_is_server(true);
    network_set_session_is_open(true);
    EXPECT_TRUE(network_is_server());
    EXPECT_TRUE(network_session_is_open());
    network_set_is_server(false);
    network_set_session_is_open(false);
    EXPECT_FALSE(network_is_server());
}

TEST(network_session, traffic_counters_add_under_the_lock_and_reset_only_bytes)
{
    network_traffic_statistics& stats = network_traffic_statistics::get();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i)
            {
                stats.add(&network_traffic_statistics::sent_bytes, 3);
                stats.add(&network_traffic_statistics::peer_count, 1);
            }
        });
    for (auto& t : threads)
        t.join();
    stats.add(&network_traffic_statistics::peer_count, -1);

    // Four threads adding 3 a thousand times give 12000 bytes; 4000 peers less the one taken away
    // give 3999. Peers are a running count, so the snapshot leaves them standing.
    network_traffic_statistics::snapshot first = stats.take_and_reset_bytes();
    EXPECT_EQ(first.sent_bytes, 12000u);
    EXPECT_EQ(first.peer_count, 3999u);
    network_traffic_statistics::snapshot second = stats.take_and_reset_bytes();
    EXPECT_EQ(second.sent_bytes, 0u);
    EXPECT_EQ(second.peer_count, 3999u);
}
