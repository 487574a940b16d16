// The journeys' driver: the game itself (its start-up, window and frame loop) with a scripted
// player. "session_peer <role> [game arguments...]", the role "single", "host", "client" or
// "menu_clicks" (which plays with the X display's real pointer and keyboard, see x_pointer.h).
// The user folder, the online user (TIDEHOLLOW_STEAM_ID) and the meeting place of the
// loopback peers ($TMPDIR) come from the environment, as for the game. After every frame
// the script looks at the running state, pushes the UI command codes a player's clicks would
// queue, and writes one report line to "report.txt" in the working folder. The script waits
// on states only; the time limit is a bound for a game that hangs.
// Exits 0 when the script ran to its end and the game quit through its own menu, 2 when a
// check of the script failed or the time ran out (the reason on stderr), and the game's own
// code when the game ended another way.
#include "engine/foundation/mm_network_session_flags.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/ui/widgets/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/c_ui_element_dropdown_list.h"
#include "engine/ui/widgets/c_ui_element_image.h"
#include "engine/ui/widgets/c_ui_element_named_dropdown_list.h"
#include "engine/ui/widgets/c_ui_element_point_button.h"
#include "engine/ui/widgets/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/c_ui_element_text.h"
#include "engine/ui/widgets/c_ui_element_text_icon_button.h"
#include "game/app/application_main.h"
#include "game/app/c_application_state_game.h"
#include "game/app/c_application_state_menu.h"
#include "game/session/c_game_state_character_editor.h"
#include "game/session/c_game_state_simulation.h"
#include "game/session/c_game_state_switch.h"
#include "game/session/c_ui_pause_menu_interface.h"
#include "game/session/c_ui_pause_menu_main_panel.h"
#include "game/ui/menu/c_ui_main_menu_community_links.h"
#include "game/ui/menu/c_ui_main_menu_default_view.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/ui/menu/c_ui_main_menu_new_game_view.h"
#include "game/ui/menu/c_ui_main_menu_views.h"
#include "game/ui/overlays/c_ui_character_creator.h"
#include "game/world/scene/c_scene.h"

#include "x_pointer.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace
{

const auto time_limit = std::chrono::seconds(1700);
// Network ticks the game runs in the simulation before the player leaves.
constexpr uint32_t ticks_played = 120;
// The logic thread's rate, with room for a late first tick.
constexpr double max_ticks_per_second = 63.0;

enum e_role
{
    role_single,
    role_host,
    role_client,
    role_menu_clicks,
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
    // The island the running game's settings start on.
    std::string base_island;
};

struct journey_script
{
    e_role role = role_single;
    uint32_t step = 0;
    uint32_t frame = 0;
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
    // The pointer role: its hands, the frame of its last click or key, and the step the
    // pause menu's way out returns to.
    x_pointer pointer;
    uint32_t acted_frame = 0;
    uint32_t after_leaving = 0;
    // The frame the game's picture was taken on.
    uint32_t picture_frame = 0;
};

journey_script script;

c_application_state_game* running_game(c_application& application)
{
    if (application.phase != 4)
        return nullptr;
    return dynamic_cast<c_application_state_game*>(application.current_state);
}

c_application_state_menu* running_menu(c_application& application)
{
    if (application.phase != 4)
        return nullptr;
    return dynamic_cast<c_application_state_menu*>(application.current_state);
}

frame_view look(c_application& application)
{
    frame_view view;
    if (c_application_state_menu* menu = running_menu(application))
    {
        view.kind = 1;
        if (menu->interface != nullptr && menu->interface->current_view == c_ui_main_menu_interface::view_joining &&
            menu->interface->joining_view != nullptr && menu->interface->joining_view->status != nullptr)
            view.join_status = menu->interface->joining_view->status->text.c_str();
    }
    else if (c_application_state_game* game = running_game(application))
    {
        view.kind = 2;
        // The logic thread owns the world and the session while it runs.
        const bool locked = game->logic_thread_running;
        if (locked)
            game->thread.logic_lock.lock();
        view.game_state = game->game_states.shared.current;
        view.network_tick = application.data.network.network_tick;
        view.time_of_day = game->scene->clock.time_of_day;
        view.ticks_per_game_minute = game->scene->clock.day_ticks_per_minute();
        view.joined_peers = uint32_t(application.data.network.joined_peers.size());
        view.spawn = game->spawn_position;
        view.base_island = game->shown_settings.game_mode_settings.base_island.c_str();
        if (game->simulation != nullptr)
            view.joined_steps = uint32_t(game->simulation->logic.physics_wait_history.size());
        if (const dynamic_object_data* record = game->scene->focus_object)
        {
            view.has_character = true;
            view.character = math_mat4_f64_translation(record->transform);
        }
        if (locked)
            game->thread.logic_lock.unlock();
    }
    return view;
}

void write_report(const frame_view& view)
{
    if (script.report == nullptr)
        return;
    std::fprintf(script.report,
                 "frame %u kind %u game_state %d tick %u time %d minute %d character %d %.3f %.3f %.3f "
                 "spawn %.3f %.3f %.3f joined %u steps %u status \"%s\" base \"%s\"\n",
                 script.frame, view.kind, view.game_state, view.network_tick, view.time_of_day,
                 view.ticks_per_game_minute, view.has_character ? 1 : 0, view.character.x, view.character.y,
                 view.character.z, view.spawn.x, view.spawn.y, view.spawn.z, view.joined_peers, view.joined_steps,
                 view.join_status.c_str(), view.base_island.c_str());
    std::fflush(script.report);
}

void fail(const std::string& why)
{
    if (script.failure.empty())
        script.failure = why;
}

// Pushes the next of the queued codes into the running state of their kind; true once all
// went.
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
    if (ui == nullptr)
        return false;
    ui->commands.push_back(script.codes.front());
    script.codes.erase(script.codes.begin());
    return script.codes.empty();
}

