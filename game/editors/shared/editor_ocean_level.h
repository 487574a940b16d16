#pragma once

#include <cstdint>

// The sea patch mesh the editors draw at a squared distance from the camera: 0 within
// 500 m, then 1000, 2500, 3500 and 4000 m, up to 5 beyond; each bound exclusive.
uint32_t editor_ocean_level(double squared_distance);
