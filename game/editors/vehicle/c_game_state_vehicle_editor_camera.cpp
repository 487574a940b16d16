/*
 * Steers the editor camera by easing its current focus, yaw, pitch and distance towards target
 * values and building the transform from the result. In free mode the held keys shift the focus
 * target and the camera sits at the focus; in orbit mode it stands off from the focus along its
 * forward axis. reset_camera sets current and target values alike from the vehicle's bounds and
 * leaves the transform to the next update_camera. Distances run negative: the lower the value, the
 * further back the camera.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float free_camera_step = 0.1f;
constexpr float free_camera_slow_step = 0.02f;
// An ease is the share of the remaining gap closed per update_camera call, whatever time has
// passed. At 0.55 a gap of 1.0 shrinks to 0.45 after one call and to about 0.2 after two.
constexpr double focus_ease = double(0.55f);
constexpr float angle_ease = 0.4f;
constexpr float distance_ease = 0.28f;

// R = Ry(yaw) × Rx(pitch), column-major into the first three columns of a 4 × 4 transform.
void write_orbit_rotation(mm_mat4_f64& m, float yaw, float pitch)
{
    const double cy = std::cos(double(yaw)), sy = std::sin(double(yaw));
    const double cp = std::cos(double(pitch)), sp = std::sin(double(pitch));
    // Columns of Rx: (1, 0, 0), (0, cp, sp), (0, -sp, cp); Ry turns each.
    const double columns[3][3] = {{cy, 0.0, -sy}, {sy * sp, cp, cy * sp}, {sy * cp, -sp, cy * cp}};
    // Only these nine entries are written; the translation and the last row keep what the caller
    // had there.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            m.m[c * 4 + r] = columns[c][r];
}

mm_vec3_f64 forward_of(float yaw, float pitch)
{
    mm_mat4_f64 m;
    write_orbit_rotation(m, yaw, pitch);
    return {m.m[8], m.m[9], m.m[10]};
}
}

void c_game_state_vehicle_editor::update_camera(const mm_platform&, float aspect)
{
    const bool free_camera = *camera_mode == 1;
    if (free_camera)
    {
        const double step = shift_down != 0 ? free_camera_slow_step : free_camera_step;
        // Keys move the target, not the focus, so the easing below smooths them. The axes are read
        // before this call rewrites the transform. Opposite keys cancel out.
        auto move = [&](const mm_vec3& axis, double sign) {
            camera_focus_target.x += sign * step * axis.x;
            camera_focus_target.y += sign * step * axis.y;
            camera_focus_target.z += sign * step * axis.z;
        };
        if (camera_move_forward != 0)
            move(camera.forward, 1.0);
        if (camera_move_back != 0)
            move(camera.forward, -1.0);
        if (camera_move_left != 0)
            move(camera.right, -1.0);
        if (camera_move_right != 0)
            move(camera.right, 1.0);
        if (camera_move_up != 0)
            move(camera.up, 1.0);
        if (camera_move_down != 0)
            move(camera.up, -1.0);
    }
    camera_focus.x += (camera_focus_target.x - camera_focus.x) * focus_ease;
    camera_focus.y += (camera_focus_target.y - camera_focus.y) * focus_ease;
    camera_focus.z += (camera_focus_target.z - camera_focus.z) * focus_ease;
    camera_yaw += (camera_yaw_target - camera_yaw) * angle_ease;
    camera_pitch += (camera_pitch_target - camera_pitch) * angle_ease;
    camera_distance += (camera_distance_target - camera_distance) * distance_ease;
    // camera_farthest is the lower bound because distances are negative. Clamping the target too
    // keeps it from running on past the limit.
    camera_distance_target = std::clamp(camera_distance_target, camera_farthest, camera_nearest);
    camera_distance = std::clamp(camera_distance, camera_farthest, camera_nearest);

    // The focus stays on the workbench entered (as enter copied it); the free camera may fly
    // one size beyond each face.
    if (edit_area.present)
    {
        // For a workbench at 10 with size 4 on an axis, the orbit focus is held to 8..12 and the
        // free camera to 4..16.
        const double share = free_camera ? 1.5 : 0.5;
        const double position[3] = {workbench_transform.m[12], workbench_transform.m[13], workbench_transform.m[14]};
        const double size[3] = {workbench_size_metres.x, workbench_size_metres.y, workbench_size_metres.z};
        double* target[3] = {&camera_focus_target.x, &camera_focus_target.y, &camera_focus_target.z};
        double* current[3] = {&camera_focus.x, &camera_focus.y, &camera_focus.z};
        for (int axis = 0; axis < 3; ++axis)
        {
            const double low = position[axis] - share * size[axis];
            const double high = position[axis] + share * size[axis];
            *target[axis] = std::min(std::max(*target[axis], low), high);
            *current[axis] = std::min(std::max(*current[axis], low), high);
        }
    }

    write_orbit_rotation(camera.transform, camera_yaw, camera_pitch);
    // With yaw and pitch 0 forward is (0, 0, 1), so a distance of -10 puts the camera 10 behind
    // the focus, looking at it.
    const double d = *camera_mode == 0 ? double(camera_distance) : 0.0;
    camera.transform.m[12] = camera_focus.x + d * camera.transform.m[8];
    camera.transform.m[13] = camera_focus.y + d * camera.transform.m[9];
    camera.transform.m[14] = camera_focus.z + d * camera.transform.m[10];
    camera.update(aspect);
}

void c_game_state_vehicle_editor::reset_camera()
{
    vehicle->refresh_body_bounds();
    mm_aabb_f64 bounds{};
    vehicle->get_bounds(bounds);
    const mm_mat4_f64& t = vehicle->transform;
    camera_focus = {(bounds.min.x + bounds.max.x) * 0.5 + t.m[12], (bounds.min.y + bounds.max.y) * 0.5 + t.m[13],
                    (bounds.min.z + bounds.max.z) * 0.5 + t.m[14]};
    camera_focus_target = camera_focus;
    camera_yaw = camera_yaw_target = camera_start_yaw;
    camera_pitch = camera_pitch_target = camera_start_pitch;
    // This measures from the vehicle's origin to one corner of the bounds. For a corner at (-3, 2,
    // 6) r is 7 and the distance -16.8; min then takes the further back of that and the start
    // distance.
    const double r = std::sqrt(bounds.min.x * bounds.min.x + bounds.max.y * bounds.max.y + bounds.max.z * bounds.max.z);
    camera_distance = camera_distance_target = std::min(float(-2.4 * r), camera_start_distance);
    if (*camera_mode == 1)
    {
        // The free camera stands where the orbit camera would: M × (0, 0, -1) is -forward.
        const mm_vec3_f64 f = forward_of(camera_yaw, camera_pitch);
        // update_camera adds no distance in this mode, so the stand-off has to go into the focus
        // itself.
        const double d = double(camera_distance);
        camera_focus = {camera_focus.x + d * f.x, camera_focus.y + d * f.y, camera_focus.z + d * f.z};
        camera_focus_target = camera_focus;
    }
}