void queue_codes(uint32_t kind, std::vector<uint32_t> codes)
{
    script.codes_for = kind;
    script.codes = std::move(codes);
}

// A new player chooses a look in the wardrobe before playing: "complete" keeps the one shown.
// The wardrobe's commands are drained by its update on the main thread's logic tick.
void leave_wardrobe(c_application& application, const frame_view& view)
{
    c_application_state_game* game = running_game(application);
    if (game == nullptr || view.game_state != game_state_index_character_editor)
        return;
    auto* wardrobe = static_cast<c_game_state_character_editor*>(game->character_editor);
    if (wardrobe != nullptr && wardrobe->character != nullptr && wardrobe->ui.commands.empty())
        wardrobe->ui.commands.push_back(c_game_state_character_editor::command_complete);
}

bool in_simulation(const frame_view& view)
{
    return view.kind == 2 && view.game_state == game_state_index_simulation;
}

// The menu has faded in and shows its title screen.
bool menu_shown(c_application& application)
{
    c_application_state_menu* menu = running_menu(application);
    return menu != nullptr && menu->fade_phase == c_application_state_menu::fade_shown && menu->interface != nullptr &&
           menu->interface->current_view == c_ui_main_menu_interface::view_default;
}

// The local character stands within `limit` metres of the place load chose for it.
void check_at_spawn(const frame_view& view, double limit)
{
    if (!view.has_character)
    {
        fail("no local character in the simulation");
        return;
    }
    const double distance = math_vec3_f64_distance(view.character, view.spawn);
    if (!(distance <= limit))
        fail("the character stands " + std::to_string(distance) + " m from the spawn marker");
}

// The simulation has run `ticks_played` ticks since its first seen, at the logic thread's rate.
bool played_enough(const frame_view& view)
{
    if (view.network_tick < script.first_tick + ticks_played)
        return false;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - script.first_tick_time).count();
    const double ticks = double(view.network_tick - script.first_tick);
    // A client's tick follows the host's and catches up after a slow frame: only a game that
    // runs its own logic is held to the rate.
    if (script.role != role_client && ticks > max_ticks_per_second * seconds + 2.0)
        fail("the logic ran " + std::to_string(ticks) + " ticks in " + std::to_string(seconds) + " s");
    return true;
}

// The simulation's first frame: the ticks are counted from here.
void enter_simulation(const frame_view& view)
{
    script.first_tick = view.network_tick;
    script.first_tick_time = std::chrono::steady_clock::now();
}

