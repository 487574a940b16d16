// The "benchmark" role: the benchmark's world held at a fixed moment and pictured.
#include "engine/platform/e_key_code.h"
#include "game/app/c_application.h"
#include "game/app/game/c_application_state_game.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/world/scene/c_scene.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_script.h"
#include "session_peer/session_peer_ticks.h"

#include <GLFW/glfw3.h>

#include <cstdio>

namespace session_peer
{
namespace
{

// Frames the role waits before it looks: the world past the fade from black.
constexpr uint32_t benchmark_picture_frames = 120;

// The waves follow the ocean's tick count and the light the hour, both of which run on while
// the frames come as slowly as the machine's load lets them: for a picture that does not depend
// on the load, the world (past its fade) is set to a fixed ocean time and hour, ticked once
// with them and then held. The frames go on; the cinematic camera turns once per frame.
constexpr uint32_t picture_ocean_time = 100000;
constexpr int32_t picture_hour = 11;

// Beside the benchmark's picture, "picture.txt": the frame, the network tick and the camera's
// look and orbit angles it was taken at, for comparing runs.
void note_picture_view(c_application& application, const frame_view& view)
{
    c_application_state_game* game = running_game(application);
    std::FILE* note = std::fopen("picture.txt", "w");
    if (note == nullptr)
        return;
    if (game != nullptr && game->simulation != nullptr)
        std::fprintf(note, "frame %u counted %u tick %u ocean %u yaw %.4f orbit %.4f\n", script.frame,
                     script.frame - script.counted_from, view.network_tick,
                     game->scene ? game->scene->ocean.ocean_time : 0u, game->simulation->camera_controller.yaw,
                     game->simulation->camera_controller.orbit_angle);
    std::fclose(note);
}

// "-benchmark": the benchmark's world past its fade, held at a fixed moment and pictured;
// Escape leaves the benchmark for the menu, then quit.
void step_benchmark(mm_platform& platform, c_application& application, const frame_view& view)
{
    check_gl_errors();
    switch (script.step)
    {
    case 0:
        if (!in_simulation(view))
            return;
        script.counted_from = script.frame;
        ticks.hold_wanted = true;
        script.step = 1;
        return;
    case 1:
        if (!in_simulation(view))
            fail("the benchmark left the simulation before its picture");
        if (script.frame < script.counted_from + benchmark_picture_frames || !faded_in(application) ||
            ticks.hold_step.load() != 2)
            return;
        save_window_picture(platform, "benchmark.png");
        note_picture_view(application, view);
        if (c_application_state_game* game = running_game(application))
            game->on_key(platform, application.data, key_escape, GLFW_PRESS);
        script.step = 2;
        return;
    default:
        // Steps 2 and 3.
        back_to_menu_then_quit(application, 3);
        return;
    }
}

} // namespace

// On the logic thread, under its lock.
void hold_world_for_picture(c_application_state_game& game)
{
    if (script.role != role_benchmark || !ticks.hold_wanted.load() || game.simulation == nullptr)
        return;
    c_game_state_logic& logic = game.simulation->logic;
    c_scene& world = *game.scene;
    if (ticks.hold_step.load() == 0 && logic.fade_active == 0)
    {
        world.ocean.ocean_time = picture_ocean_time - 1;
        world.clock.time_of_day = picture_hour * world.clock.day_ticks_per_hour();
        world.clock.previous_time_of_day = world.clock.time_of_day;
        ticks.hold_step = 1;
    }
    else if (ticks.hold_step.load() == 1)
    {
        logic.simulation_paused = 1;
        ticks.hold_step = 2;
    }
}

const journey benchmark_journey = {
    .name = "benchmark",
    .role = role_benchmark,
    .first_step = 0,
    .pointer = false,
    .limit = time_limit,
    .step = step_benchmark,
    .quit_step = 3,
};

} // namespace session_peer
