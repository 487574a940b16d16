#pragma once

// The view in the world as the player turns it: where the camera looks, whether the game holds
// the pointer, and how far a pixel of the pointer's relative motion turns the view.
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

class c_application_state_game;
class mm_platform;

namespace session_peer
{

// The pointer motion of each probe that measures a look's turn.
constexpr int32_t look_probe_pixels = 40;

// The camera's place and its forward axis (its third column), as the interaction aims along
// them, with the axis's heading (about the vertical, 0 along +z, +x at a quarter turn) and
// elevation in radians.
struct view_look
{
    mm_vec3_f64 eye{};
    mm_vec3 forward{};
    double heading = 0.0;
    double elevation = 0.0;
};

// The game's view now; the world is read under the logic lock while its thread runs.
view_look look_of(c_application_state_game& game);

// The angle wrapped into -pi..pi.
double wrapped_angle(double a);

// The game holds the pointer, so that relative motion turns the view.
bool pointer_captured(const mm_platform& platform);

// How far a pixel of relative motion turns the view across and up: two probes of
// `look_probe_pixels`, each judged at the next look (once a tick has shown the view the motion).
struct look_calibration
{
    uint32_t stage = 0;
    double heading = 0.0;
    double elevation = 0.0;
    double heading_per_pixel = 0.0;
    double elevation_per_pixel = 0.0;

    bool done() const { return stage == 3; }
    // One look of the measure: notes the view and makes the next probe's motion; fails the
    // script when the motion turned nothing.
    void look(const view_look& view);
};

} // namespace session_peer