bool autosave_written()
{
    const char* user = std::getenv("TIDEHOLLOW_USER_DIR");
    return user != nullptr && std::filesystem::exists(std::filesystem::path(user) / "saves/autosave/scene.xml");
}

// The last two steps of a role that left its game: the codes queued to leave go on, one a
// frame, until the menu's title screen shows; then quit (code 9) is queued and `last_step`
// pushes it.
void back_to_menu_then_quit(c_application& application, uint32_t last_step)
{
    push_codes(application);
    if (script.step == last_step || !menu_shown(application))
        return;
    queue_codes(1, {9});
    script.step = last_step;
}

// Single player: "-new_game" on the command line; pause, quit, leave without saving; the
// menu offers to continue, which resumes the autosave; then quit.
void step_single(c_application& application, const frame_view& view)
{
    switch (script.step)
    {
    case 0:
        push_codes(application);
        leave_wardrobe(application, view);
        if (!in_simulation(view))
            return;
        check_at_spawn(view, 1.0);
        enter_simulation(view);
        script.step = 1;
        return;
    case 1:
        if (!played_enough(view) || !autosave_written())
            return;
        queue_codes(2, {1, 12, 11, 11});
        script.step = 2;
        return;
    case 2:
        push_codes(application);
        if (!menu_shown(application))
            return;
        {
            c_ui_main_menu_default_view* title = running_menu(application)->interface->default_view;
            if (title == nullptr || title->continue_button == nullptr || title->continue_button->enabled == 0)
                fail("continue is not offered after the autosave");
        }
        if (script.round == 0)
        {
            script.round = 1;
            queue_codes(1, {3});
            script.step = 0;
            return;
        }
        queue_codes(1, {9});
        script.step = 3;
        return;
    default:
        push_codes(application);
        return;
    }
}

// Host: opens a session from the menu, plays until a client has joined and left, then quits.
void step_host(c_application& application, const frame_view& view)
{
    switch (script.step)
    {
    case 0:
        if (!menu_shown(application))
            return;
        queue_codes(1, {23, 2});
        script.step = 1;
        return;
    case 1:
        push_codes(application);
        leave_wardrobe(application, view);
        if (!in_simulation(view))
            return;
        check_at_spawn(view, 1.0);
        enter_simulation(view);
        if (!network_session_is_open())
            fail("the hosted session is not open");
        script.step = 2;
        return;
    case 2:
        if (view.joined_peers >= 2)
            script.step = 3;
        return;
    case 3:
        if (view.joined_peers != 1)
            return;
        queue_codes(2, {1, 12, 11, 11});
        script.step = 4;
        return;
    default:
        // Steps 4 and 5.
        back_to_menu_then_quit(application, 5);
        return;
    }
}

// Client: "+connect <host>" on the command line; the joining view's status lines, the game
// as a client, then leave through the pause menu (a client is never asked to save) and quit.
void step_client(c_application& application, const frame_view& view)
{
    switch (script.step)
    {
    case 0:
        if (view.join_status == "Connecting to server...")
            script.seen_connecting = true;
        if (view.join_status == "Joining game...")
        {
            if (!script.seen_connecting)
                fail("\"Joining game...\" came before \"Connecting to server...\"");
            script.seen_joining = true;
        }
        if (view.join_status.rfind("Error", 0) == 0)
            fail("the join failed: " + view.join_status);
        leave_wardrobe(application, view);
        if (!in_simulation(view))
            return;
        if (!script.seen_connecting || !script.seen_joining)
            fail("the joining view did not show its two status lines");
        if (network_is_server())
            fail("the joined game runs as a host");
        // The host places a client's player; the test compares it with the host's spawn.
        enter_simulation(view);
        script.step = 1;
        return;
    case 1:
        if (!played_enough(view))
            return;
        queue_codes(2, {1, 12, 11});
        script.step = 2;
        return;
    default:
        // Steps 2 and 3.
        back_to_menu_then_quit(application, 3);
        return;
    }
}

// Frames a click on a menu or the pause menu may take to show its effect.
constexpr uint32_t click_response_frames = 600;
// Frames the menu's panels take to fade in fully (a fifth of the way a frame) before their
// picture is taken.
constexpr uint32_t title_settle_frames = 30;

