#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The world clock's date and time, as the clock reports it; day and month count from 0.
struct world_date_time
{
    int32_t minute = 0;
    int32_t hour = 0;
    int32_t day = 0;
    int32_t month = 0;
    int32_t year = 0;

    // "HH:MM" with the minutes brought down to a multiple of five; longer hours stay whole.
    static mm_string format_time(const world_date_time& record);
    // "DD/MM/YYYY", days and months counted from 1, the year padded to at least four digits.
    static mm_string format_date(const world_date_time& record);
};
