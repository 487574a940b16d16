#pragma once

#include <cstdint>

// One axis of a spawned vehicle's offset from a movable workbench, in metres: held within
// -K + H to K - H, K = (bench voxels - 1) x 0.125 m and H the vehicle's half extent, so the
// vehicle lands inside the bench. For a vehicle wider than that range (lowest above
// highest) the upper end wins.
double spawn_offset_limit(double offset, float bench_voxels, double half_extent);

// How far a vehicle is raised on a movable bench so that none of it lies below the bench's
// floor, the bottom of voxel row 0 on which a vehicle built upward stands. Parts built under
// row 0 (wheels clicked under the frame) would otherwise spawn through the floor. `lowest`:
// the lowest point of the vehicle's bounds below its origin, in metres.
double spawn_floor_lift(double lowest);