// The steps of the pointer role, in order; the pause menu's way out (leave_*) returns to
// `after_leaving`.
enum e_menu_clicks_step : uint32_t
{
    clicks_title,
    clicks_career_loading,
    clicks_career_playing,
    clicks_title_again,
    clicks_new_game_view,
    clicks_mode_list_open,
    clicks_custom_chosen,
    clicks_custom_loading,
    clicks_custom_playing,
    clicks_title_last,
    clicks_quitting,
    clicks_leave_pause,
    clicks_leave_quit_dialog,
    clicks_leave_unsaved_dialog,
    clicks_leave_to_menu,
};

void next_step(uint32_t step)
{
    script.step = step;
    script.acted_frame = script.frame;
    // For a journey that stalls: where it got to.
    std::fprintf(stderr, "session_peer: step %u at frame %u\n", step, script.frame);
}

// A step that waits on what a click or key should bring about fails when it takes too long.
void expect_response(const char* what)
{
    if (script.frame - script.acted_frame > click_response_frames)
        fail(std::string(what) + " did not follow the click at " + script.pointer.last_click + " (step " +
             std::to_string(script.step) + ")");
}

bool click(mm_platform& platform, const mm_ui& root, const mm_ui_element* element, uint32_t then)
{
    if (element == nullptr || !script.pointer.click_when_steady(platform, root, *element))
        return false;
    next_step(then);
    return true;
}

void screenshot(mm_platform& platform, const std::string& file)
{
    if (!script.pointer.screenshot(platform, file))
        fail("no screenshot " + file);
}

// The window's picture "<name>.png" `first` frames after the step began; true after it.
bool take_picture(mm_platform& platform, const char* name, uint32_t first)
{
    const uint32_t since = script.frame - script.acted_frame;
    if (since == first)
        screenshot(platform, std::string(name) + ".png");
    return since > first;
}

// Writes "<name>_probes.txt": the window pixel in the middle of each widget, one "x y" a line,
// where the test compares the picture with the judged one.
void write_probes(mm_platform& platform, const mm_ui& root, const char* name,
                  std::initializer_list<const mm_ui_element*> widgets)
{
    std::FILE* file = std::fopen((std::string(name) + "_probes.txt").c_str(), "w");
    if (file == nullptr)
        return;
    for (const mm_ui_element* widget : widgets)
        if (widget != nullptr)
            if (const std::optional<ui_window_pixel> at =
                    ui_click_point(root, *widget, platform.window_width, platform.window_height))
                std::fprintf(file, "%d %d\n", at->x, at->y);
    std::fclose(file);
}

// The title screen shows its logo, six buttons and five links where a pointer reaches them.
void check_title_screen(mm_platform& platform, c_application_state_menu& menu)
{
    const c_ui_main_menu_default_view& title = *menu.interface->default_view;
    const mm_ui_element* parts[] = {title.logo,
                                    title.continue_button,
                                    title.new_game_button,
                                    title.load_game_button,
                                    title.multiplayer_button,
                                    title.settings_button,
                                    title.quit_button};
    for (const mm_ui_element* part : parts)
        if (part == nullptr || !ui_click_point(menu.ui, *part, platform.window_width, platform.window_height))
            fail("the title screen lacks a part");
    for (const mm_ui_element* link : menu.interface->community_links->links)
        if (link == nullptr || !ui_click_point(menu.ui, *link, platform.window_width, platform.window_height))
            fail("the title screen lacks a link");
}

// A new player's wardrobe is left through its Complete button.
void click_wardrobe_complete(mm_platform& platform, c_application& application, const frame_view& view)
{
    c_application_state_game* game = running_game(application);
    if (game == nullptr || view.game_state != game_state_index_character_editor)
        return;
    auto* wardrobe = static_cast<c_game_state_character_editor*>(game->character_editor);
    auto* creator = wardrobe != nullptr ? dynamic_cast<c_ui_character_creator*>(wardrobe->creator) : nullptr;
    if (creator != nullptr && wardrobe->character != nullptr)
        script.pointer.click_when_steady(platform, wardrobe->ui, *creator->complete_button);
}

