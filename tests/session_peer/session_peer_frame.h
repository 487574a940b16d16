#pragma once

// What one frame shows of the running game, and the report line written of it; the frame's
// own checks (the state it shows, its GL errors) and its picture.
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>
#include <string>
#include <vector>

class c_application;
class c_application_state_game;
class c_application_state_menu;
class c_scene;
class c_ui_element_chat_box;
class mm_platform;

namespace session_peer
{

// The host's chat line: a frame notes whether the chat holds it.
constexpr const char* chat_line = "Ahoy from the host";

// One vehicle's main body, as the world holds it now.
struct vehicle_view
{
    uint32_t id = 0;
    mm_vec3_f64 position{0.0, 0.0, 0.0};
    // On a client, whether the host's first motion state for it arrived; always on the host.
    bool moved = false;
    // On a client, the tick that came with the main body's last motion state (when the copy
    // is to reach it); 0 on the host.
    uint32_t stamp = 0;
    // Set for a vehicle the world stands on its tile (a station's depot), which no spawn made.
    bool is_static = false;
};

// What one frame shows of the running state.
struct frame_view
{
    // 0 while a state switch runs, else the state's kind (1 the menu, 2 a game).
    uint32_t kind = 0;
    int32_t game_state = -1;
    uint32_t network_tick = 0;
    int32_t time_of_day = 0;
    int32_t ticks_per_game_minute = 0;
    bool has_character = false;
    mm_vec3_f64 character{0.0, 0.0, 0.0};
    mm_vec3_f64 spawn{0.0, 0.0, 0.0};
    uint32_t joined_peers = 0;
    // The physics steps this game's own session tick has joined lately (at most 120).
    uint32_t joined_steps = 0;
    std::string join_status;
    // The menu's view (c_ui_main_menu_interface), or -1.
    int32_t menu_view = -1;
    // The password view's message.
    std::string password_message;
    std::vector<vehicle_view> vehicles;
    // The lines of the game's chat box, whether one holds the host's line, and the last one
    // ("sender: text").
    uint32_t chat_lines = 0;
    bool heard_host = false;
    std::string last_chat;
    // The island the running game's settings start on.
    std::string base_island;
    // The vehicle editor while it is the running state: its view, mode, components and
    // logic links; -1 otherwise.
    int32_t editor_view = -1;
    int32_t editor_mode = -1;
    int32_t editor_components = -1;
    int32_t editor_links = -1;
};

// The running game, or menu, once the application runs (phase 4); null otherwise.
c_application_state_game* running_game(c_application& application);

c_application_state_menu* running_menu(c_application& application);

// The session's chat box, on the pause menu's main panel; null without one.
c_ui_element_chat_box* chat_box_of(c_application_state_game& game);

// Every spawned vehicle's main body (the heaviest, which the motion states lead with), from the
// transforms the physics step's join copied out. The world's owner holds it.
std::vector<vehicle_view> vehicles_of(const c_scene& world);

// What the frame shows; a game's world is read under the logic lock while its thread runs.
frame_view look(c_application& application);

// The frame's line in "report.txt".
void write_report(const frame_view& view);

// The frame shows a game in its simulation state.
bool in_simulation(const frame_view& view);

// The menu has faded in and shows its title screen, its buttons faded in too.
bool menu_shown(c_application& application);

// Whether the session logic's fade from black is over.
bool faded_in(c_application& application);

// The window's last shown frame as a PNG in the working folder, rows top first. Read from the
// default framebuffer's back buffer, which keeps the frame after the swap on the software
// renderer the tests run on (its front buffer reads black).
void save_window_picture(const mm_platform& platform, const char* file);

// Any GL error the frame left fails the run.
void check_gl_errors();

} // namespace session_peer
