#pragma once

#include <cstdint>

// A client applies the host's queued updates at the host's own pace, measured from their
// arrivals, and catches up faster while more than four are queued.

// Updates to apply in one call of the client update and the clock step each one advances.
struct client_update_pace
{
    uint32_t count = 0;
    uint32_t step_ms = 16;
};

// `elapsed_ms` since the last applied update, `pending` updates queued, the host's measured
// interval. The catch-up factor is worked in 64 bits: it grows with the square of the
// backlog and would wrap 32 bits beyond a few thousand queued updates.
client_update_pace client_update_pace_of(uint32_t elapsed_ms, uint32_t pending, float update_interval_ms);

// The host's update interval from the arrival times (ms, oldest first) of its updates: the
// mean gap between arrivals, a quarter of the gaps cut from each end when more than three.
// `current` when fewer than two arrivals are known.
float update_interval_from_arrivals(const uint32_t* arrivals, uint32_t count, float current);

// Ticks per second from the times (ms, oldest first) of the client's last ticks; at least 1.
uint32_t client_tick_rate_from(const uint32_t* times, uint32_t count);
