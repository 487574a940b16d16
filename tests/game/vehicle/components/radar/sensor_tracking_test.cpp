#include "game/vehicle/components/radar/sensor_tracking.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Reference axes of an unturned kind-0 radar: up +y, right +x, forward +z.
const sensor_axes level_axes{{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

mm_vec3 toward(float azimuth_turns)
{
    const float a = azimuth_turns * 6.2831855f;
    return {std::sin(a), 0.0f, std::cos(a)};
}

TEST(sensor_tracking, angles_follow_the_turn_conventions)
{
    const float h = std::sqrt(0.5f);
    struct
    {
        mm_vec3 direction;
        float azimuth, elevation;
    } rows[] = {{{0.0f, 0.0f, 1.0f}, 0.0f, 0.0f},   {{1.0f, 0.0f, 0.0f}, 0.25f, 0.0f},
                {{-1.0f, 0.0f, 0.0f}, -0.25f, 0.0f}, {{0.0f, 0.0f, -1.0f}, 0.5f, 0.0f},
                {{0.0f, 1.0f, 0.0f}, 0.25f, 0.25f},  {{0.0f, -1.0f, 0.0f}, 0.25f, -0.25f},
                {{0.0f, h, h}, 0.0f, 0.125f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.azimuth);
        EXPECT_NEAR(level_axes.azimuth(row.direction), row.azimuth, 1e-6f);
        EXPECT_NEAR(level_axes.elevation(row.direction), row.elevation, 1e-6f);
    }
}

TEST(sensor_tracking, signal_follows_the_change_of_direction_damped_by_its_own_change)
{
    sensor_tracking tracking;
    // Around a quarter turn, where the angles are exact enough for such small steps.
    mm_vec3 d = toward(0.25f);
    tracking.update(&d, level_axes);
    EXPECT_TRUE(tracking.track_has_previous);
    EXPECT_EQ(tracking.tracking_signal_x, 0.0f);

    // 0.00005 turns a scan: 0.5 less the change of change (0.00005) × 1000.
    d = toward(0.25005f);
    tracking.update(&d, level_axes);
    EXPECT_NEAR(tracking.track_azimuth_change, 0.00005f, 1e-6f);
    EXPECT_NEAR(tracking.tracking_signal_x, 0.45f, 0.01f);
    EXPECT_EQ(tracking.tracking_signal_y, 0.0f);
    // The same rate again: no change of change.
    d = toward(0.2501f);
    tracking.update(&d, level_axes);
    EXPECT_NEAR(tracking.tracking_signal_x, 0.5f, 0.01f);
    // Fast movement saturates.
    d = toward(0.26f);
    tracking.update(&d, level_axes);
    EXPECT_EQ(tracking.tracking_signal_x, 1.0f);

    // Losing the target forgets it.
    tracking.update(nullptr, level_axes);
    EXPECT_FALSE(tracking.track_has_previous);
    EXPECT_EQ(tracking.tracking_signal_x, 0.0f);
    EXPECT_EQ(tracking.track_azimuth_change, 0.0f);
}

} // namespace
