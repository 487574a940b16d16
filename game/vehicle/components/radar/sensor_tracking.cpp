/*
 * Measures directions as angles in turns and makes two clamped signals from how those angles
 * change between updates. Both the old and the new direction are measured against the current
 * axes, so a turn of the sensor itself does not count as target motion.
 */
#include "game/vehicle/components/radar/sensor_tracking.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float two_pi = 6.2831855f;

} // namespace

float sensor_axes::azimuth(const mm_vec3& direction) const
{
    float x = math_vec3_dot(direction, right);
    float y = math_vec3_dot(direction, forward);
    const float length = std::sqrt(x * x + y * y);
    if (length > 0.0f)
    {
        x /= length;
        y /= length;
    }
    else
    {
        // Straight along the up axis: a quarter turn.
        x = 1.0f;
        y = 0.0f;
    }
    // acos gives only 0 to half a turn, so the side comes from the sign of x: equally forward and
    // right is 0.125, forward and left -0.125. The clamp keeps rounding from producing NaN.
    const float theta = std::acos(std::clamp(y, -1.0f, 1.0f));
    return x >= 0.0f ? theta / two_pi : -theta / two_pi;
}

float sensor_axes::elevation(const mm_vec3& direction) const
{
    return 0.25f - std::acos(std::clamp(math_vec3_dot(direction, up), -1.0f, 1.0f)) / two_pi;
}

void sensor_tracking::clear()
{
    track_previous_direction = {};
    track_has_previous = false;
    tracking_signal_x = 0.0f;
    tracking_signal_y = 0.0f;
}

void sensor_tracking::update(const mm_vec3* direction, const sensor_axes& axes)
{
    // Saved before the reset below, because the damping term needs them.
    const float last_azimuth_change = track_azimuth_change;
    const float last_elevation_change = track_elevation_change;
    track_azimuth_change = 0.0f;
    track_elevation_change = 0.0f;
    tracking_signal_x = 0.0f;
    tracking_signal_y = 0.0f;
    if (direction == nullptr)
    {
        track_previous_direction = {};
        track_has_previous = false;
        return;
    }
    if (track_has_previous)
    {
        track_azimuth_change = axes.azimuth(*direction) - axes.azimuth(track_previous_direction);
        track_elevation_change = axes.elevation(*direction) - axes.elevation(track_previous_direction);
        // A change of 0.00005 after one of 0.00002 gives 0.5 - 0.03 = 0.47.
        tracking_signal_x = std::clamp(
            track_azimuth_change * 10000.0f - (track_azimuth_change - last_azimuth_change) * 1000.0f, -1.0f, 1.0f);
        tracking_signal_y = std::clamp(
            track_elevation_change * 10000.0f - (track_elevation_change - last_elevation_change) * 1000.0f, -1.0f,
            1.0f);
    }
    track_previous_direction = *direction;
    track_has_previous = true;
}
