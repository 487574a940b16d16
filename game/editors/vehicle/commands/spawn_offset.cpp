/*
 * Limits and lifts a spawn offset in metres.
 */
#include "game/editors/vehicle/commands/spawn_offset.h"

#include <algorithm>

// For 21 voxels and half extent 1.0, reach is 2.5 and the offset stays within -1.5 to 1.5.
double spawn_offset_limit(double offset, float bench_voxels, double half_extent)
{
    const double reach = (double(bench_voxels) - 1.0) * 0.5 * 0.25;
    const double lowest = -reach + half_extent;
    const double highest = reach - half_extent;
    return std::min(std::max(offset, lowest), highest);
}

double spawn_floor_lift(double lowest)
{
    constexpr double floor = -0.125;
    return std::max(floor - lowest, 0.0);
}
