#include "engine/foundation/system/mm_countdown.h"

#include <ctime>

void time_until_utc_date(int32_t second, int32_t minute, int32_t hour, int32_t day, int32_t month, int32_t year,
                         mm_countdown& out)
{
    // Both moments are read as UTC, so the local zone and its daylight saving never shift
    // the result.
    std::tm target = {};
    target.tm_sec = second;
    target.tm_min = minute;
    target.tm_hour = hour;
    target.tm_mday = day;
    target.tm_mon = month - 1;
    target.tm_year = year - 1900;
    double d = std::difftime(timegm(&target), std::time(nullptr));
    if (!(d > 0.0))
        d = 0.0;
    uint32_t left = d < 4294967295.0 ? uint32_t(d) : 4294967295u;
    out.seconds = int32_t(left % 60);
    out.minutes = int32_t(left / 60 % 60);
    out.hours = int32_t(left / 3600 % 24);
    out.days = int32_t(left / 86400);
}
