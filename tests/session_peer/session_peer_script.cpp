/*
 * Moves a scripted player through a running game frame by frame, keeping its state in one shared
 * `script`. Steps queue UI codes, and repeated calls hand these to the menu or the game one at a
 * time, waiting while the wanted state is not running. The tick count starts with
 * enter_simulation, and played_enough measures against that start. Checks that do not hold go to
 * `fail`, which records the text and returns, so the caller carries on.
 */
#include "session_peer/session_peer_script.h"

#include "game/app/game/c_application_state_game.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/states/c_game_state_character_editor.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace session_peer
{
namespace
{

// The logic thread's rate, with room for a late first tick.
constexpr double max_ticks_per_second = 63.0;

} // namespace

journey_script script;

void fail(const std::string& why)
{
    if (script.failure.empty())
    {
        script.failure = why;
        // At once too: a game that then fails on its way out may never print it.
        std::fprintf(stderr, "session_peer: failed: %s\n", why.c_str());
    }
}

bool response_overdue(uint32_t limit)
{
    // Exactly `limit` frames is still in time: acted at 100 with a limit of 60, frame 160 passes
    // and 161 is overdue.
    return script.drawn - script.acted_drawn > limit;
}

bool push_codes(c_application& application)
{
    if (script.codes.empty())
        return true;
    mm_ui* ui = nullptr;
    if (script.codes_for == 1)
        if (c_application_state_menu* menu = running_menu(application))
            ui = &menu->ui;
    if (script.codes_for == 2)
        if (c_application_state_game* game = running_game(application))
            ui = &game->ui;
    // The codes stay queued while their state is not running, so a later call can still deliver
    // them.
    if (ui == nullptr)
        return false;
    ui->commands.push_back(script.codes.front());
    script.codes.erase(script.codes.begin());
    // True already on the call that pushes the last code: three codes give false, false, true.
    return script.codes.empty();
}

void queue_codes(uint32_t kind, std::vector<uint32_t> codes)
{
    script.codes_for = kind;
    script.codes = std::move(codes);
}

void leave_wardrobe(c_application& application, const frame_view& view)
{
    c_application_state_game* game = running_game(application);
    if (game == nullptr || view.game_state != game_state_index_character_editor)
        return;
    auto* wardrobe = static_cast<c_game_state_character_editor*>(game->character_editor);
    // Frames may be drawn between two logic ticks; the empty check keeps a second "complete" from
    // piling up behind one not yet drained.
    if (wardrobe != nullptr && wardrobe->character != nullptr && wardrobe->ui.commands.empty())
        wardrobe->ui.commands.push_back(c_game_state_character_editor::command_complete);
}

void check_at_spawn(const frame_view& view, double limit)
{
    if (!view.has_character)
    {
        fail("no local character in the simulation");
        return;
    }
    const double distance = math_vec3_f64_distance(view.character, view.spawn);
    // Negated so that a distance that is not a number fails too.
    if (!(distance <= limit))
        fail("the character stands " + std::to_string(distance) + " m from the spawn marker");
}

bool played_enough(const frame_view& view)
{
    // A first tick of 500 is played out at 620.
    if (view.network_tick < script.first_tick + ticks_played)
        return false;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - script.first_tick_time).count();
    // 120 ticks in 1.5 s exceed 63 * 1.5 + 2 = 96.5 and fail; in 2 s the bound is 128 and they
    // pass. Either way the result is true, so the journey moves on with the failure recorded.
    const double ticks = double(view.network_tick - script.first_tick);
    // A client's tick follows the host's and catches up after a slow frame: only a game that
    // runs its own logic is held to the rate.
    if (script.role != role_client && ticks > max_ticks_per_second * seconds + 2.0)
        fail("the logic ran " + std::to_string(ticks) + " ticks in " + std::to_string(seconds) + " s");
    return true;
}

void enter_simulation(const frame_view& view)
{
    script.first_tick = view.network_tick;
    script.first_tick_time = std::chrono::steady_clock::now();
}

void back_to_menu_then_quit(c_application& application, uint32_t last_step)
{
    // Runs before the step check, because in `last_step` this push is what delivers the quit code.
    push_codes(application);
    if (script.step == last_step || !menu_shown(application))
        return;
    // Replaces any leaving codes still queued; the step set next keeps this from being queued
    // again.
    queue_codes(1, {9});
    script.step = last_step;
}

void hold_weather_for_pictures()
{
    game_settings::game_mode& mode = game_settings_get().game_mode_settings;
    mode.override_weather = true;
    mode.override_time = true;
}

bool journey_file_exists(const char* user_path)
{
    const char* user = std::getenv("TIDEHOLLOW_USER_DIR");
    // An unset variable counts as no file.
    return user != nullptr && std::filesystem::exists(std::filesystem::path(user) / user_path);
}

std::string position_text(const mm_vec3_f64& p)
{
    return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z);
}

} // namespace session_peer
