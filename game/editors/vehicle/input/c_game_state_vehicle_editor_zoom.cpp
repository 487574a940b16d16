/*
 * Zooms by moving a target: the focus point along the view direction in camera mode 1, otherwise
 * the orbit distance.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float orbit_zoom_share = 0.08f;
constexpr float free_zoom_step = 0.5f;
}

void c_game_state_vehicle_editor::zoom_camera(float steps)
{
    if (*camera_mode == 1)
    {
        const double step = double(steps) * double(free_zoom_step);
        camera_focus_target.x += step * camera.forward.x;
        camera_focus_target.y += step * camera.forward.y;
        camera_focus_target.z += step * camera.forward.z;
        return;
    }
    const double dx = camera.transform.m[12] - camera_focus.x;
    const double dy = camera.transform.m[13] - camera_focus.y;
    const double dz = camera.transform.m[14] - camera_focus.z;
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Positive steps stop within 1 unit of the focus.
    if (steps > 0.0f && d < 1.0)
        return;
    // At distance 10 one step adds 0.8; below 1 the share is taken of 1.
    camera_distance_target += steps * float(std::max(1.0, d)) * orbit_zoom_share;
}
