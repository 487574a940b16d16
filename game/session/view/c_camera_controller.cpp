/*
 * Keeps the look as yaw and pitch and composes it with a base transform from the logic's snapshot
 * into camera transforms. A snapshot is copied into the members, `update` advances angles,
 * offsets, distance, field of view and shake, `build_cameras` turns them into cameras, and
 * `post_status` reports the result. The loop feeds back on itself: the snapshot and movement code
 * read `camera_main.transform` as the last `build_cameras` left it, so the order of calls matters.
 * Some values advance by measured time, others by a fixed amount per call, so extra calls to
 * `update` change their speed.
 */
#include "game/session/view/c_camera_controller.h"

#include "engine/foundation/math/mm_noise.h"
#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/system/mm_clock.h"
#include "engine/platform/mm_platform.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_camera_controller_status.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float pi = 3.14159265358979f;
constexpr float two_pi = 6.28318530717959f;
// Outside seat limits the view stops 9 degrees short of straight up or down.
constexpr float pitch_limit = 1.4137167f;
// Pad look turns at this many radians per second.
constexpr float pad_look_rate = 0.03f;
// The zoomed field of view, in radians.
constexpr float zoom_fov = 0.4f;
// A photo camera stays within 80 m of the player.
constexpr double photo_reach_squared = 6400.0;
// Must stay the square root of `photo_reach_squared`: one triggers the limit, the other is the
// length the offset is cut to.
constexpr double photo_reach = 80.0;
// Radians per update, so a full orbit takes about 3490 updates whatever time they span.
constexpr float orbit_step = 0.0018f;
constexpr float orbit_pitch = 0.3f;
constexpr double orbit_distance = 40.0;
constexpr float fov_blend_steps = 40.0f;
constexpr float shake_decay_per_second = 1.5f;
constexpr float shake_frequency = 36.0f;
constexpr float shake_noise_size = 512.0f;

// The look angles of a unit direction; straight up or down looks along +x.
void angles_from_forward(const mm_vec3_f64& f, float& yaw, float& pitch)
{
    // Yaw runs from +z towards +x and pitch is positive looking down: (1, 0, 0) gives yaw pi/2 and
    // pitch 0, (0, -1, 0) gives pitch pi/2. The clamp keeps asin from returning NaN when rounding
    // leaves y just beyond 1.
    const double horizontal = std::sqrt(f.x * f.x + f.z * f.z);
    yaw = horizontal > 0.0 ? float(std::atan2(f.x, f.z)) : pi * 0.5f;
    pitch = float(-std::asin(std::clamp(f.y, -1.0, 1.0)));
}

// Columns lie one after another, four doubles each. The callers use column 0 as the view's right
// axis and column 2 as its forward axis.
mm_vec3_f64 column_of(const mm_mat4_f64& m, int column)
{
    return {m.m[column * 4 + 0], m.m[column * 4 + 1], m.m[column * 4 + 2]};
}

mm_mat4_f64 rotation_matrix(const mm_mat3& r)
{
    mm_mat4_f64 out = math_mat4_f64_make_identity();
    math_mat4_f64_set_rotation(out, r);
    return out;
}

// The rotation about +y by `angle`, keeping the position.
void set_heading_only(mm_mat4_f64& m, float angle)
{
    mm_mat3 r;
    math_mat3_rotation_y(r, angle);
    math_mat4_f64_set_rotation(m, r);
}

void clear_rotation(mm_mat4_f64& m)
{
    mm_mat3 r;
    math_mat3_identity(r);
    math_mat4_f64_set_rotation(m, r);
}

} // namespace

// The field of view eases over 20 steps with the blend's curve constant of 1.7.
c_camera_controller::c_camera_controller()
    : fov_blend(0.0f, 20.0f, blend_mode_none, blend_curve_polynomial), last_time_ns(int64_t(get_time_ns()))
{
}

