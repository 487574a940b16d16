#pragma once

#include <cstdint>

// Logic time runs at 60 ticks per second whatever the host's tick rate.
constexpr float microprocessor_ticks_per_second = 60.0f;

// A duration in seconds as whole ticks, truncated toward zero. Durations come
// from files too: a negative or NaN one gives 0 ticks and one past the u32
// range the largest count, so the conversion is always defined.
inline uint32_t microprocessor_duration_ticks(float seconds)
{
    const float ticks = seconds * microprocessor_ticks_per_second;
    if (!(ticks > 0.0f))
        return 0;
    if (ticks >= 4294967296.0f)
        return UINT32_MAX;
    return uint32_t(ticks);
}