// The row of the game mode list that holds `mode`.
const mm_ui_element* game_mode_row(const c_ui_main_menu_new_game_view& view, uint32_t mode)
{
    const c_ui_element_dropdown_list<e_game_mode>* list = view.game_mode_list->picker;
    uint32_t index = 0;
    while (index < list->values.size() && list->values.get(index) != mode)
        ++index;
    for (mm_ui_element* child : list->list_box_element->scroll_container->children)
        if (auto* row = dynamic_cast<c_ui_element_dropdown_list_base::list_item*>(child))
            if (index < list->labels.size() && row->label.equals(list->labels.get(index)))
                return row->button;
    return nullptr;
}

// Menu clicks: from a fresh user folder the title screen; New Game starts the first game at
// once; back to the menu through Escape and the pause menu's quit; New Game shows the new
// game view, whose mode list is set to Custom; Confirm starts on Custom's island; back again
// and Quit. Every step is a click or a key of the X display's own pointer and keyboard.
void step_menu_clicks(mm_platform& platform, c_application& application, const frame_view& view)
{
    c_application_state_menu* menu = running_menu(application);
    c_application_state_game* game = running_game(application);
    switch (script.step)
    {
    case clicks_title:
        if (!menu_shown(application))
            return;
        if (script.acted_frame == 0)
        {
            // The title screen's picture once the menu has faded in and settled.
            script.acted_frame = script.frame;
            return;
        }
        if (script.frame - script.acted_frame == title_settle_frames)
        {
            check_title_screen(platform, *menu);
            // The opaque parts: the logo, the enabled buttons and the links.
            const c_ui_main_menu_default_view& title = *menu->interface->default_view;
            const auto& links = menu->interface->community_links->links;
            write_probes(platform, menu->ui, "menu",
                         {title.logo, title.new_game_button, title.load_game_button, title.multiplayer_button,
                          title.settings_button, title.quit_button, links[0], links[1], links[2], links[3],
                          links[4]});
        }
        if (take_picture(platform, "menu", title_settle_frames))
            click(platform, menu->ui, menu->interface->default_view->new_game_button, clicks_career_loading);
        return;
    case clicks_career_loading:
        if (menu != nullptr && menu->interface->current_view == c_ui_main_menu_interface::view_new_game)
            fail("the first New Game showed the new game view");
        click_wardrobe_complete(platform, application, view);
        if (!in_simulation(view))
            return;
        check_at_spawn(view, 1.0);
        enter_simulation(view);
        next_step(clicks_career_playing);
        return;
    case clicks_career_playing:
    case clicks_custom_playing:
        if (!played_enough(view))
            return;
        if (script.step == clicks_career_playing)
        {
            if (script.picture_frame == 0)
                script.picture_frame = script.frame;
            if (!take_picture(platform, "game", script.picture_frame - script.acted_frame))
                return;
        }
        script.pointer.key(platform, "Escape");
        script.after_leaving = script.step == clicks_career_playing ? clicks_title_again : clicks_title_last;
        next_step(clicks_leave_pause);
        return;
    case clicks_leave_pause:
        expect_response("the pause menu");
        if (game != nullptr && game->pause_menu != nullptr &&
            game->pause_menu->current_view == pause_menu_view_main)
            click(platform, game->ui, game->pause_menu->main_panel->tool_buttons[7], clicks_leave_quit_dialog);
        return;
    case clicks_leave_quit_dialog:
        expect_response("the quit question");
        if (game != nullptr && game->pause_menu != nullptr && game->pause_menu->current_view == pause_menu_view_quit)
            click(platform, game->ui, game->pause_menu->quit_dialog->confirm_button, clicks_leave_unsaved_dialog);
        return;
    case clicks_leave_unsaved_dialog:
        // A game with nothing to save leaves without the question.
        if (menu != nullptr)
        {
            next_step(clicks_leave_to_menu);
            return;
        }
        expect_response("the unsaved progress question");
        if (game != nullptr && game->pause_menu != nullptr &&
            game->pause_menu->current_view == pause_menu_view_unsaved_progress)
            click(platform, game->ui, game->pause_menu->unsaved_progress_dialog->cancel_button, clicks_leave_to_menu);
        return;
    case clicks_leave_to_menu:
        if (!menu_shown(application))
            return;
        next_step(script.after_leaving);
        return;
    case clicks_title_again:
        if (menu != nullptr)
            click(platform, menu->ui, menu->interface->default_view->new_game_button, clicks_new_game_view);
        return;
    case clicks_new_game_view:
        expect_response("the new game view");
        if (menu != nullptr && menu->interface->current_view == c_ui_main_menu_interface::view_new_game)
            click(platform, menu->ui, menu->interface->new_game_view->game_mode_list->picker->button,
                  clicks_mode_list_open);
        return;
    case clicks_mode_list_open:
        expect_response("the game mode list");
        if (menu != nullptr && menu->interface->new_game_view->game_mode_list->picker->is_open())
            click(platform, menu->ui, game_mode_row(*menu->interface->new_game_view, game_mode_custom),
                  clicks_custom_chosen);
        return;
    case clicks_custom_chosen: {
        expect_response("the Custom mode");
        if (menu == nullptr)
            return;
        const c_ui_main_menu_new_game_view& new_game = *menu->interface->new_game_view;
        if (new_game.current_game_mode != game_mode_custom || new_game.game_mode_list->picker->is_open())
            return;
        // The new game view's picture once the list has closed and the form settled.
        if (script.frame - script.acted_frame == title_settle_frames)
            write_probes(platform, menu->ui, "new_game",
                         {new_game.back_button, new_game.confirm_button, new_game.game_mode_list->picker->button,
                          new_game.start_location_row->button});
        if (take_picture(platform, "new_game", title_settle_frames))
            click(platform, menu->ui, new_game.confirm_button, clicks_custom_loading);
        return;
    }
    case clicks_custom_loading:
        click_wardrobe_complete(platform, application, view);
        if (!in_simulation(view))
            return;
        check_at_spawn(view, 1.0);
        enter_simulation(view);
        next_step(clicks_custom_playing);
        return;
    case clicks_title_last:
        if (menu != nullptr)
            click(platform, menu->ui, menu->interface->default_view->quit_button, clicks_quitting);
        return;
    case clicks_quitting:
        expect_response("the game's end");
        return;
    default:
        return;
    }
}

