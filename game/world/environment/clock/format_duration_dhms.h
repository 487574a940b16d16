#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// A tick count as its two leading units: "1d 1h", "1h 1m" or "2m 5s".
mm_string format_duration_dhms(int32_t ticks);
