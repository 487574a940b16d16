#include "game/app/game/client_update_pacing.h"

#include <gtest/gtest.h>

#include <vector>

TEST(client_update_pacing, the_backlog_and_the_hosts_interval_set_how_many_updates_a_call_applies)
{
    const struct
    {
        float interval;
        uint32_t pending;
        uint32_t elapsed;
        uint32_t count;
        uint32_t step;
    } cases[] = {
        {16.0f, 1, 16, 1, 16},
        // A host at 30 updates a second: 20 ms is not one step yet.
        {33.0f, 1, 20, 0, 33},
        {33.0f, 1, 40, 1, 33},
        // 14 queued: budget 16 x 120 / 20 = 96 at the 16 ms catch-up step.
        {16.0f, 14, 16, 6, 16},
        {33.0f, 9, 16, 1, 24},
        // However long the stall and the backlog, ten a call, with no wrap of the budget.
        {16.0f, 100000, 5000, 10, 16},
        {16.0f, 0, 50, 0, 16},
        // A measured interval of 0 counts as 1 ms; one above 100 as 100.
        {0.0f, 1, 5, 5, 1},
        {500.0f, 1, 100, 1, 100},
    };
    for (const auto& c : cases)
    {
        const client_update_pace pace = client_update_pace_of(c.elapsed, c.pending, c.interval);
        EXPECT_EQ(pace.count, c.count) << c.interval << " " << c.pending << " " << c.elapsed;
        EXPECT_EQ(pace.step_ms, c.step) << c.interval << " " << c.pending << " " << c.elapsed;
    }
}

TEST(client_update_pacing, the_hosts_interval_is_the_mean_gap_without_a_quarter_at_each_end)
{
    const struct
    {
        std::vector<uint32_t> arrivals;
        float interval;
    } cases[] = {
        // Gaps 10, 10, 10, 10, 200: one dropped from each end.
        {{0, 10, 20, 30, 40, 240}, 10.0f},
        // Three gaps: none dropped, the mean truncated.
        {{0, 10, 20, 221}, 73.0f},
        // One arrival keeps the interval it had.
        {{500}, 16.0f},
        // The clock wrapping between two arrivals still gives the gap.
        {{0xFFFFFFF0u, 0x00000000u}, 16.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(update_interval_from_arrivals(c.arrivals.data(), uint32_t(c.arrivals.size()), 16.0f), c.interval)
            << c.arrivals.size();
}

TEST(client_update_pacing, the_clients_tick_rate_comes_from_its_tick_times)
{
    const struct
    {
        std::vector<uint32_t> times;
        uint32_t rate;
    } cases[] = {{{}, 62}, {{100}, 62}, {{100, 116, 132}, 62}, {{100, 100}, 1000}, {{0, 5000}, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(client_tick_rate_from(c.times.data(), uint32_t(c.times.size())), c.rate) << c.times.size();
}