bool observe_frame(mm_platform& platform, c_application& application)
{
    ++script.frame;
    const frame_view view = look(application);
    write_report(view);
    switch (script.role)
    {
    case role_single:
        step_single(application, view);
        break;
    case role_host:
        step_host(application, view);
        break;
    case role_client:
        step_client(application, view);
        break;
    case role_menu_clicks:
        step_menu_clicks(platform, application, view);
        break;
    }
    if (std::chrono::steady_clock::now() > script.deadline)
        fail("the time ran out at step " + std::to_string(script.step));
    // Quit (code 9) was pushed: the game leaves by itself.
    script.finished = script.codes.empty() && ((script.role == role_single && script.step == 3) ||
                                               (script.role == role_host && script.step == 5) ||
                                               (script.role == role_client && script.step == 3) ||
                                               (script.role == role_menu_clicks && script.step == clicks_quitting));
    return script.failure.empty();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fputs("usage: session_peer single|host|client|menu_clicks [game arguments...]\n", stderr);
        return 2;
    }
    const std::string role = argv[1];
    if (role == "single")
        script.role = role_single;
    else if (role == "host")
        script.role = role_host;
    else if (role == "client")
        script.role = role_client;
    else if (role == "menu_clicks")
        script.role = role_menu_clicks;
    else
    {
        std::fprintf(stderr, "session_peer: unknown role \"%s\"\n", role.c_str());
        return 2;
    }
    script.deadline = std::chrono::steady_clock::now() + time_limit;
    script.report = std::fopen("report.txt", "w");

    // The game sees its own name and the arguments after the role.
    std::vector<char*> game_argv{argv[0]};
    for (int i = 2; i < argc; ++i)
        game_argv.push_back(argv[i]);
    game_argv.push_back(nullptr);
    const int code = application_main(int(game_argv.size() - 1), game_argv.data(), observe_frame);

    if (script.report != nullptr)
        std::fclose(script.report);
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
