#include "game/session/c_camera_controller.h"

#include "engine/foundation/mm_clock.h"

// The field of view eases over 20 steps with the blend's curve constant of 1.7.
c_camera_controller::c_camera_controller()
    : fov_blend(0.0f, 20.0f, blend_mode_none, blend_curve_polynomial), last_time_ns(int64_t(get_time_ns()))
{
}
