/*
 * Cuts a count of 60ths of a second down by integer division, so what lies below the second unit
 * is dropped: 219599 ticks print as "1h 0m".
 */
#include "game/world/environment/clock/format_duration_dhms.h"

#include <cstdio>

mm_string format_duration_dhms(int32_t ticks)
{
    const int32_t s = (ticks / 60) % 60;
    const int32_t m = (ticks / 3600) % 60;
    const int32_t h = (ticks / 216000) % 24;
    const int32_t d = ticks / 216000 / 24;
    char text[48];
    if (d > 0)
        std::snprintf(text, sizeof(text), "%dd %dh", d, h);
    else if (h == 0)
        std::snprintf(text, sizeof(text), "%dm %ds", m, s);
    else
        std::snprintf(text, sizeof(text), "%dh %dm", h, m);
    return mm_string(text);
}
