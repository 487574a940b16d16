/*
 * Steps the world clock by chosen numbers of logic ticks and checks the time of day, the date, the
 * events raised and the behaviour at odd settings. The fixture sets a day of 30 minutes in the
 * shared game settings and then resets the clock, which takes its day length from them. Time is
 * counted in ticks of the day, and a day passing carries into month and year, with days and months
 * counted from 0. The last test covers the separate text and calendar helpers.
 */
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/framework/display/format_time_of_day.h"
#include "game/world/environment/clock/c_world_clock.h"
#include "game/world/environment/clock/calendar_days_from_date.h"
#include "game/world/environment/clock/format_duration_dhms.h"

#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "support/vehicle_block_rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records every event it hears under its own name.
struct clock_test_listener : c_world_clock_listener
{
    // Keeps a reference to the caller's vector, so several listeners can share one log and show
    // their relative order; the vector must outlive them.
    clock_test_listener(std::vector<std::string>& heard, std::string name) : heard(heard), name(std::move(name)) {}
    void on_world_clock_event(void*, void*, int32_t event, c_world_clock&) override
    {
        heard.push_back(name + std::to_string(event));
    }
    std::vector<std::string>& heard;
    std::string name;
};

class world_clock_test : public testing::Test
{
protected:
    world_clock_test()
    {
        game_settings_get_game_mode_settings().day_night_length = 30;
        game_settings_get_game_mode_settings().override_time = false;
        // Comes after the settings, since reset() works out the day length from them.
        clock.reset(0);
    }

    // Advances by `ticks` logic ticks in one step.
    void advance(uint32_t ticks)
    {
        // The clock moves by the difference between the new and the old tick, times its rate; the
        // starting value of 1000 has no effect on it.
        clock.advance(nullptr, nullptr, date, tick + ticks, tick);
        tick += ticks;
    }

    // First member, so it is built before the constructor body changes the settings and destroyed
    // after the clock.
    scoped_game_settings kept;
    c_world_clock clock;
    world_date_record date;
    uint32_t tick = 1000;
};

TEST_F(world_clock_test, new_game_of_thirty_minute_days)
{
    // 30 minutes × 60 seconds × 60 ticks = 108000, which makes 4500 ticks an hour and 75 a minute.
    // The start, 11 × 4500 + 55 × 75 = 53625, is 11:55; dawn at 18750 is 04:10 and morning at
    // 22500 is 05:00.
    EXPECT_EQ(clock.ticks_per_day, 108000);
    EXPECT_EQ(clock.day_ticks_per_hour(), 4500);
    EXPECT_EQ(clock.day_ticks_per_minute(), 75);
    EXPECT_EQ(clock.time_of_day, 53625);
    EXPECT_EQ(clock.morning, 22500);
    EXPECT_EQ(clock.dawn, 18750);
    EXPECT_EQ(clock.noon, 54000);
    // Counted from 0, so day 0 of month 5 is 1 June.
    EXPECT_EQ(clock.day, 0);
    EXPECT_EQ(clock.month, 5);
    EXPECT_EQ(clock.year, 2032);
    // The f32 day fraction falls just short of 11:55.
    EXPECT_EQ(std::string(format_time_of_day(clock.get_day_fraction()).c_str()), "11:54");

    world_date_time now;
    clock.get_date_time(now);
    EXPECT_EQ(now.hour, 11);
    EXPECT_EQ(now.minute, 55);

    // What the vehicles read.
    const c_vehicle_world_clock& read = clock;
    EXPECT_EQ(read.get_tick_of_day(), 53625u);
    EXPECT_EQ(read.get_ticks_per_day(), 108000u);
    EXPECT_EQ(read.get_rate(), 1u);
}

TEST_F(world_clock_test, fast_forward_passes_a_day_in_270_ticks)
{
    clock.set_fast_forward(true);
    EXPECT_EQ(clock.get_rate(), 400u);
    const int32_t start = clock.time_of_day;
    // 270 ticks at rate 400 make 108000, exactly one day, so the time of day comes back to where
    // it began. The total counts the sped-up ticks, not the 270.
    advance(270);
    EXPECT_EQ(clock.day, 1);
    EXPECT_EQ(clock.time_of_day, start);
    EXPECT_EQ(clock.get_total_ticks(), 108000u);

    clock.set_fast_forward(false);
    advance(1);
    EXPECT_EQ(clock.time_of_day, start + 1);
}

TEST_F(world_clock_test, end_of_february_by_leap_year)
{
    struct case_t
    {
        int32_t year;
        int32_t day, month;
    };
    // Day 27 of month 1 is 28 February. In 2032, a leap year, the 29th follows (28, 1); in 2033 it
    // is 1 March (0, 2).
    for (const case_t& c : {case_t{2032, 28, 1}, case_t{2033, 0, 2}})
    {
        clock.set_date(27, 1, c.year);
        clock.time_of_day = clock.ticks_per_day;
        advance(1);
        EXPECT_EQ(clock.day, c.day) << c.year;
        EXPECT_EQ(clock.month, c.month) << c.year;
        EXPECT_EQ(date.day, c.day);
        EXPECT_EQ(date.month, c.month);
    }
}

