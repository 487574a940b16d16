/*
 * Keeps a time of day in ticks and a date that counts from 0. update_day_length turns the day
 * length setting into ticks and has to run before hours or minutes are converted. An advance adds
 * the elapsed ticks times the rate, raises the threshold events passed, then carries full days
 * into day, month and year, calling the listeners while the fields are still being moved. The
 * setters raise no events and leave surplus hours or days to the next advance.
 */
#include "game/world/environment/clock/c_world_clock.h"

#include "game/services/game_rules/game_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
int32_t world_clock_day_minutes()
{
    // Clamped while still unsigned, so a huge setting cannot turn negative in the cast. At the
    // maximum, 596523 * 3600 = 2147482800 ticks still fit 32 bits.
    const uint32_t minutes = game_settings_get_game_mode_settings().day_night_length;
    return int32_t(std::clamp<uint32_t>(minutes, c_world_clock::min_day_minutes, c_world_clock::max_day_minutes));
}

int32_t world_clock_clamp_time(int64_t ticks)
{
    return int32_t(std::clamp<int64_t>(ticks, 0, std::numeric_limits<int32_t>::max()));
}
} // namespace

c_world_clock::c_world_clock()
{
    // ticks_per_day is 0 until this call, and the start time below is built from it.
    update_day_length();
    time_of_day = 11 * day_ticks_per_hour() + 55 * day_ticks_per_minute();
}

void c_world_clock::reset(int32_t world_seed)
{
    seed = world_seed;
    fast_forward = 0;
    rate = 1;
    update_marker = 100;
    update_day_length();
    day = 0;
    month = 5;
    year = 2032;
    total_ticks = 0;
    previous_time_of_day = 0;
    time_of_day = 11 * day_ticks_per_hour() + 55 * day_ticks_per_minute();
}

void c_world_clock::update_day_length()
{
    ticks_per_day = ticks_per_minute * world_clock_day_minutes();
    // Single precision, so the thresholds land on 05:00 and 04:10 exactly.
    morning = int32_t(float(ticks_per_day) * 0.20833333f);
    noon = ticks_per_day / 2;
    dawn = int32_t(float(morning) * 0.8333333f);
}

int32_t c_world_clock::days_in_month(int32_t month_index, int32_t year_number)
{
    static constexpr int32_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month_index == 1)
        return year_number % 4 == 0 ? 29 : 28;
    return days[std::clamp(month_index, 0, 11)];
}

void c_world_clock::notify(void* context_a, void* context_b, int32_t event)
{
    for (c_world_clock_listener* listener : listeners)
        listener->on_world_clock_event(context_a, context_b, event, *this);
}

void c_world_clock::normalise_date()
{
    if (month < 0 || month > 11)
    {
        // Floor division, so month -1 is December of the year before.
        const int32_t carry = month >= 0 ? month / 12 : -((-(int64_t(month) + 1)) / 12) - 1;
        // Month -13 carries -2 and becomes 11; month 14 carries 1 and becomes 2. The year stops at
        // its limits instead of overflowing.
        month -= carry * 12;
        year = int32_t(std::clamp<int64_t>(int64_t(year) + carry, std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()));
    }
    if (day < 0)
        day = 0;
}

void c_world_clock::advance(void* context_a, void* context_b, world_date_record& out_date, uint32_t current_tick,
                            uint32_t previous_tick)
{
    // Unsigned subtraction survives a wrap of the tick counter: current 5 and previous 4294967294
    // give 7.
    const uint32_t elapsed = (current_tick - previous_tick) * uint32_t(rate);
    update_marker = 100;
    total_ticks += elapsed;

    if (time_of_day < 0)
        time_of_day = 0;
    int64_t now = time_of_day;
    if (!game_settings_get_game_mode_settings().override_time)
    {
        previous_time_of_day = time_of_day;
        now += elapsed;
    }

    struct threshold
    {
        int32_t tick;
        int32_t event;
    };
    const threshold thresholds[3] = {
        {morning, world_clock_event_morning}, {dawn, world_clock_event_dawn}, {noon, world_clock_event_noon}};
    for (const threshold& t : thresholds)
    {
        // Tested before the day is wrapped, so a large step can pass several: on a 3600-tick day,
        // going from 600 to 1000 raises morning (750) and then dawn (625), in table order.
        if (now >= t.tick && previous_time_of_day < t.tick)
            notify(context_a, context_b, t.event);
    }

    // The comparison is strict, so a time of exactly ticks_per_day stays on the old day. On a
    // 3600-tick day 7300 adds two days and leaves 100, which is stored only after the listeners
    // have run.
    while (now > ticks_per_day)
    {
        ++day;
        now -= ticks_per_day;
        notify(context_a, context_b, world_clock_event_new_day);
    }
    time_of_day = int32_t(now);

    normalise_date();
    while (day + 1 > days_in_month(month, year))
    {
        day -= days_in_month(month, year);
        ++month;
        notify(context_a, context_b, world_clock_event_new_month);
        while (month + 1 > 12)
        {
            if (year < std::numeric_limits<int32_t>::max())
                ++year;
            month -= 12;
            notify(context_a, context_b, world_clock_event_new_year);
        }
    }

    const int32_t tph = day_ticks_per_hour();
    out_date.minute = (time_of_day / (tph / 60)) % 60;
    out_date.hour = (time_of_day / tph) % 24;
    out_date.day = day;
    out_date.month = month;
    out_date.year = year;
    out_date.total_ticks = total_ticks;
}

float c_world_clock::get_day_fraction() const
{
    return (1.0f / float(ticks_per_day)) * float(time_of_day);
}

void c_world_clock::get_date_time(world_date_time& out) const
{
    const int32_t tph = day_ticks_per_hour();
    out.hour = time_of_day / tph;
    out.minute = int32_t((1.0f / float(tph)) * float(time_of_day % tph) * 60.0f);
    out.day = day;
    out.month = month;
    out.year = year;
}

void c_world_clock::set_time_of_day(int32_t minute, int32_t hour)
{
    // The hour has no upper limit: on a 3600-tick day hour 30 stores 4500, which the next advance
    // turns into 900, 06:00 of the next day, plus the elapsed ticks.
    time_of_day = world_clock_clamp_time(int64_t(std::max(hour, 0)) * day_ticks_per_hour() +
                                         int64_t(std::max(minute, 0)) * day_ticks_per_minute());
}

void c_world_clock::set_time_from_day_fraction(float fraction)
{
    // Not-a-number and negative fractions give midnight; the cap keeps the hours countable.
    const float kept = fraction > 0.0f ? std::min(fraction, 1.0f) : 0.0f;
    const float x = kept * 24.0f;
    const uint32_t h = uint32_t(std::floor(x));
    const uint32_t m = uint32_t(std::floor((x - float(h)) * 60.0f));
    time_of_day = world_clock_clamp_time(int64_t(h) * day_ticks_per_hour() + int64_t(m) * day_ticks_per_minute());
}

void c_world_clock::set_date(int32_t new_day, int32_t new_month, int32_t new_year)
{
    // Surplus days stay until the next advance: day 40 of month 0 then becomes day 9 of month 1.
    day = new_day;
    month = new_month;
    year = new_year;
    normalise_date();
}

void c_world_clock::set_fast_forward(bool on)
{
    fast_forward = on ? 1 : 0;
    rate = on ? fast_forward_rate : 1;
}
