#include "session_peer_journey.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{

// Test peer ids 89 and 91; each test has a meeting place of its own.
constexpr const char* host_id = "89";
constexpr const char* client_id = "91";

double distance(const double (&a)[3], const double (&b)[3])
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

} // namespace

// The driver plays: "-new_game", the simulation at the spawn marker with the logic ticking,
// the autosave, the pause menu back to the title screen with continue offered, continue, the
// same again, quit. It exits 0 only when every step held.
TEST(session_journey_gl, a_new_game_is_played_left_resumed_from_its_autosave_and_quit)
{
    test_temp_folder root;
    journey_game single(root, "single", host_id, {"single", "-new_game"});
    expect_clean_exit(single, "single");

    // The driver checked each game at the spawn marker, the autosave and the menu between;
    // the resumed game keeps the day length the new game ran with.
    const std::vector<journey_frame> entries = simulation_entries(single.report());
    ASSERT_EQ(entries.size(), 2u) << "the new game and the resumed one";
    EXPECT_EQ(entries[1].ticks_per_minute, entries[0].ticks_per_minute);
}

// A host opens its session from the menu; a second game joins through "+connect", plays as a
// client at the host's time of day and the island's spawn marker, and leaves; both quit.
TEST(session_journey_gl, a_second_game_joins_a_hosted_one_through_plus_connect_and_leaves)
{
    test_temp_folder root;
    journey_game host(root, "host", host_id, {"host"});
    // The client joins a session that is open: once the host plays.
    const auto until = std::chrono::steady_clock::now() + journey_deadline;
    bool hosting = false;
    while (!hosting && host.process->running() && std::chrono::steady_clock::now() < until)
    {
        for (const journey_frame& f : host.report())
            hosting = hosting || f.in_simulation();
        std::this_thread::sleep_for(1s);
    }
    ASSERT_TRUE(hosting) << host.process->stderr_text();
    journey_game client(root, "client", client_id, {"client", "+connect", host_id});
    expect_clean_exit(client, "client");
    expect_clean_exit(host, "host");

    const std::vector<journey_frame> host_frames = host.report();
    const std::vector<journey_frame> client_frames = client.report();
    const std::vector<journey_frame> host_entries = simulation_entries(host_frames);
    const std::vector<journey_frame> client_entries = simulation_entries(client_frames);
    ASSERT_EQ(client_entries.size(), 1u);
    ASSERT_FALSE(host_entries.empty());
    // The client's player stands where the host places new players.
    ASSERT_TRUE(client_entries[0].has_character);
    EXPECT_LT(distance(client_entries[0].character, host_entries[0].spawn), 2.0);

    // From the client's first frame in the game on, its time of day is within a game minute of
    // the host's at the same network tick. The reports sample slow frames, so the host's time
    // at the client's tick is taken from its nearest frame: the clock advances one step a tick.
    uint32_t compared = 0;
    for (const journey_frame& c : client_frames)
    {
        if (c.frame < client_entries[0].frame || !c.in_simulation())
            continue;
        const journey_frame* nearest = nullptr;
        for (const journey_frame& h : host_frames)
            if (h.in_simulation() && (nearest == nullptr || std::abs(int64_t(h.tick) - int64_t(c.tick)) <
                                                                std::abs(int64_t(nearest->tick) - int64_t(c.tick))))
                nearest = &h;
        if (nearest == nullptr)
            continue;
        const int64_t host_time = int64_t(nearest->time_of_day) + (int64_t(c.tick) - int64_t(nearest->tick));
        EXPECT_LE(std::abs(int64_t(c.time_of_day) - host_time), int64_t(nearest->ticks_per_minute)) << "tick " << c.tick;
        ++compared;
    }
    EXPECT_GT(compared, 0u);

    // The client's session tick runs physics steps of its own, as the host's does.
    uint32_t client_steps = 0;
    for (const journey_frame& c : client_frames)
        if (c.in_simulation())
            client_steps = std::max(client_steps, c.steps);
    EXPECT_GT(client_steps, 0u) << "the client joined no physics step of its own";
}
