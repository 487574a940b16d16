// The "walk" role: a newcomer's first steps. New Game on the title screen and the wardrobe's
// Complete, as the editor clicks start; then in the world W pressed three times with the X
// display's own keyboard: as the game began, after the view is turned a quarter turn by the
// pointer's relative motion, and after a half turn more. Each press must move the character
// the way the view looked across the ground (within 10 degrees), a long press farther than a
// short one, and none faster than the walk's pace; "walk.txt" records each press.
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "game/app/c_application.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/ui/menu/c_ui_main_menu_default_view.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_clicks.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_look.h"
#include "session_peer/session_peer_script.h"
#include "session_peer/session_peer_ticks.h"
#include "session_peer/session_peer_vehicle_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace session_peer
{
namespace
{

constexpr double walk_pi = 3.14159265358979;

enum e_walk_step : uint32_t
{
    walk_title,
    walk_loading,
    walk_settling,
    walk_calibrating,
    walk_turning,
    walk_standing,
    walk_pressing,
    walk_coasting,
    walk_to_menu,
    walk_quitting,
};

// One press of W: the turn of the view before it (radians, as the heading grows from +z to
// +x), and the network ticks the world is to see the key held.
struct walk_press
{
    const char* name;
    double turn;
    uint32_t ticks;
};

// From the spawn a short press ahead, then a quarter turn and a half turn more walk along the
// start yard's open floor and back.
const walk_press walk_presses[] = {
    {"as the game began", 0.0, 15},
    {"after a quarter turn", -0.5 * walk_pi, 45},
    {"after a half turn", walk_pi, 45},
};
constexpr uint32_t walk_press_count = sizeof(walk_presses) / sizeof(walk_presses[0]);

// How far the walk may leave the view's heading, and how close a turn must come to its aim
// before W goes down.
constexpr double walk_direction_tolerance = 10.0 * walk_pi / 180.0;
constexpr double walk_turn_tolerance = 1.5 * walk_pi / 180.0;
// The character stands once it stayed this close to a place for as many network ticks.
constexpr double walk_still_distance = 0.005;
constexpr uint32_t walk_stand_ticks = 10;
// The walk's pace: the foot sphere (0.19 m) spun at 26 rad/s rolls 4.94 m a second, 0.0823 m a
// tick; what a press may add once W is up, slowing down; and how much farther the long
// presses must go than the short one (three times as long).
constexpr double walk_pace_limit = 0.086;
constexpr double walk_coast_limit = 0.6;
constexpr double walk_longer_factor = 2.0;
// Frames between two looks while the view turns, and the frames a press may wait for the
// world to see its key.
constexpr uint32_t walk_look_frames = 4;
constexpr uint32_t walk_key_frames = 600;

struct walk_state
{
    look_calibration calibration;
    uint32_t press = 0;
    // The turn's aim, and the heading at the last look.
    double aim = 0.0;
    double last_heading = 0.0;
    uint32_t look_tick = 0;
    // The character's place at the last network tick seen, and since which tick it stands.
    uint32_t seen_tick = 0;
    mm_vec3_f64 seen{};
    uint32_t standing_since = 0;
    // The press under way: where it started, the view's heading then, and the ticks with W
    // held the world had counted before it.
    mm_vec3_f64 start{};
    double heading = 0.0;
    uint32_t forward_before = 0;
    // Each press's distance and the ticks the world saw W held.
    double distance[walk_press_count] = {};
    uint32_t held[walk_press_count] = {};
};
walk_state walk;

// Follows the character's place at each new network tick (a frame may pass without one).
void walk_follow(const frame_view& view)
{
    if (view.network_tick == walk.seen_tick)
        return;
    const double step = std::hypot(view.character.x - walk.seen.x, view.character.z - walk.seen.z);
    if (step > walk_still_distance || walk.seen_tick == 0)
        walk.standing_since = view.network_tick;
    walk.seen_tick = view.network_tick;
    walk.seen = view.character;
}

bool walk_standing_still(const frame_view& view)
{
    return view.network_tick - walk.standing_since >= walk_stand_ticks;
}

// Judges the press that just ended and writes its line.
void walk_judge(const frame_view& view, std::FILE* note)
{
    const walk_press& press = walk_presses[walk.press];
    const double dx = view.character.x - walk.start.x;
    const double dz = view.character.z - walk.start.z;
    const double distance = std::hypot(dx, dz);
    const uint32_t held = ticks.forward_ticks.load() - walk.forward_before;
    const double off = distance > 0.0 ? wrapped_angle(std::atan2(dx, dz) - walk.heading) : walk_pi;
    walk.distance[walk.press] = distance;
    walk.held[walk.press] = held;
    if (note != nullptr)
        std::fprintf(note, "press %u heading %.4f moved %.4f %.4f distance %.4f off %.4f held %u\n", walk.press,
                     walk.heading, dx, dz, distance, off, held);
    std::fprintf(stderr, "session_peer: W %s (%u ticks held) moved %.3f m, %.1f degrees off the view\n", press.name,
                 held, distance, off * 180.0 / walk_pi);
    if (held < press.ticks)
        return fail("the world saw W " + std::string(press.name) + " held " + std::to_string(held) + " ticks, not " +
                    std::to_string(press.ticks));
    if (!(std::abs(off) <= walk_direction_tolerance))
        return fail("W " + std::string(press.name) + " moved the character " + std::to_string(off * 180.0 / walk_pi) +
                    " degrees off the way the view looks (" + std::to_string(distance) + " m)");
    if (!(distance <= walk_pace_limit * held + walk_coast_limit))
        return fail("W " + std::string(press.name) + " held " + std::to_string(held) + " ticks moved the character " +
                    std::to_string(distance) + " m, faster than a walk");
}

void step_walk(mm_platform& platform, c_application& application, const frame_view& view)
{
    check_gl_errors();
    c_application_state_menu* menu = running_menu(application);
    c_application_state_game* game = running_game(application);
    const uint32_t since = script.frame - script.acted_frame;
    if (script.step >= walk_turning && script.step <= walk_coasting)
        walk_follow(view);
    switch (script.step)
    {
    case walk_title:
        if (!menu_shown(application))
            return;
        if (script.acted_frame == 0)
        {
            script.acted_frame = script.frame;
            script.acted_drawn = script.drawn;
            return;
        }
        if (since > title_settle_frames)
            clicks_click(platform, menu->ui, menu->interface->default_view->new_game_button, walk_loading);
        return;
    case walk_loading:
        click_wardrobe_complete(platform, application, view);
        if (!in_simulation(view) || game == nullptr || !view.has_character || !faded_in(application))
            return;
        if (!pause_button_enabled(*game, pause_save_button))
            return;
        script.window.focus();
        clicks_next_step(walk_settling);
        return;
    case walk_settling:
        // The game holds the pointer once its window has the focus.
        if (!pointer_captured(platform))
        {
            if (since > 2 * click_response_frames)
                fail("the world does not hold the pointer");
            return;
        }
        clicks_next_step(walk_calibrating);
        return;
    case walk_calibrating:
    {
        // A look every few frames, once a tick has given the view the last motion.
        if (since % walk_look_frames != 0 || view.network_tick - walk.look_tick < 2)
            return;
        walk.look_tick = view.network_tick;
        const view_look look = look_of(*game);
        walk.calibration.look(look);
        if (!walk.calibration.done())
            return;
        walk.aim = look.heading;
        walk.last_heading = look.heading;
        clicks_next_step(walk_turning);
        return;
    }
    case walk_turning:
    {
        if (since % walk_look_frames != 0 || view.network_tick - walk.look_tick < 2)
            return;
        walk.look_tick = view.network_tick;
        const view_look look = look_of(*game);
        const double left = wrapped_angle(walk.aim - look.heading);
        const bool settled = std::abs(wrapped_angle(look.heading - walk.last_heading)) < 0.1 * walk_turn_tolerance;
        walk.last_heading = look.heading;
        if (std::abs(left) < walk_turn_tolerance && settled)
        {
            std::fprintf(stderr, "session_peer: the view heads %.4f, W %s\n", look.heading,
                         walk_presses[walk.press].name);
            return clicks_next_step(walk_standing);
        }
        if (since > click_response_frames)
            return fail("the view did not turn to " + std::to_string(walk.aim) + " (it heads " +
                        std::to_string(look.heading) + ")");
        const int32_t dx =
            int32_t(std::clamp(std::round(left / walk.calibration.heading_per_pixel), -600.0, 600.0));
        if (dx != 0 && !script.window.move_by(dx, 0))
            return fail("no pointer motion to turn the view");
        return;
    }
    case walk_standing:
        if (!walk_standing_still(view))
        {
            if (since > click_response_frames)
                fail("the character does not stand still before W " + std::string(walk_presses[walk.press].name));
            return;
        }
        walk.start = view.character;
        walk.heading = look_of(*game).heading;
        walk.forward_before = ticks.forward_ticks.load();
        script.window.key_down("w");
        clicks_next_step(walk_pressing);
        return;
    case walk_pressing:
        if (ticks.forward_ticks.load() - walk.forward_before < walk_presses[walk.press].ticks)
        {
            if (since > walk_key_frames)
                fail("the world never saw W held " + std::string(walk_presses[walk.press].name));
            return;
        }
        script.window.key_up("w");
        clicks_next_step(walk_coasting);
        return;
    case walk_coasting:
    {
        if (!walk_standing_still(view) || since < 2 * walk_look_frames)
        {
            if (since > click_response_frames)
                fail("the character does not stop after W " + std::string(walk_presses[walk.press].name));
            return;
        }
        std::FILE* note = std::fopen("walk.txt", walk.press == 0 ? "w" : "a");
        walk_judge(view, note);
        if (note != nullptr)
            std::fclose(note);
        if (!script.failure.empty())
            return;
        if (++walk.press < walk_press_count)
        {
            walk.aim = wrapped_angle(walk.heading + walk_presses[walk.press].turn);
            return clicks_next_step(walk_turning);
        }
        // The long presses against the short one.
        for (uint32_t i = 1; i < walk_press_count; ++i)
            if (!(walk.distance[i] >= walk_longer_factor * walk.distance[0]))
                return fail("W " + std::string(walk_presses[i].name) + " held " + std::to_string(walk.held[i]) +
                            " ticks moved " + std::to_string(walk.distance[i]) + " m, the first press of " +
                            std::to_string(walk.held[0]) + " ticks " + std::to_string(walk.distance[0]) + " m");
        queue_codes(2, {1, 12, 11, 11});
        script.step = walk_to_menu;
        return;
    }
    default:
        back_to_menu_then_quit(application, walk_quitting);
        return;
    }
}

} // namespace

const journey walk_journey = {
    .name = "walk",
    .role = role_walk,
    .first_step = walk_title,
    .pointer = true,
    .limit = time_limit,
    .step = step_walk,
    .quit_step = walk_quitting,
};

} // namespace session_peer