// Handles the changes of view kind first, by comparing the snapshot with the members still holding
// the last one, and only then overwrites those members.
void c_camera_controller::apply_camera_state(const c_camera_state& state)
{
    base_previous = state.transform_previous;
    base_current = state.transform_current;
    fov_scoped = state.scoped_fov;

    const mm_vec3_f64 forward = column_of(camera_main.transform, 2);
    if (state.seat_look_limits != seat_look_limits)
    {
        // Leaving a seat keeps the view where it pointed; entering one looks ahead.
        if (!state.seat_look_limits)
            angles_from_forward(forward, yaw, pitch);
        else
            yaw = pitch = 0.0f;
    }
    // In a vehicle the free mode drops the base's rotation, so its angles are relative to the
    // world, while first-person angles are relative to the base. Crossing between the two has to
    // convert them or the view would jump.
    if (state.third_person != third_person && third_person_mode == third_person_camera_free)
    {
        if (!state.third_person)
        {
            // The dot products with the base's three axes bring the world direction into the
            // base's frame, which undoes the multiplication by the base in `build_cameras`.
            const mm_vec3_f64 local{
                forward.x * base_current.m[0] + forward.y * base_current.m[1] + forward.z * base_current.m[2],
                forward.x * base_current.m[4] + forward.y * base_current.m[5] + forward.z * base_current.m[6],
                forward.x * base_current.m[8] + forward.y * base_current.m[9] + forward.z * base_current.m[10]};
            angles_from_forward(local, yaw, pitch);
        }
        else
            angles_from_forward(forward, yaw, pitch);
    }
    // Runs when the photo or free camera starts and also when it ends, so leaving one clears the
    // offset and roll but keeps the current yaw and pitch.
    const auto start_free_view = [this] {
        saved_yaw = yaw;
        saved_pitch = pitch;
        free_offset = {};
        roll = 0.0f;
    };
    if (state.photo_camera != photo_camera)
        start_free_view();
    if (state.free_camera != free_camera)
        start_free_view();

    // Copied only now: assigning the flags any earlier would make the comparisons above see no
    // change.
    max_distance = state.max_distance;
    yaw_min = state.yaw_min;
    yaw_max = state.yaw_max;
    pitch_min = state.pitch_min;
    pitch_max = state.pitch_max;
    third_person = state.third_person;
    seat_look_limits = state.seat_look_limits;
    in_vehicle = state.in_vehicle;
    photo_camera = state.photo_camera;
    free_camera = state.free_camera;
    orbit = state.orbit;
    scoped_view = state.scoped_view;
}

