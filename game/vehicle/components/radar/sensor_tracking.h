#pragma once

#include "engine/foundation/math/mm_vec.h"

// The reference axes of a radar or sonar in world space, and the angles of a direction
// from it in turns: the azimuth from forward toward right in (-0.5, 0.5], the elevation
// from level toward up in [-0.25, 0.25].
struct sensor_axes
{
    mm_vec3 up{};
    mm_vec3 right{};
    mm_vec3 forward{};

    float azimuth(const mm_vec3& direction) const;
    float elevation(const mm_vec3& direction) const;
};

// The tracking signal of a radar or sonar: how fast its tracked target moves across the
// view, damped by how that speed changed since the last update.
struct sensor_tracking
{
    // Turns per update.
    float track_azimuth_change = 0.0f;
    float track_elevation_change = 0.0f;
    // -1 to 1, the values of the tracking output.
    float tracking_signal_x = 0.0f;
    float tracking_signal_y = 0.0f;
    mm_vec3 track_previous_direction{};
    bool track_has_previous = false;

    // Forgets the tracked direction and silences the signals (the changes stay).
    void clear();
    // One update with the tracked target's direction, or none.
    void update(const mm_vec3* direction, const sensor_axes& axes);
};
