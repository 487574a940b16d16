/*
 * Drives the camera controller frame by frame without a window or a session and checks angles,
 * distances, field of view and reported status. A test fills a view state, hands it over with
 * apply_camera_state, sets angles or held keys directly on the controller, and then runs update
 * followed by build_cameras. The view state carries the mode, limits and base transforms, so a
 * change to it counts only after it is applied again. Status events go through a queue that the
 * fixture empties and copies. Many checks rely on state carried from one frame to the next.
 */
#include "engine/platform/mm_platform.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_camera_controller_status.h"
#include "game/session/view/c_camera_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

constexpr float camera_pitch_limit = 1.4137167f;
constexpr float camera_two_pi = 6.28318530717959f;

// A controller with a view base 10 m up, looking along +z.
class camera_controller : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Previous and current base start out equal, so interpolating between them moves nothing
        // until a test changes one of them.
        math_mat4_f64_translation(view.transform_current) = {0.0, 10.0, 0.0};
        math_mat4_f64_translation(view.transform_previous) = {0.0, 10.0, 0.0};
        platform.aspect = 16.0f / 9.0f;
    }

    // One 1/60 s step, then the cameras built from its result; the order matters because a test
    // reads the cameras straight after. A fraction of 1 puts the main camera on the current tick
    // rather than between two.
    void frame(float fraction = 1.0f, bool follow_culling = true)
    {
        camera.update(1.0f / 60.0f, false);
        camera.build_cameras(fraction, platform, follow_culling);
    }

    static double length(const mm_vec3_f64& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
    mm_vec3_f64 camera_offset() const
    {
        const mm_vec3_f64& p = math_mat4_f64_translation(camera.camera_main.transform);
        // Takes off the 10 m height of the base, leaving the camera's position relative to it.
        // This holds only while the base stays where SetUp put it.
        return {p.x, p.y - 10.0, p.z};
    }

    std::vector<std::unique_ptr<c_event_game_to_logic_set_camera_controller_status>> drain_statuses()
    {
        std::vector<std::unique_ptr<c_event_game_to_logic_set_camera_controller_status>> out;
        c_event_game_to_logic* event = nullptr;
        // The same pointer goes back into try_pop on each turn and is deleted once after the loop,
        // so the events themselves are not kept; their fields are copied into objects the caller
        // owns.
        while (queue.try_pop(event))
        {
            auto* status = dynamic_cast<c_event_game_to_logic_set_camera_controller_status*>(event);
            EXPECT_NE(status, nullptr);
            // An event of another type fails the expectation above but is skipped here, so the
            // rest of the queue is still drained.
            if (status != nullptr)
            {
                auto* copy = new c_event_game_to_logic_set_camera_controller_status;
                copy->position = status->position;
                copy->yaw = status->yaw;
                copy->pitch = status->pitch;
                copy->distance = status->distance;
                copy->distance_target = status->distance_target;
                copy->zoom_progress = status->zoom_progress;
                out.emplace_back(copy);
            }
        }
        delete event;
        return out;
    }

    mm_platform platform;
    c_camera_state view;
    c_camera_controller camera;
    c_event_game_to_logic_queue queue;
};

} // namespace