void c_camera_controller::update(float tick_seconds, bool skip_shake)
{
    // Real time since the last call, or since construction for the first one; only the look keys
    // use it here.
    const int64_t now = int64_t(get_time_ns());
    frame_seconds = float(double(now - last_time_ns) / 1e9);
    last_time_ns = now;

    float yaw_rate = (look_left ? -pad_look_rate : 0.0f) + (look_right ? pad_look_rate : 0.0f);
    float pitch_rate = (look_down ? pad_look_rate : 0.0f) + (look_up ? -pad_look_rate : 0.0f);
    // A narrow scope slows the look keys in proportion: a scoped view of 0.2 rad gives 0.2 / 0.4 =
    // half speed. The floor of 0.1 keeps them usable, and views of 0.4 rad or wider turn at full
    // speed.
    const float scale = scoped_view ? std::clamp(fov_scoped / zoom_fov, 0.1f, 1.0f) : 1.0f;
    yaw += yaw_rate * scale * frame_seconds;
    pitch += pitch_rate * scale * frame_seconds;

    if (orbit)
    {
        roll = 0.0f;
        orbit_angle += orbit_step;
        if (orbit_angle > pi)
            orbit_angle -= two_pi;
    }
    else if (free_camera || photo_camera)
    {
        // A fixed step per update: the speed follows the frame rate.
        double step = free_camera ? free_speed : photo_speed;
        // The factors multiply when held together: fast with slow gives the plain step, fast with
        // very fast gives 1000 times.
        if (speed_fast)
            step *= 10.0;
        if (speed_very_fast)
            step *= 100.0;
        if (speed_slow)
            step *= 0.1;
        const mm_vec3_f64 r = column_of(camera_main.transform, 0);
        const mm_vec3_f64 f = column_of(camera_main.transform, 2);
        // Up and down follow the world's y axis, whereas side and ahead follow the view, so
        // looking down and moving ahead also descends.
        const double up = (move_up ? 1.0 : 0.0) - (move_down ? 1.0 : 0.0);
        const double side = (move_right ? 1.0 : 0.0) - (move_left ? 1.0 : 0.0) + double(move_axis_x);
        // The analog y axis is subtracted: a positive value moves back.
        const double ahead = (move_forward ? 1.0 : 0.0) - (move_back ? 1.0 : 0.0) - double(move_axis_y);
        free_offset.x += step * (r.x * side + f.x * ahead);
        free_offset.y += step * (up + r.y * side + f.y * ahead);
        free_offset.z += step * (r.z * side + f.z * ahead);
        const double squared =
            free_offset.x * free_offset.x + free_offset.y * free_offset.y + free_offset.z * free_offset.z;
        if (photo_camera && squared > photo_reach_squared)
        {
            // Scales the offset without turning it, so the camera slides along the sphere: (0, 0,
            // 100) has square 10000, k is 0.8 and the result is (0, 0, 80).
            const double k = photo_reach / std::sqrt(squared);
            free_offset = {free_offset.x * k, free_offset.y * k, free_offset.z * k};
        }
    }
    else
    {
        // Input that arrives outside these cameras is dropped, so a movement key pressed earlier
        // does not push the camera the moment one starts.
        move_left = move_right = move_back = move_forward = move_up = move_down = false;
        speed_fast = speed_very_fast = speed_slow = false;
        move_axis_x = move_axis_y = 0.0f;
    }

    if (!photo_camera && !free_camera && !third_person && seat_look_limits)
    {
        yaw = std::clamp(yaw, yaw_min, yaw_max);
        pitch = std::clamp(pitch, pitch_min, pitch_max);
    }
    else
    {
        // One turn is enough as long as yaw moves less than a full turn between updates: 3.2
        // becomes about -3.083. Seat limits skip this, since they clamp yaw to their own range.
        if (yaw > pi)
            yaw -= two_pi;
        else if (yaw < -pi)
            yaw += two_pi;
        pitch = std::clamp(pitch, -pitch_limit, pitch_limit);
    }

    // With room, a quarter of the gap closes per update: from 0 towards 10 the distance goes 2.5,
    // then 4.375. When the wanted distance does not fit, it drops fast to half the allowed one:
    // from 10 with a limit of 4 the next value is 2.8, heading for 2.
    const float target = third_person ? (in_vehicle ? distance_vehicle : distance_on_foot) : 0.0f;
    if (target <= max_distance)
        distance += (target - distance) * 0.25f;
    else
        distance += (max_distance * 0.5f - distance) * 0.9f;
    // The easing alone would approach 0 without promptly reaching it, and `build_cameras` keeps
    // pulling the camera back while the distance is above 0.
    if (distance < 0.001f)
        distance = 0.0f;

    // The first match wins, so a scope overrides the photo camera, and both override the held
    // zoom.
    const float fov_target = scoped_view    ? fov_scoped
                             : photo_camera ? fov_photo
                             : zoom         ? zoom_fov
                             : third_person ? fov_third_person
                             : in_vehicle   ? fov_first_person_vehicle
                                            : fov_first_person;
    // Set on every update before the target, so these 40 steps apply instead of the constructor's
    // values.
    fov_blend.mode = blend_mode_out;
    fov_blend.curve = blend_curve_exponential;
    fov_blend.duration = fov_blend_steps;
    fov_blend.set_target(fov_target);
    fov_blend.update();

    // A decayed shake leaves its last rotation applied until the next one.
    if (skip_shake || shake_intensity <= 0.0f)
        return;
    // Taken from the intensity before this update's decay. The exponent makes weak shakes fade
    // faster than linearly: 0.5 gives about 0.42 at scale 1.
    shake_amplitude = std::pow(shake_intensity, 1.25f) * shake_scale;
    shake_intensity -= tick_seconds * shake_decay_per_second;
    if (shake_intensity <= 0.0f)
    {
        shake_intensity = shake_amplitude = shake_time = 0.0f;
        return;
    }
    if (shake_amplitude <= 0.0f)
        return;
    shake_time += tick_seconds;
    // The sample point circles through the noise at 36 rad per second, about 5.7 turns, so
    // wrapping the phase at two pi causes no jump.
    const float phase = std::fmod(shake_time * shake_frequency, two_pi);
    const float x = (std::sin(phase) + 1.0f) * 0.5f * shake_noise_size;
    const float y = (std::cos(phase) + 1.0f) * 0.5f * shake_noise_size;
    const mm_noise_cell cell{uint32_t(shake_noise_size), uint32_t(shake_noise_size)};
    const auto n = [&](int32_t seed) { return math_gradient_noise_2d_seeded(cell, x, y, uint32_t(seed)); };
    // Neighbouring seeds give each axis its own noise. At amplitude 1 a noise value of 1 turns
    // 0.015 rad about x or y, but only 0.005 about z.
    const float about_x = (n(shake_seed + 1) - 0.5f) * shake_amplitude * 0.03f;
    const float about_y = (n(shake_seed) - 0.5f) * shake_amplitude * 0.03f;
    const float about_z = (n(shake_seed + 2) - 0.5f) * shake_amplitude * 0.01f;
    math_mat3_from_euler(shake_rotation, about_x, about_y, about_z);
}

