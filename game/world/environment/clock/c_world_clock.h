#pragma once

#include "engine/templates/mm_queue.h"
#include "game/vehicle/world/c_vehicle_world_clock.h"
#include "game/world/environment/clock/world_date_time.h"

#include <cstdint>

class c_world_clock;

// Clock events, as handed to listeners.
enum e_world_clock_event : int32_t
{
    world_clock_event_new_day = 0,
    world_clock_event_new_month = 1,
    world_clock_event_new_year = 2,
    world_clock_event_dawn = 3,
    world_clock_event_noon = 4,
    world_clock_event_morning = 5,
};

// Anything told about clock events; the contexts are the advance's, passed on unchanged.
class c_world_clock_listener
{
public:
    virtual void on_world_clock_event(void* context_a, void* context_b, int32_t event, c_world_clock& clock) = 0;

protected:
    ~c_world_clock_listener() = default;
};


// The date the world core keeps, written by every advance.
struct world_date_record : world_date_time
{
    uint32_t total_ticks = 0;
};

// The world's own time of day and calendar. A day lasts `day_night_length` real minutes of
// ticks (1/60 s); a new game starts at 11:55 on day 0 of month 5 of 2032 (days and months
// count from 0).
class c_world_clock : public c_vehicle_world_clock
{
public:
    // Day lengths outside this range would divide by zero or overflow the tick counts.
    static constexpr int32_t min_day_minutes = 1;
    static constexpr int32_t max_day_minutes = 596523;
    static constexpr int32_t fast_forward_rate = 400;

    mm_queue<c_world_clock_listener*> listeners;
    int32_t ticks_per_second = 60;
    int32_t ticks_per_minute = 3600;
    int32_t ticks_per_hour = 216000;
    int32_t ticks_per_day = 0;
    int32_t morning = 0;
    int32_t noon = 0;
    int32_t dawn = 0;
    uint8_t fast_forward = 0;
    int32_t rate = 1;
    int32_t update_marker = 100;
    int32_t day = 0;
    int32_t month = 5;
    int32_t year = 2032;
    uint32_t total_ticks = 0;
    int32_t time_of_day = 0;
    int32_t previous_time_of_day = 0;
    int32_t seed = 0;

    c_world_clock();

    // A new game with the day length of the game settings.
    void reset(int32_t world_seed);
    // The thresholds again after the day length changed; the time of day stays.
    void update_day_length();
    // Once per logic tick: moves the clock by the logic ticks since `previous_tick` times the
    // rate, raises the events passed and fills `out_date`.
    void advance(void* context_a, void* context_b, world_date_record& out_date, uint32_t current_tick,
                 uint32_t previous_tick);

    // 0 at midnight, towards 1 at the end of the day.
    float get_day_fraction() const;
    void get_date_time(world_date_time& out) const;
    uint32_t get_total_ticks() const { return total_ticks; }
    // Negative values count as 0.
    void set_time_of_day(int32_t minute, int32_t hour);
    void set_time_from_day_fraction(float fraction);
    // A month outside 0 to 11 carries into the year; a negative day becomes 0.
    void set_date(int32_t new_day, int32_t new_month, int32_t new_year);
    void set_fast_forward(bool on);

    // Ticks of an hour and of a minute of the world's day.
    int32_t day_ticks_per_hour() const { return ticks_per_day / 24; }
    int32_t day_ticks_per_minute() const { return day_ticks_per_hour() / 60; }
    // 0-based month of a year; 29 days for month 1 in years divisible by 4.
    static int32_t days_in_month(int32_t month_index, int32_t year_number);

    // What the vehicles read.
    uint32_t get_tick_total() const override { return total_ticks; }
    uint32_t get_tick_of_day() const override { return time_of_day > 0 ? uint32_t(time_of_day) : 0u; }
    uint32_t get_ticks_per_day() const override { return uint32_t(ticks_per_day); }
    uint32_t get_rate() const override { return uint32_t(rate); }

private:
    void notify(void* context_a, void* context_b, int32_t event);
    // Brings the month into 0 to 11 through the year and a negative day to 0.
    void normalise_date();
};
