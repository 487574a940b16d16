#pragma once

#include <cstdint>

// Whether a camera view whose countdown stands at `n` is drawn this frame: always at 0
// and up to 99, ever more seldom from 100 to 300 (when n mod (n / 20 + 1) is below 5),
// never above 300.
bool view_refresh_due(uint32_t n);
