/*
 * Measures where the camera looks and how far pointer motion turns it. look_of copies the camera
 * under the logic lock and derives the angles; look_calibration compares such views before and
 * after known pointer motions to get radians per pixel.
 */
#include "session_peer/session_peer_look.h"

#include "engine/foundation/math/mm_mat3.h"
#include "engine/platform/mm_platform.h"
#include "game/app/game/c_application_state_game.h"
#include "game/session/states/c_game_state_simulation.h"
#include "session_peer/session_peer_script.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace session_peer
{

view_look look_of(c_application_state_game& game)
{
    view_look view;
    if (game.simulation == nullptr)
        return view;
    const bool locked = game.logic_thread_running;
    if (locked)
        game.thread.logic_lock.lock();
    view.eye = game.simulation->logic.camera_position;
    view.forward = math_mat3_column(game.simulation->logic.camera_rotation, 2);
    if (locked)
        game.thread.logic_lock.unlock();
    view.heading = std::atan2(double(view.forward.x), double(view.forward.z));
    // Rounding can leave y slightly beyond 1, where asin would give NaN.
    view.elevation = std::asin(std::clamp(double(view.forward.y), -1.0, 1.0));
    return view;
}

double wrapped_angle(double a)
{
    constexpr double turn = 6.283185307179586;
    // A turn from 3.1 to -3.1 differs by -6.2, which wraps to about 0.083, the short way round.
    return a - turn * std::round(a / turn);
}

bool pointer_captured(const mm_platform& platform)
{
    return platform.window != nullptr && glfwGetInputMode(platform.window, GLFW_CURSOR) == GLFW_CURSOR_DISABLED;
}

// Takes three calls: the first notes a baseline and moves across, the second measures the heading
// and moves up, the third measures the elevation and finishes. Later calls do nothing.
void look_calibration::look(const view_look& view)
{
    if (done())
        return;
    if (stage == 1)
        heading_per_pixel = wrapped_angle(view.heading - heading) / look_probe_pixels;
    // Window y grows downward, so the upward probe is negative: a rise of 0.08 over -40 pixels
    // gives -0.002.
    if (stage == 2)
        elevation_per_pixel = (view.elevation - elevation) / -look_probe_pixels;
    heading = view.heading;
    elevation = view.elevation;
    ++stage;
    if (done())
    {
        std::fprintf(stderr, "session_peer: a pixel turns the view %.5f across and %.5f up\n", heading_per_pixel,
                     elevation_per_pixel);
        if (std::abs(heading_per_pixel) < 1e-5 || std::abs(elevation_per_pixel) < 1e-5)
            fail("the pointer's motion does not turn the view");
        return;
    }
    script.window.move_by(stage == 1 ? look_probe_pixels : 0, stage == 2 ? -look_probe_pixels : 0);
}

} // namespace session_peer
