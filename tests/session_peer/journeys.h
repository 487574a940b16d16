#pragma once

// Every journey the driver plays, one a file (journey_<role>.cpp) with its steps and its
// record; session_peer.cpp finds the role's record and runs its step after every frame.
#include "session_peer/session_peer_script.h"

#include <chrono>
#include <cstdint>

class c_application;
class c_application_state_game;
class mm_platform;

namespace session_peer
{

// The bound on a journey's run, for a game that hangs.
constexpr auto time_limit = std::chrono::seconds(1700);
// The menu clicks load the menu three times and two games, the sessions four times and three:
// on a busy machine they took all of the common limit.
constexpr auto menu_clicks_time_limit = std::chrono::seconds(2300);

// One journey as the driver runs it.
struct journey
{
    // The role's name on the command line.
    const char* name;
    e_role role;
    // The step the script starts at.
    uint32_t first_step;
    // Whether it plays with the X display's own pointer and keyboard (script.window).
    bool pointer;
    // The bound for a game that hangs.
    std::chrono::seconds limit;
    // Called after every frame with what it shows.
    void (*step)(mm_platform& platform, c_application& application, const frame_view& view);
    // The step at which quit (code 9) has been queued: once it is pushed, the script ran to its
    // end and the game leaves by itself.
    uint32_t quit_step;
};

extern const journey single_journey;
extern const journey host_journey;
extern const journey client_journey;
extern const journey menu_picture_journey;
extern const journey benchmark_journey;
extern const journey settings_journey;
extern const journey settings_restarted_journey;
extern const journey menu_clicks_journey;
extern const journey browser_journey;
extern const journey sessions_journey;
extern const journey workbench_journey;
extern const journey editor_clicks_journey;
extern const journey microcontroller_clicks_journey;
extern const journey component_clicks_journey;
extern const journey tile_clicks_journey;
extern const journey mission_clicks_journey;
extern const journey drive_built_journey;
extern const journey drive_preset_journey;
extern const journey walk_journey;
extern const journey rescue_journey;
extern const journey launch_boat_journey;
extern const journey drive_joined_journey;

// The benchmark's world held for its picture: called at the end of every session tick, on
// the logic thread under its lock.
void hold_world_for_picture(c_application_state_game& game);

} // namespace session_peer
