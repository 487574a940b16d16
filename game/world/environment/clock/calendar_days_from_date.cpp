#include "game/world/environment/clock/calendar_days_from_date.h"

int32_t calendar_days_from_date(int32_t year, int32_t month, int32_t day)
{
    // Wide, so that dates from scripts cannot overflow on the way; the result is cut to 32 bits.
    const int64_t a = month < 3 ? int64_t(year) - 1 : int64_t(year);
    const int64_t m = month <= 2 ? int64_t(month) + 12 : int64_t(month);
    const int64_t days = 365 * a + a / 4 - a / 100 + a / 400 + (153 * m - 457) / 5 + day - 306;
    return int32_t(uint32_t(uint64_t(days)));
}
