#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/mm_camera.h"
#include "engine/templates/mm_blend_value.h"
#include "game/session/view/c_camera_state.h"

#include <cstdint>

class c_event_game_to_logic_queue;
class mm_platform;

// How the third-person camera follows: the persistent setting "third_person_camera_mode".
enum e_third_person_camera_mode : int32_t
{
    third_person_camera_fixed_yaw = 0,
    third_person_camera_fixed = 1,
    third_person_camera_free = 2,
};

// Turns the player's view, as the session logic reports it, into the cameras the world is
// drawn with: the look angles, the photo and free cameras, the third-person pull-back, the
// field of view and the camera shake. The simulation state owns the one instance and uses it
// on the main thread only. Each frame the owner calls `apply_camera_state` (when a new
// snapshot came), `update`, `build_cameras` and `post_status`, in that order.
class c_camera_controller
{
public:
    c_camera_controller();

    // A new snapshot of the logic's view: the bases, the view kind and its limits.
    void apply_camera_state(const c_camera_state& state);
    // The frame's animated values: look keys, free-camera movement, angle limits,
    // pull-back, field of view and shake. `tick_seconds` is a logic tick's length.
    void update(float tick_seconds, bool skip_shake);
    // The four cameras for a frame `fraction` of the way from the previous tick to the
    // current one; the culling camera keeps its transform unless `follow_culling`.
    void build_cameras(float fraction, mm_platform& platform, bool follow_culling);
    // One status event for the logic with the main camera and the reported angles.
    void post_status(c_event_game_to_logic_queue& queue);
    // Photo mode's reset: back to the angles the free or photo camera started with.
    void reset_free_camera();

    mm_mat4_f64 base_current;
    mm_mat4_f64 base_previous;
    mm_mat4_f64 look_previous;
    // Nothing limits the pull-back until the logic says so.
    float max_distance = 3.4028235e38f;
    float yaw_min = 0.0f;
    float yaw_max = 0.0f;
    float pitch_min = 0.0f;
    float pitch_max = 1.0f;
    int32_t third_person_mode = third_person_camera_fixed_yaw;
    bool third_person = false;
    bool seat_look_limits = false;
    bool in_vehicle = false;
    bool photo_camera = false;
    bool free_camera = false;
    bool orbit = false;
    bool scoped_view = false;
    // Held by the player.
    bool zoom = false;
    float zoom_progress = 0.0f;
    c_math_blend_value<float> fov_blend;
    mm_vec3_f64 free_offset;
    // Also the fine zoom value (0.005 to 0.6; the middle button puts it back to 0.25).
    float free_speed = 0.25f;
    float photo_speed = 0.035f;
    float fov_scoped = 1.22173f;
    float fov_first_person = 1.22173f;
    float fov_first_person_vehicle = 1.22173f;
    float fov_third_person = 1.22173f;
    float fov_photo = 1.22173f;
    float distance = 0.0f;
    float distance_on_foot = 3.0f;
    // Also the zoom's field of view in degrees (6 to 80) while zoom mode is on.
    float distance_vehicle = 10.0f;
    float yaw = 0.0f;
    float pitch = 0.0f;
    float saved_yaw = 0.0f;
    float saved_pitch = 0.0f;
    float heading_yaw = 0.0f;
    float heading_pitch = 0.0f;
    float roll = 0.0f;
    float orbit_angle = 0.0f;
    float shake_scale = 1.0f;
    float shake_intensity = 0.0f;
    float shake_amplitude = 0.0f;
    float shake_time = 0.0f;
    int32_t shake_seed = 0;
    mm_mat3 shake_rotation;
    // The photo and free cameras' analog movement.
    float move_axis_x = 0.0f;
    float move_axis_y = 0.0f;
    int64_t last_time_ns = 0;
    float frame_seconds = 0.0f;
    bool look_left = false;
    bool look_right = false;
    bool look_down = false;
    bool look_up = false;
    bool move_left = false;
    bool move_right = false;
    bool move_back = false;
    bool move_forward = false;
    bool move_up = false;
    bool move_down = false;
    bool speed_fast = false;
    bool speed_very_fast = false;
    bool speed_slow = false;
    mm_camera_perspective camera_main;
    mm_camera_perspective camera_next;
    mm_camera_perspective camera_previous;
    mm_camera_perspective camera_culling;

    // What the input handlers keep of the look: whether the held item offers a zoom and the
    // zoom is on, the fine mode of the wheel, the zoom reached, the look speed setting,
    // the free look (allowed by the view, held by the player), and the bound-key bytes.
    uint8_t zoom_available = 0;
    uint8_t zoom_mode = 0;
    uint8_t fine_zoom_mode = 0;
    float current_zoom = 0.0f;
    float look_speed = 1.0f;
    uint8_t free_view_allowed = 0;
    uint8_t free_view_held = 0;
    uint8_t flying = 0;
    uint8_t hold = 0;
    uint8_t photo_mode_key_toggle = 0;
};

// The rigid blend of two transforms: the rotation turned from a's towards b's by t along the
// shortest arc, the position moved along the straight line.
void camera_interpolate_transform(const mm_mat4_f64& a, const mm_mat4_f64& b, float t, mm_mat4_f64& out);
