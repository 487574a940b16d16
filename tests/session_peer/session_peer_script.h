#pragma once

// The journeys' script: the role the driver plays, the state its steps keep, and the steps
// every journey shares (a failure, the UI codes a player's clicks would queue, the wardrobe,
// the ticks played, the way back to the menu and out).
#include "session_peer/session_peer_frame.h"
#include "session_peer/x_window.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class c_application;

namespace session_peer
{

// Network ticks the game runs in the simulation before the player leaves.
constexpr uint32_t ticks_played = 120;
// The test boat ("data/vehicles/journey_boat.xml" of the user folder): the host spawns it,
// the mission editor places it.
constexpr const char* boat_name = "journey_boat";

enum e_role
{
    role_single,
    role_host,
    role_client,
    role_menu_picture,
    role_benchmark,
    // The settings journey's two runs: before and after the restart.
    role_settings,
    role_settings_restarted,
    role_menu_clicks,
    role_browser,
    role_sessions,
    role_workbench,
    role_editor_clicks,
    // The editor clicks' route into the microcontroller mode.
    role_microcontroller_clicks,
    // The component editor, then the editor clicks' route to the chooser.
    role_component_clicks,
    // The tile editor, then its test game.
    role_tile_clicks,
    // The mission editor from the pause menu, then a new game with the saved addon.
    role_mission_clicks,
    // A car built in the editor with clicks, and the preset Field Buggy: spawned and driven.
    role_drive_built,
    role_drive_preset,
    // A newcomer's first steps: W after turns of the view.
    role_walk,
    // The first mission from a new Career game, and a boat launched from the boat workbench.
    role_rescue,
    role_launch_boat,
    // A car clicked together as a newcomer does, no piece turned: spawned and driven.
    role_drive_joined,
};

// What the script keeps from frame to frame.
struct journey_script
{
    e_role role = role_single;
    uint32_t step = 0;
    // The script's clock, which every wait counts: one a drawn frame, but while the menu runs
    // one a fixed step of its own (60 a second, at least one a drawn frame). The idle menu
    // leaves frames undrawn and moves its views with its steps, so a wait at the menu counts
    // the time that passed for it, as a wait in a game counts the frames it drew.
    uint32_t frame = 0;
    // What the clock moved by at this frame, and the application's running steps it last saw.
    uint32_t advance = 1;
    uint32_t running_steps = 0;
    // The frames drawn: the bounds on a response count these, which at the menu come no faster
    // than its steps, so that no bound is shorter there than the frames it was sized in.
    uint32_t drawn = 0;
    std::chrono::steady_clock::time_point deadline;
    std::FILE* report = nullptr;
    std::string failure;
    bool finished = false;
    // Codes still to push, one a frame, into the state named by `codes_for`.
    std::vector<uint32_t> codes;
    uint32_t codes_for = 0;
    // The simulation's first tick seen, and when.
    uint32_t first_tick = 0;
    std::chrono::steady_clock::time_point first_tick_time;
    // The single player's second round resumes the autosave.
    uint32_t round = 0;
    bool seen_connecting = false;
    bool seen_joining = false;
    // The frame a picture role started counting from.
    uint32_t counted_from = 0;
    // The settings journey: the clock's frames spent in the current step and when it began.
    uint32_t step_frames = 0;
    std::chrono::steady_clock::time_point step_started;
    // The step's frame when the wheel last turned: its notches land in a later frame.
    uint32_t wheel_frame = 0;
    // The client's password ("--password="), and how far its join got with it: 1 a wrong
    // one sent, 2 the right one sent.
    std::string password;
    uint32_t password_step = 0;
    // The host: the network tick at which its player saw a player leave.
    uint32_t left_at_tick = 0;
    // The pointer roles' hands on the game's window (the menu's clicks and the settings).
    x_window window;
    // The menu clicks: the frame of its last click or key, and the step the pause menu's
    // way out returns to.
    uint32_t acted_frame = 0;
    uint32_t acted_drawn = 0;
    uint32_t after_leaving = 0;
    // The frame the game's picture was taken on.
    uint32_t picture_frame = 0;
    // take_picture took the step's picture (the clock may pass its frame at the menu).
    bool pictured = false;
    // The look test: the camera's yaw at the last frame and the turn summed since it began.
    float last_yaw = 0.0f;
    float turned = 0.0f;
    // The browser: the host it looks for ("--host="), and the refreshes of the tab it shows.
    uint64_t listed_host = 0;
    uint32_t refreshes = 0;
};

extern journey_script script;

// The script's first failure is kept (and printed at once); later ones are dropped.
void fail(const std::string& why);

// The step's bound on a response has passed: more than `limit` frames drawn since it began.
bool response_overdue(uint32_t limit);

// Pushes the next of the queued codes into the running state of their kind; true once all
// went.
bool push_codes(c_application& application);

// Codes for the state of the kind (1 the menu, 2 a game), pushed one a frame by push_codes.
void queue_codes(uint32_t kind, std::vector<uint32_t> codes);

// A new player chooses a look in the wardrobe before playing: "complete" keeps the one shown.
// The wardrobe's commands are drained by its update on the main thread's logic tick.
void leave_wardrobe(c_application& application, const frame_view& view);

// The local character stands within `limit` metres of the place load chose for it.
void check_at_spawn(const frame_view& view, double limit);

// The simulation has run `ticks_played` ticks since its first seen, at the logic thread's rate.
bool played_enough(const frame_view& view);

// The simulation's first frame: the ticks are counted from here.
void enter_simulation(const frame_view& view);

// The last two steps of a role that left its game: the codes queued to leave go on, one a
// frame, until the menu's title screen shows; then quit (code 9) is queued and `last_step`
// pushes it.
void back_to_menu_then_quit(c_application& application, uint32_t last_step);

// Under the logic lock. The editor's pictures show the world round the bench: its fog and
// light would follow the new game's drawn seed and the ticks the load let pass, so the weather
// is held clear and the clock still.
void hold_weather_for_pictures();

// A file of the user folder (TIDEHOLLOW_USER_DIR) exists.
bool journey_file_exists(const char* user_path);

// A point as "x y z", for a failure's message.
std::string position_text(const mm_vec3_f64& p);

} // namespace session_peer
