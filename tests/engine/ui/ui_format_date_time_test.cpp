/*
 * Checks the local-time text that format_date_time makes from seconds since 1970, under two time
 * zones set through TZ.
 */
#include "engine/ui/ui_format_date_time.h"

#include "support/scoped_env.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

namespace
{

TEST(ui_format_date_time, times_show_as_day_month_year_hours_minutes_in_local_time)
{
    test_scoped_env zone("TZ", "UTC");
    tzset();
    struct sample
    {
        int64_t time;
        const char* text;
    };
    // 951782399 is the last second before 29 February 2000; -1 is one second before 1970.
    // INT64_MAX must give empty text.
    const sample samples[] = {
        {0, "01-01-70 00:00"},
        {1700000000, "14-11-23 22:13"},
        {951782399, "28-02-00 23:59"},
        {-1, "31-12-69 23:59"},
        {INT64_MAX, ""},
    };
    for (const sample& s : samples)
    {
        SCOPED_TRACE(s.time);
        EXPECT_STREQ(format_date_time(s.time).c_str(), s.text);
    }

    // Local time: two hours east of UTC.
    test_scoped_env east("TZ", "UTC-2");
    // The C library may keep the old zone until tzset rereads TZ.
    tzset();
    EXPECT_STREQ(format_date_time(0).c_str(), "01-01-70 02:00");
}

} // namespace
