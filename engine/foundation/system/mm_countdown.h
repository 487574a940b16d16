#pragma once

#include <cstdint>

// Time left until a moment, broken down.
struct mm_countdown
{
    int32_t seconds = 0; // 0 to 59
    int32_t minutes = 0; // 0 to 59
    int32_t hours = 0;   // 0 to 23
    int32_t days = 0;
};

// From now until the given UTC date and time (month 1 to 12); all zero once it has passed.
void time_until_utc_date(int32_t second, int32_t minute, int32_t hour, int32_t day, int32_t month, int32_t year,
                         mm_countdown& out);
