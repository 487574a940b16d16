#pragma once

#include <cstdint>

// The world's clock as the vehicles read it; the world implements it.
class c_vehicle_world_clock
{
public:
    virtual ~c_vehicle_world_clock() = default;

    // The running total of world ticks (wraps at 2^32).
    virtual uint32_t get_tick_total() const = 0;
    // The tick within the current day, and how many ticks a day has.
    virtual uint32_t get_tick_of_day() const = 0;
    virtual uint32_t get_ticks_per_day() const = 0;
    // Clock ticks per simulation tick (1 unless the world runs time faster).
    virtual uint32_t get_rate() const = 0;
};
