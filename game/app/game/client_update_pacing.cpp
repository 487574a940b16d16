/*
 * Turns tick and arrival timestamps into the pace at which a client works off queued updates. The
 * two measuring functions reduce timestamps to an interval and a rate, and the pacing function
 * combines such an interval with elapsed time and backlog into a count and a step. Nothing is kept
 * between calls.
 */
#include "game/app/game/client_update_pacing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr uint32_t budget_limit_ms = 100;
constexpr uint32_t backlog_allowed = 4;
constexpr uint32_t updates_per_call = 10;
// The step a full backlog slides to.
constexpr float catch_up_step_ms = 16.0f;
}

client_update_pace client_update_pace_of(uint32_t elapsed_ms, uint32_t pending, float update_interval_ms)
{
    uint64_t budget = std::min(elapsed_ms, budget_limit_ms);
    uint32_t excess = 0;
    if (pending > backlog_allowed)
    {
        excess = pending - backlog_allowed;
        // Six pending after 50 ms gives an excess of 2 and a budget of 50 * 24 / 20 = 60 ms.
        budget = budget * (uint64_t(excess) * excess + 20u) / 20u;
    }
    // A measured interval of 0 (or no number at all) counts as 1 ms.
    uint32_t base = 1;
    // Capping before the cast keeps a huge interval from overflowing the integer conversion.
    if (update_interval_ms >= 100.0f)
        base = 100;
    else if (update_interval_ms >= 1.0f)
        base = uint32_t(update_interval_ms);
    const float slide = std::clamp(float(excess) / 10.0f, 0.0f, 1.0f);
    client_update_pace pace;
    pace.step_ms = uint32_t((catch_up_step_ms - float(base)) * slide + float(base));
    if (pace.step_ms == 0)
        pace.step_ms = 1;
    if (pending == 0)
        return pace;
    // The count is 0 while the budget is below one step, and `pending` does not cap it: one queued
    // update, 100 ms and a 16 ms step give 6.
    pace.count = uint32_t(std::min<uint64_t>(budget / pace.step_ms, updates_per_call));
    return pace;
}

float update_interval_from_arrivals(const uint32_t* arrivals, uint32_t count, float current)
{
    if (count < 2)
        return current;
    std::vector<uint32_t> gaps;
    gaps.reserve(count - 1);
    // Unsigned subtraction keeps a gap right even when the millisecond clock wraps between two
    // arrivals.
    for (uint32_t i = 1; i < count; ++i)
        gaps.push_back(arrivals[i] - arrivals[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    size_t first = 0;
    size_t end = gaps.size();
    if (gaps.size() > 3)
    {
        // Gaps of 5, 16, 17 and 90 lose one at each end, so a single stall does not skew the
        // result: 33 / 2 gives 16 whole milliseconds.
        const size_t trim = gaps.size() / 4;
        first += trim;
        end -= trim;
    }
    uint64_t sum = 0;
    for (size_t i = first; i < end; ++i)
        sum += gaps[i];
    return float(uint32_t(sum / (end - first)));
}

uint32_t client_tick_rate_from(const uint32_t* times, uint32_t count)
{
    float interval = 16.0f;
    if (count >= 2)
        interval = float(times[count - 1] - times[0]) / float(count - 1);
    // Ticks within one millisecond would make the rate infinite.
    interval = std::max(interval, 1.0f);
    // An average above 1000 ms truncates to 0, which is raised to 1.
    return std::max(1u, uint32_t(1000.0f / interval));
}