// Covers the angle rules on foot, then in a seat, then after leaving it, on one controller, as the
// switches between these modes are part of what is checked.
TEST_F(camera_controller, pitch_stops_at_81_degrees_outside_seats_and_yaw_wraps_once_a_frame)
{
    camera.apply_camera_state(view);
    camera.pitch = 3.0f;
    // Two turns too many, with one turn taken off per frame: the first frame leaves 2 pi + 0.5 and
    // the second 0.5.
    camera.yaw = 2.0f * camera_two_pi + 0.5f;
    frame();
    EXPECT_FLOAT_EQ(camera.pitch, camera_pitch_limit);
    EXPECT_NEAR(camera.yaw, camera_two_pi + 0.5f, 1e-5f);
    camera.pitch = -3.0f;
    frame();
    EXPECT_FLOAT_EQ(camera.pitch, -camera_pitch_limit);
    EXPECT_NEAR(camera.yaw, 0.5f, 1e-5f);

    // In a seat the seat's own limits hold, and entering one looks straight ahead.
    view.seat_look_limits = true;
    view.yaw_min = -1.0f;
    view.yaw_max = 1.0f;
    view.pitch_min = -0.5f;
    view.pitch_max = 0.25f;
    camera.apply_camera_state(view);
    EXPECT_EQ(camera.yaw, 0.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
    // Both angles lie past the seat's upper limits of 1.0 and 0.25, so the next frame must clamp
    // them there instead of at the 81 degree limit.
    camera.yaw = 2.0f;
    camera.pitch = 1.0f;
    frame();
    EXPECT_FLOAT_EQ(camera.yaw, 1.0f);
    EXPECT_FLOAT_EQ(camera.pitch, 0.25f);

    // Leaving the seat keeps the view where it pointed.
    view.seat_look_limits = false;
    camera.apply_camera_state(view);
    EXPECT_NEAR(camera.yaw, 1.0f, 1e-4f);
    EXPECT_NEAR(camera.pitch, 0.25f, 1e-4f);
}

// The orbit stands 40 m out and looks down 0.3 rad at the view base, starting behind the
// player's look direction and turning 0.0018 rad a frame from there.
TEST_F(camera_controller, the_orbit_starts_behind_the_look_direction_and_turns_from_it)
{
    // At 40 m and 0.3 rad the camera is about 11.8 m above the base and 38.2 m away from it
    // horizontally.
    view.orbit = true;
    camera.apply_camera_state(view);
    const struct
    {
        float yaw;
    } looks[] = {{0.0f}, {3.14159265f}, {-1.0f}};
    for (const auto& look : looks)
    {
        // Sets back the turn gathered in the previous look, so each heading is the look angle plus
        // a single 0.0018 step.
        camera.orbit_angle = 0.0f;
        camera.yaw = look.yaw;
        frame();
        const float heading = look.yaw + 0.0018f;
        const mm_vec3_f64 offset = camera_offset();
        EXPECT_NEAR(offset.x, -40.0 * std::cos(0.3) * std::sin(heading), 1e-3) << look.yaw;
        EXPECT_NEAR(offset.y, 40.0 * std::sin(0.3), 1e-3) << look.yaw;
        EXPECT_NEAR(offset.z, -40.0 * std::cos(0.3) * std::cos(heading), 1e-3) << look.yaw;
        // Elements 8 to 10 hold the camera's forward axis. Its offset is 40 m long, so the unit
        // vector back to the base is -offset / 40.
        const mm_vec3_f64 forward{camera.camera_main.transform.m[8], camera.camera_main.transform.m[9],
                                  camera.camera_main.transform.m[10]};
        EXPECT_NEAR(forward.x, -offset.x / 40.0, 1e-4) << "it looks at the view base";
        EXPECT_NEAR(forward.z, -offset.z / 40.0, 1e-4) << "it looks at the view base";
        EXPECT_FLOAT_EQ(camera.yaw, look.yaw) << "the orbit leaves the look angle alone";
    }
}

// Uses the same held keys in both modes. Photo mode must cap the offset's length, while free mode
// must let it grow past the same distance.
TEST_F(camera_controller, a_photo_camera_stays_within_80_m_and_a_free_camera_does_not)
{
    view.photo_camera = true;
    camera.apply_camera_state(view);
    camera.move_forward = true;
    camera.speed_very_fast = true;
    // 3.5 m a frame: after 40 frames 140 m ahead were asked for.
    for (int i = 0; i < 40; ++i)
        frame();
    EXPECT_NEAR(length(camera.free_offset), 80.0, 1e-6);
    EXPECT_NEAR(length(camera_offset()), 80.0, 1e-3);

    view.photo_camera = false;
    view.free_camera = true;
    camera.apply_camera_state(view);
    // Switching modes drops the 80 m offset, so the free camera starts again at the base.
    EXPECT_EQ(length(camera.free_offset), 0.0);
    for (int i = 0; i < 40; ++i)
        frame();
    // The keys are still held from the photo part: 0.25 m times 100 for very fast is 25 m a frame,
    // 1000 m after 40 frames.
    EXPECT_NEAR(length(camera.free_offset), 40 * 25.0, 1e-6);
}

TEST_F(camera_controller, speed_keys_multiply_the_fixed_step)
{
    view.free_camera = true;
    camera.apply_camera_state(view);
    frame();
    camera.move_forward = true;
    struct speed_case
    {
        bool fast, very_fast, slow;
        double factor;
    };
    // The factors combine by multiplication: fast and very fast together give 10 * 100 = 1000, or
    // 250 m a frame, and slow alone gives 0.025 m.
    const speed_case cases[] = {{false, false, false, 1.0},
                                {true, false, false, 10.0},
                                {false, true, false, 100.0},
                                {true, true, false, 1000.0},
                                {false, false, true, 0.1}};
    for (const speed_case& c : cases)
    {
        SCOPED_TRACE(c.factor);
        camera.speed_fast = c.fast;
        camera.speed_very_fast = c.very_fast;
        camera.speed_slow = c.slow;
        // The offset keeps growing from row to row, so each row measures only its own frame's
        // difference. Yaw is 0, which makes forward plain +z.
        const mm_vec3_f64 before = camera.free_offset;
        frame();
        EXPECT_NEAR(camera.free_offset.z - before.z, 0.25 * c.factor, 1e-6 * c.factor);
    }
    // Back on foot every move key lets go.
    view.free_camera = false;
    camera.apply_camera_state(view);
    frame();
    EXPECT_FALSE(camera.move_forward || camera.speed_fast || camera.speed_very_fast || camera.speed_slow);
}

// Follows one camera through three stages: pushed in by a limit, released, and returning to first
// person. Each stage begins at the distance the last one ended with.
TEST_F(camera_controller, third_person_beyond_the_limit_settles_at_half_of_it_and_glides_back)
{
    view.third_person = true;
    view.max_distance = 2.0f;
    camera.apply_camera_state(view);
    for (int i = 0; i < 60; ++i)
        frame();
    // The wanted distance on foot is 3 m, which exceeds the 2 m limit, so it settles at 2 / 2 = 1
    // m and not at the limit itself.
    EXPECT_NEAR(camera.distance, 1.0f, 1e-5f);
    EXPECT_NEAR(length(camera_offset()), 1.0, 1e-4);

    // Within the limit it eases a quarter of the way a frame.
    view.max_distance = 3.4028235e38f;
    camera.apply_camera_state(view);
    frame();
    EXPECT_NEAR(camera.distance, 1.0f + (3.0f - 1.0f) * 0.25f, 1e-5f);

    // Leaving third person it glides in, still pulled back until below 1 mm.
    view.third_person = false;
    camera.apply_camera_state(view);
    frame();
    EXPECT_GT(length(camera_offset()), 0.5);
    for (int i = 0; i < 60; ++i)
        frame();
    // Exactly zero is expected: easing by a share of the rest would only come ever closer, so the
    // cut below 1 mm has to end it.
    EXPECT_EQ(camera.distance, 0.0f);
}

// Three cameras are told apart here: next stands at the current tick, main lies between previous
// and current, and culling copies next only while following is on.
TEST_F(camera_controller, the_culling_camera_stays_frozen_without_follow_culling)
{
    camera.apply_camera_state(view);
    frame();
    const mm_mat4_f64 culling = camera.camera_culling.transform;
    math_mat4_f64_translation(view.transform_current) = {5.0, 10.0, 0.0};
    camera.apply_camera_state(view);
    // Turning as well as moving makes sure that a culling camera that followed in either way would
    // differ from the saved transform.
    camera.yaw = 1.0f;
    frame(1.0f, false);
    EXPECT_FALSE(math_mat4_f64_not_equal(camera.camera_culling.transform, culling));
    EXPECT_NEAR(math_mat4_f64_translation(camera.camera_next.transform).x, 5.0, 1e-9);
    EXPECT_NEAR(math_mat4_f64_translation(camera.camera_main.transform).x, 5.0, 1e-9);
    frame(1.0f, true);
    EXPECT_FALSE(math_mat4_f64_not_equal(camera.camera_culling.transform, camera.camera_next.transform));

    // Half way between two ticks the main camera is half way.
    frame(0.5f, true);
    // Only the current base was moved, to x = 5, while the previous one is still at 0, so a
    // fraction of 0.5 gives 2.5.
    EXPECT_NEAR(math_mat4_f64_translation(camera.camera_main.transform).x, 2.5, 1e-9);
}

// Checks first the angles and distances sent from a turned vehicle, then the zoom progress on
// foot.
TEST_F(camera_controller, one_status_a_frame_reports_the_angles_with_the_vehicle_heading)
{
    // A vehicle heading 0.5 rad about +y, third person in the free mode.
    mm_mat3 heading;
    math_mat3_rotation_y(heading, 0.5f);
    math_mat4_f64_set_rotation(view.transform_current, heading);
    math_mat4_f64_set_rotation(view.transform_previous, heading);
    view.third_person = true;
    view.in_vehicle = true;
    camera.third_person_mode = third_person_camera_free;
    camera.apply_camera_state(view);
    camera.yaw = 0.25f;
    camera.pitch = 0.125f;
    for (int i = 0; i < 3; ++i)
    {
        frame();
        camera.post_status(queue);
    }
    const auto statuses = drain_statuses();
    ASSERT_EQ(statuses.size(), 3u);
    const auto& last = *statuses.back();
    // The vehicle's heading is taken off the camera's yaw: 0.25 - 0.5 = -0.25. Pitch passes
    // through unchanged, since the vehicle is only turned about +y.
    EXPECT_NEAR(last.yaw, 0.25f - 0.5f, 1e-5f);
    EXPECT_NEAR(last.pitch, 0.125f, 1e-5f);
    // The target in a vehicle is 10 m. The distance itself is still easing toward it after three
    // frames, so it is compared with the controller's own value.
    EXPECT_FLOAT_EQ(last.distance_target, 10.0f);
    EXPECT_FLOAT_EQ(last.distance, camera.distance);
    const mm_vec3_f64& p = math_mat4_f64_translation(camera.camera_main.transform);
    EXPECT_EQ(last.position.x, p.x);
    EXPECT_EQ(last.position.z, p.z);

    // Holding zoom reports progress rising to 1 once the field of view reached 0.4.
    view.third_person = false;
    view.in_vehicle = false;
    camera.apply_camera_state(view);
    // Lets the third-person distance and the field of view settle before zooming, so the early
    // reading begins from first person.
    for (int i = 0; i < 60; ++i)
        frame();
    camera.zoom = true;
    frame();
    camera.post_status(queue);
    // The drained vector is a temporary that lives to the end of this statement, so the value is
    // copied out before the events are freed. It also empties the queue, so the later reading sees
    // only the later status.
    const float early = drain_statuses().back()->zoom_progress;
    for (int i = 0; i < 60; ++i)
        frame();
    camera.post_status(queue);
    EXPECT_LT(early, 1.0f);
    EXPECT_FLOAT_EQ(drain_statuses().back()->zoom_progress, 1.0f);
    EXPECT_FLOAT_EQ(camera.camera_main.field_of_view, 0.4f);
}

TEST_F(camera_controller, a_decayed_shake_leaves_its_last_rotation_until_the_next_one)
{
    camera.apply_camera_state(view);
    camera.shake_intensity = 0.5f;
    camera.shake_seed = 7;
    frame();
    // Amplitude comes from the intensity before this frame's decay, 0.5 ^ 1.25 or about 0.42,
    // while the intensity has already dropped by 1.5 / 60 to 0.475.
    EXPECT_NEAR(camera.shake_amplitude, std::pow(0.5f, 1.25f), 1e-6f);
    EXPECT_NEAR(camera.shake_intensity, 0.5f - 1.5f / 60.0f, 1e-6f);
    // 0.5 decays at 1.5 a second: gone within 20 ticks of 1/60 s.
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(camera.shake_intensity, 0.0f);
    EXPECT_EQ(camera.shake_amplitude, 0.0f);
    const mm_mat3 kept = camera.shake_rotation;
    mm_mat3 identity;
    math_mat3_identity(identity);
    bool turned = false;
    // Proves that the kept rotation is a real one; if it were the identity, the comparison after
    // the next frame could not tell keeping from resetting.
    for (int e = 0; e < 9; ++e)
        turned = turned || kept.m[e] != identity.m[e];
    EXPECT_TRUE(turned);
    frame();
    for (int e = 0; e < 9; ++e)
        EXPECT_EQ(camera.shake_rotation.m[e], kept.m[e]);
}

// A quarter of the way: the 1 rad turn gives 0.25 rad, x goes from 1 to 1 + 0.25 * 2 = 1.5 and z
// from 3 to 3 - 0.25 * 4 = 2.
TEST(camera_interpolate_transform, turns_along_the_short_arc_and_moves_in_a_line)
{
    mm_mat4_f64 a = math_mat4_f64_make_identity();
    mm_mat4_f64 b = math_mat4_f64_make_identity();
    mm_mat3 turn;
    math_mat3_rotation_y(turn, 1.0f);
    math_mat4_f64_set_rotation(b, turn);
    math_mat4_f64_translation(a) = {1.0, 2.0, 3.0};
    math_mat4_f64_translation(b) = {3.0, 2.0, -1.0};
    mm_mat4_f64 out;
    camera_interpolate_transform(a, b, 0.25f, out);
    // Forward of a yaw alone is (sin, 0, cos).
    EXPECT_NEAR(out.m[8], std::sin(0.25), 1e-6);
    EXPECT_NEAR(out.m[10], std::cos(0.25), 1e-6);
    EXPECT_NEAR(math_mat4_f64_translation(out).x, 1.5, 1e-12);
    EXPECT_NEAR(math_mat4_f64_translation(out).z, 2.0, 1e-12);
}

// Third person in a vehicle in the fixed-yaw mode keeps only the heading of the base, unless
// the base looks (nearly) straight down: then the whole base rotation is used that frame.
TEST_F(camera_controller, fixed_yaw_uses_the_whole_base_rotation_when_the_base_looks_straight_down)
{
    struct base_case
    {
        // The base's turn about +x; pi / 2 points its forward straight down.
        float pitch;
        bool whole_rotation;
    };
    // The horizontal part of the base's forward is the cosine of the pitch: about 0 and 0.0005 in
    // the first two rows, 0.01 in the last. The switch to heading only therefore has to lie
    // between 0.0005 and 0.01.
    const base_case cases[] = {{1.5707963f, true}, {1.5707963f - 0.0005f, true}, {1.5607963f, false}};
    for (const base_case& c : cases)
    {
        SCOPED_TRACE(c.pitch);
        // A new controller for each row keeps angles and distance from an earlier base out of the
        // result.
        c_camera_controller controller;
        mm_mat3 turn;
        math_mat3_rotation_x(turn, c.pitch);
        // Both ends of the tick get the same turn, so interpolation cannot blend in another
        // rotation.
        math_mat4_f64_set_rotation(view.transform_current, turn);
        math_mat4_f64_set_rotation(view.transform_previous, turn);
        view.third_person = true;
        view.in_vehicle = true;
        controller.third_person_mode = third_person_camera_fixed_yaw;
        controller.apply_camera_state(view);
        controller.update(1.0f / 60.0f, false);
        controller.build_cameras(1.0f, platform, true);
        const mm_mat4_f64& main = controller.camera_main.transform;
        const mm_vec3_f64 base_forward = {view.transform_current.m[8], view.transform_current.m[9],
                                          view.transform_current.m[10]};
        if (c.whole_rotation)
        {
            EXPECT_NEAR(main.m[8], base_forward.x, 1e-5);
            EXPECT_NEAR(main.m[9], base_forward.y, 1e-5);
            EXPECT_NEAR(main.m[10], base_forward.z, 1e-5);
        }
        else
        {
            EXPECT_NEAR(main.m[9], 0.0, 1e-6) << "only the heading: the view stays level";
        }
        // The previous and next cameras follow the same rule.
        EXPECT_NEAR(controller.camera_next.transform.m[9], main.m[9], 1e-6);
    }
}

// After holding zoom, releasing it reports the progress falling back to 0 as the field of
// view returns to the first-person one.
TEST_F(camera_controller, releasing_zoom_lets_the_progress_fall_as_the_field_of_view_returns)
{
    camera.apply_camera_state(view);
    camera.zoom = true;
    for (int i = 0; i < 60; ++i)
        frame();
    // A status is posted before each drain because back() needs at least one event in the result.
    camera.post_status(queue);
    ASSERT_FLOAT_EQ(drain_statuses().back()->zoom_progress, 1.0f);

    camera.zoom = false;
    float previous_progress = 1.0f;
    float previous_fov = camera.camera_main.field_of_view;
    for (int i = 0; i < 60; ++i)
    {
        frame();
        camera.post_status(queue);
        const float progress = drain_statuses().back()->zoom_progress;
        // Equal neighbours are allowed, as both values stand still once the return is complete;
        // only a step back toward the zoom fails.
        EXPECT_LE(progress, previous_progress) << i;
        EXPECT_GE(camera.camera_main.field_of_view, previous_fov) << i;
        // Once the field of view has left the zoom's, the progress has left 1.
        if (camera.camera_main.field_of_view > 0.4f + 1e-4f)
        {
            EXPECT_LT(progress, 1.0f) << i;
        }
        previous_progress = progress;
        previous_fov = camera.camera_main.field_of_view;
    }
    // Both ends must be reached within 60 frames, not merely approached: progress at 0 and the
    // field of view at the controller's first-person value.
    EXPECT_FLOAT_EQ(previous_progress, 0.0f);
    EXPECT_FLOAT_EQ(camera.camera_main.field_of_view, camera.fov_first_person);
}
