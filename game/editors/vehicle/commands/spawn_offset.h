#pragma once

#include <cstdint>

// One axis of a spawned vehicle's offset from a movable workbench, in metres: held within
// -K + H to K - H, K = (bench voxels - 1) x 0.125 m and H the vehicle's half extent, so the
// vehicle lands inside the bench. For a vehicle wider than that range (lowest above
// highest) the upper end wins.
double spawn_offset_limit(double offset, float bench_voxels, double half_extent);
