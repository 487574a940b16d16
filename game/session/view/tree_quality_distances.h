#pragma once

#include <cstdint>

// The trees' two detail distances (metres) for the graphics setting's tree quality: 1 low,
// 3 high, any other value medium.
void tree_quality_distances(int32_t quality, double (&distances)[2]);
