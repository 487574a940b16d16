#pragma once

#include "engine/foundation/text/mm_string.h"

// A day fraction as "hh:mm": the fraction kept within 0 to 0.99999 (0 for anything not above
// 0, NaN included), the minutes cut, not rounded, so 1.0 shows 23:59.
mm_string format_time_of_day(float day_fraction);