void c_camera_controller::build_cameras(float fraction, mm_platform& platform, bool follow_culling)
{
    // The orbit turns from where the player looks (a loaded player's saved facing), so the
    // cinematic view starts behind the player rather than always from the same heading.
    mm_mat3 ry, rx, rz;
    math_mat3_rotation_y(ry, orbit ? yaw + orbit_angle : yaw);
    math_mat3_rotation_x(rx, orbit ? orbit_pitch : pitch);
    math_mat3_rotation_z(rz, orbit ? 0.0f : roll);
    // The shake is multiplied last, so it acts in the view's own axes, after yaw, pitch and roll.
    const mm_mat3 look = math_mat3_mul(math_mat3_mul(math_mat3_mul(ry, rx), rz), shake_rotation);
    const mm_mat4_f64 look_matrix = rotation_matrix(look);

    mm_mat4_f64 a = base_previous;
    mm_mat4_f64 b = base_current;
    if (orbit)
    {
        clear_rotation(a);
        clear_rotation(b);
    }

    mm_mat4_f64 base;
    camera_interpolate_transform(a, b, fraction, base);
    // Read before the base loses its tilt or rotation below; the reported heading at the end needs
    // the vehicle's true forward direction.
    const mm_vec3_f64 f = column_of(base, 2);

    const bool follows_vehicle = third_person && in_vehicle && !orbit;
    if (follows_vehicle && third_person_mode == third_person_camera_fixed_yaw)
    {
        // A vehicle pointing almost straight up or down has no usable heading, so the bases then
        // keep their full rotation. Otherwise all three take the interpolated heading.
        if (std::sqrt(f.x * f.x + f.z * f.z) > 0.001)
        {
            const float heading = float(std::atan2(f.x, f.z));
            set_heading_only(base, heading);
            set_heading_only(a, heading);
            set_heading_only(b, heading);
        }
    }
    else if (follows_vehicle && third_person_mode == third_person_camera_free)
    {
        clear_rotation(base);
        clear_rotation(a);
        clear_rotation(b);
    }

    const float aspect = platform.aspect;
    // The pull-back goes along the camera's own -z, so it needs the finished rotation. A distance
    // still above 0 applies in first person too, which makes the return from third person a glide.
    const auto place = [&](mm_camera_perspective& camera, const mm_mat4_f64& transform) {
        camera.transform = transform;
        mm_vec3_f64& position = math_mat4_f64_translation(camera.transform);
        const auto move_along_view = [&](double back) {
            const mm_vec3_f64 offset = math_mat4_f64_rotate_vec3(camera.transform, {0.0, 0.0, -back});
            position = {position.x + offset.x, position.y + offset.y, position.z + offset.z};
        };
        if (orbit)
            move_along_view(orbit_distance);
        else if (free_camera || photo_camera)
            position = {position.x + free_offset.x, position.y + free_offset.y, position.z + free_offset.z};
        else if (third_person || distance > 0.0f)
            move_along_view(double(distance));
        camera.field_of_view = fov_blend.get();
        camera.update(aspect);
    };
    place(camera_main, math_mat4_f64_mul(base, look_matrix));
    // The previous camera pairs the older base with the look of the last call, so `look_previous`
    // may be replaced only after this.
    place(camera_previous, math_mat4_f64_mul(a, look_previous));
    place(camera_next, math_mat4_f64_mul(b, look_matrix));
    if (follow_culling)
        place(camera_culling, math_mat4_f64_mul(b, look_matrix));
    look_previous = look_matrix;

    // Post_status adds these to yaw and pitch to report angles relative to the vehicle. In free
    // mode a vehicle heading of 0.5 and a yaw of 0.7 report 0.2. Pitch is positive downwards, so a
    // raised nose adds its angle.
    heading_yaw = heading_pitch = 0.0f;
    if (follows_vehicle && third_person_mode == third_person_camera_fixed_yaw)
        heading_pitch = float(std::asin(std::clamp(f.y, -1.0, 1.0)));
    else if (follows_vehicle && third_person_mode == third_person_camera_free)
    {
        heading_yaw = float(-std::atan2(f.x, f.z));
        heading_pitch = float(std::asin(std::clamp(f.y, -1.0, 1.0)));
    }
}

