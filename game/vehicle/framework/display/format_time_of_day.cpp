/*
 * Splits a day fraction into whole hours and the minutes left over.
 */
#include "game/vehicle/framework/display/format_time_of_day.h"

#include <cmath>
#include <cstdio>

mm_string format_time_of_day(float day_fraction)
{
    float fraction = day_fraction > 0.0f ? day_fraction : 0.0f;
    if (fraction > 0.99999f)
        fraction = 0.99999f;
    // For example, 0.53 gives 12.72 hours: hour 12, then 0.72 * 60 = 43.2, shown as "12:43".
    const float x = fraction * 24.0f;
    const float hours = std::floor(x);
    const float minutes = std::floor((x - hours) * 60.0f);
    char text[16];
    std::snprintf(text, sizeof(text), "%02u:%02u", unsigned(hours), unsigned(minutes));
    return mm_string(text);
}
