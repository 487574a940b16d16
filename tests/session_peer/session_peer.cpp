// The journeys' driver: the game itself (its start-up, window and frame loop) with a scripted
// player. "session_peer <role> [--password=<text>|--host=<id>] [game arguments...]": the role
// names the journey played, each in a file of its own (journey_<role>.cpp, listed in
// `journeys` below), on the steps they share: the script's state and common steps
// (session_peer_script.h), what a frame shows and its report (session_peer_frame.h), the X
// display's pointer and keyboard (session_peer_clicks.h, x_window.h), the session ticks'
// record (session_peer_ticks.h) and the vehicle editor at the start workbench
// (session_peer_vehicle_editor.h).
// The user folder, the online user (TIDEHOLLOW_STEAM_ID) and the meeting place of the
// loopback peers ($TMPDIR) come from the environment, as for the game. After every frame
// the script looks at the running state, pushes the UI command codes a player's clicks would
// queue, and writes one report line to "report.txt" in the working folder. The script waits
// on states only; the time limit is a bound for a game that hangs.
// Every session tick also writes a line to "ticks.txt" while vehicles exist: each vehicle's
// main-body position at that network tick, so that two peers' copies can be compared at equal
// ticks; a host also notes there each player drop its own player is told of.
// Exits 0 when the script ran to its end and the game quit through its own menu, 2 when a
// check of the script failed or the time ran out (the reason on stderr), and the game's own
// code when the game ended another way.
// A new journey is a role in e_role (session_peer_script.h), a file journey_<role>.cpp with
// its steps and its record (declared in journeys.h), that file in the driver's build
// (tests/CMakeLists.txt) and the record in `journeys` below.
#include "game/app/application_main.h"
#include "game/app/game/c_application_state_game.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_script.h"
#include "session_peer/session_peer_ticks.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace session_peer
{
namespace
{

// Every journey, in the order the usage names them.
const journey* const journeys[] = {
    &single_journey,
    &host_journey,
    &client_journey,
    &menu_picture_journey,
    &benchmark_journey,
    &settings_journey,
    &settings_restarted_journey,
    &menu_clicks_journey,
    &browser_journey,
    &sessions_journey,
    &workbench_journey,
    &editor_clicks_journey,
    &microcontroller_clicks_journey,
    &component_clicks_journey,
    &tile_clicks_journey,
    &mission_clicks_journey,
    &drive_built_journey,
    &drive_preset_journey,
    &walk_journey,
    &rescue_journey,
    &launch_boat_journey,
    &drive_joined_journey,
};

// The journey the command line named.
const journey* played = nullptr;

bool observe_frame(mm_platform& platform, c_application& application)
{
    const uint32_t steps = application.running_steps - script.running_steps;
    script.running_steps = application.running_steps;
    // The menu and the vehicle editor leave idle frames undrawn: their frames count the steps
    // that passed, so that a wait in frames lasts as long as it did while every step drew.
    const c_application_state_game* game = running_game(application);
    const bool paced = running_menu(application) != nullptr || (game != nullptr && game->editor_frames_paced());
    script.advance = paced ? std::max(steps, 1u) : 1u;
    script.frame += script.advance;
    ++script.drawn;
    const frame_view view = look(application);
    write_report(view);
    if (played->pointer)
        script.window.attach(platform);
    played->step(platform, application, view);
    if (std::chrono::steady_clock::now() > script.deadline)
        fail("the time ran out at step " + std::to_string(script.step));
    // Quit (code 9) was pushed: the game leaves by itself.
    script.finished = script.codes.empty() && script.step == played->quit_step;
    return script.failure.empty();
}

} // namespace
} // namespace session_peer

int main(int argc, char** argv)
{
    using namespace session_peer;
    if (argc < 2)
    {
        std::string roles;
        for (const journey* listed : journeys)
            roles += std::string(roles.empty() ? "" : "|") + listed->name;
        std::fprintf(stderr, "usage: session_peer %s [--password=<text>|--host=<id>] [game arguments...]\n",
                     roles.c_str());
        return 2;
    }
    const std::string role = argv[1];
    for (const journey* listed : journeys)
        if (role == listed->name)
            played = listed;
    if (played == nullptr)
    {
        std::fprintf(stderr, "session_peer: unknown role \"%s\"\n", role.c_str());
        return 2;
    }
    script.role = played->role;
    script.step = played->first_step;
    int first_game_argument = 2;
    constexpr const char* password_option = "--password=";
    constexpr const char* host_option = "--host=";
    if (argc > 2 && std::strncmp(argv[2], password_option, std::strlen(password_option)) == 0)
    {
        script.password = argv[2] + std::strlen(password_option);
        first_game_argument = 3;
    }
    else if (argc > 2 && std::strncmp(argv[2], host_option, std::strlen(host_option)) == 0)
    {
        script.listed_host = std::strtoull(argv[2] + std::strlen(host_option), nullptr, 10);
        first_game_argument = 3;
    }
    script.deadline = std::chrono::steady_clock::now() + played->limit;
    script.report = std::fopen("report.txt", "w");
    ticks.file = std::fopen("ticks.txt", "w");

    // The game sees its own name and the arguments after the driver's.
    std::vector<char*> game_argv{argv[0]};
    for (int i = first_game_argument; i < argc; ++i)
        game_argv.push_back(argv[i]);
    game_argv.push_back(nullptr);
    const int code = application_main(int(game_argv.size() - 1), game_argv.data(), observe_frame, observe_tick);

    if (script.report != nullptr)
        std::fclose(script.report);
    if (ticks.file != nullptr)
        std::fclose(ticks.file);
    if (!script.failure.empty())
    {
        std::fprintf(stderr, "session_peer %s: %s\n", role.c_str(), script.failure.c_str());
        return 2;
    }
    if (!script.finished)
    {
        std::fprintf(stderr, "session_peer %s: the game ended at step %u (code %d)\n", role.c_str(), script.step, code);
        return code != 0 ? code : 2;
    }
    return code;
}
