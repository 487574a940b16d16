#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// A time in seconds since 1970 as local "day-month-year hours:minutes" ("%d-%m-%y %H:%M"),
// as saved files show it; "" for a time the C library cannot convert.
mm_string format_date_time(int64_t time);