// The day turns only when the time exceeds its length: 107999 + 1 = 108000 stays in day 0, and the
// next tick makes 108001, which becomes 1 in day 1.
TEST_F(world_clock_test, time_equal_to_the_day_length_waits_one_advance)
{
    clock.time_of_day = clock.ticks_per_day - 1;
    advance(1);
    EXPECT_EQ(clock.time_of_day, clock.ticks_per_day);
    EXPECT_EQ(clock.day, 0);
    advance(1);
    EXPECT_EQ(clock.time_of_day, 1);
    EXPECT_EQ(clock.day, 1);
}

TEST_F(world_clock_test, year_end_carries_month_and_year)
{
    std::vector<std::string> heard;
    clock_test_listener listener(heard, "");
    clock.listeners.push_back(&listener);
    clock.set_date(30, 11, 2032);
    clock.time_of_day = clock.ticks_per_day;
    advance(1);
    // One rollover raises day (0), month (1) and year (2) in that order. The listener was added
    // before set_date, so the exact match also shows that setting a date raises no event.
    EXPECT_EQ((std::vector<std::string>{"0", "1", "2"}), heard);
    EXPECT_EQ(clock.day, 0);
    EXPECT_EQ(clock.month, 0);
    EXPECT_EQ(clock.year, 2033);
}

TEST_F(world_clock_test, thresholds_raise_events_to_listeners_in_order)
{
    std::vector<std::string> heard;
    clock_test_listener first(heard, "a");
    clock_test_listener second(heard, "b");
    clock.listeners.push_back(&first);
    clock.listeners.push_back(&second);

    // From 04:30 to 12:05: morning, then noon (dawn already passed).
    clock.set_time_of_day(30, 4);
    advance(uint32_t(clock.day_ticks_per_hour() * 7 + clock.day_ticks_per_minute() * 35));
    EXPECT_EQ((std::vector<std::string>{"a5", "b5", "a4", "b4"}), heard);

    // From 23:00 over midnight to 13:00: only the new day.
    heard.clear();
    clock.set_time_of_day(0, 23);
    // 103500 + 63000 - 108000 = 58500, which is 13:00. Dawn, morning and noon of the new day are
    // stepped over in the same advance and raise nothing.
    advance(uint32_t(clock.day_ticks_per_hour() * 14));
    EXPECT_EQ((std::vector<std::string>{"a0", "b0"}), heard);
    EXPECT_EQ(date.hour, 13);
    EXPECT_EQ(date.minute, 0);
}

TEST_F(world_clock_test, held_time_still_counts_total_ticks)
{
    game_settings_get_game_mode_settings().override_time = true;
    const int32_t start = clock.time_of_day;
    advance(100);
    EXPECT_EQ(clock.time_of_day, start);
    EXPECT_EQ(clock.get_total_ticks(), 100u);
}

TEST_F(world_clock_test, out_of_range_day_lengths_and_dates_stay_defined)
{
    // Zero minutes would give an empty day, and a billion would give 3.6 × 10^12 ticks, beyond an
    // int32_t. The day length must stay above zero in both cases.
    for (uint32_t minutes : {0u, 1000000000u})
    {
        game_settings_get_game_mode_settings().day_night_length = minutes;
        clock.reset(7);
        EXPECT_GT(clock.ticks_per_day, 0) << minutes;
        advance(1000);
        world_date_time now;
        clock.get_date_time(now);
        EXPECT_GE(now.hour, 0);
    }
    game_settings_get_game_mode_settings().day_night_length = 30;
    // Takes up a changed setting without a reset.
    clock.update_day_length();

    struct case_t
    {
        int32_t month;
        int32_t kept_month, kept_year;
    };
    // Months outside 0 to 11 carry into the year: 12 becomes month 0 of 2033, and -13 goes back
    // two years to month 11 of 2030. The day of -4 is raised to 0.
    for (const case_t& c : {case_t{12, 0, 2033}, case_t{-1, 11, 2031}, case_t{-13, 11, 2030}})
    {
        clock.set_date(-4, c.month, 2032);
        EXPECT_EQ(clock.month, c.kept_month) << c.month;
        EXPECT_EQ(clock.year, c.kept_year) << c.month;
        EXPECT_EQ(clock.day, 0);
        advance(1);
    }
}

TEST(world_clock_text, durations_and_day_numbers)
{
    // 216000 ticks are one hour at 60 a second. Only the two largest units are written, so 3661
    // seconds lose their last second.
    EXPECT_EQ(std::string(format_duration_dhms(216000 * 25).c_str()), "1d 1h");
    EXPECT_EQ(std::string(format_duration_dhms(3661 * 60).c_str()), "1h 1m");
    EXPECT_EQ(std::string(format_duration_dhms(125 * 60).c_str()), "2m 5s");
    // Takes year, month and day counted from 1, unlike the clock's own date, and numbers 1 January
    // of year 1 as day 1.
    EXPECT_EQ(calendar_days_from_date(1, 1, 1), 1);
    EXPECT_EQ(calendar_days_from_date(2000, 3, 1), 730180);
}
} // namespace
