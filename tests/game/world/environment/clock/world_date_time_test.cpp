/*
 * Checks the clock's text forms against a table of records, formatting each one as a time and as a
 * date.
 */
#include "game/world/environment/clock/world_date_time.h"

#include <gtest/gtest.h>

TEST(world_date_time, time_and_date_texts)
{
    struct date_time_case
    {
        world_date_time record;
        const char* time;
        const char* date;
    };
    // Minutes are cut down to a multiple of five (59 gives 55); day and month count from 0, so 30,
    // 11 reads 31/12.
    const date_time_case cases[] = {
        {{4, 9, 0, 0, 2032}, "09:00", "01/01/2032"},
        {{59, 23, 30, 11, 2032}, "23:55", "31/12/2032"},
        {{0, 0, 5, 5, 987}, "00:00", "06/06/0987"},
        {{55, 11, 0, 5, 5}, "11:55", "01/06/0005"},
        {{53, 123, 9, 8, 12345}, "123:50", "10/09/12345"},
    };
    for (const date_time_case& c : cases)
    {
        SCOPED_TRACE(c.time);
        EXPECT_STREQ(world_date_time::format_time(c.record).c_str(), c.time);
        EXPECT_STREQ(world_date_time::format_date(c.record).c_str(), c.date);
    }
}