void c_camera_controller::post_status(c_event_game_to_logic_queue& queue)
{
    // The share of the field-of-view change already covered: going from 1.2 to 0.4 and now at 0.8
    // gives 0.5. A finished blend counts as 1.
    float progress = 1.0f;
    if (fov_blend.is_blending())
        progress = std::clamp(1.0f - std::fabs(fov_blend.current - fov_blend.target) / std::fabs(fov_blend.change),
                              0.0f, 1.0f);
    // After release the value runs back down and ends at 0. The test for above 0 then keeps other
    // field-of-view changes from raising it again.
    if (zoom)
        zoom_progress = progress;
    else if (zoom_progress > 0.0f)
        zoom_progress = 1.0f - progress;

    auto* status = new c_event_game_to_logic_set_camera_controller_status;
    status->position = math_mat4_f64_translation(camera_main.transform);
    status->rotation = math_mat3_from_mat4_f64(camera_main.transform);
    status->yaw = yaw + heading_yaw;
    status->pitch = pitch + heading_pitch;
    status->distance = distance;
    status->distance_target = third_person ? (in_vehicle ? distance_vehicle : distance_on_foot) : 0.0f;
    status->zoom_progress = zoom_progress;
    queue.push(status);
}

void c_camera_controller::reset_free_camera()
{
    free_offset = {};
    yaw = saved_yaw;
    pitch = saved_pitch;
    roll = 0.0f;
}

void camera_interpolate_transform(const mm_mat4_f64& a, const mm_mat4_f64& b, float t, mm_mat4_f64& out)
{
    // The turn from a to b in a's frame; scaling it from identity and applying it after a gives
    // a's rotation at t = 0 and b's at t = 1.
    const mm_mat4_f64 d = math_mat4_f64_mul(math_mat4_f64_inverse(a), b);
    mm_quat q;
    math_quat_from_mat3(q, math_mat3_from_mat4_f64(d));
    const mm_quat qt = math_quat_slerp(mm_quat{}, q, t);
    mm_mat4_f64 turn = math_mat4_f64_make_identity();
    math_quat_to_mat4_f64_rotation(qt, turn);
    out = math_mat4_f64_mul(a, turn);
    const mm_vec3_f64& pa = math_mat4_f64_translation(a);
    const mm_vec3_f64& pb = math_mat4_f64_translation(b);
    const double s = double(t);
    // Written last, because the product above carries a's position.
    math_mat4_f64_translation(out) = {pa.x + (pb.x - pa.x) * s, pa.y + (pb.y - pa.y) * s, pa.z + (pb.z - pa.z) * s};
}
