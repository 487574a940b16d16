/*
 * Carries out the menu's numbered commands and turns some of them into a running session.
 * handle_ui_command switches on the number: many cases change the shown view or the state a view
 * keeps, others ask for another application state, join a server or start a game. The starts,
 * whether from the menu or the command line, go through start_game_session, which fills
 * data.custom_game and data.network, starts the server and begins the fade to black. From then on
 * commands are dropped, and step_fade asks for the game state once the fade has run.
 */
#include "game/app/menu/c_application_state_menu.h"

#include "engine/foundation/files/mm_file_delete.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "game/app/menu/menu_page_links.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/game_rules/world_content_flags.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_selector.h"
#include "game/ui/addons/c_ui_env_mod_selector.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "game/ui/menu/c_ui_main_menu_default_view.h"
#include "game/ui/addons/c_ui_env_mod_selector_playlist.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/ui/menu/c_ui_main_menu_load_game_view.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_tab_host.h"
#include "game/ui/menu/c_ui_main_menu_new_game_view.h"
#include "game/ui/menu/c_ui_main_menu_views.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_audio_tab.h"

#include <charconv>
#include <climits>

namespace
{

using interface_t = c_ui_main_menu_interface;

// Values for title_text, since one view serves both kinds of game: 14 and 16 title the new game
// view, 15 and 17 the load game view. They are unrelated to the commands 14 to 17 below.
constexpr uint32_t text_new_game = 14;
constexpr uint32_t text_load_game = 15;
constexpr uint32_t text_new_multiplayer_game = 16;
constexpr uint32_t text_load_multiplayer_game = 17;

// The working copy of a running session, which a new game starts without.
constexpr const char* working_folder = "working";

// The leading signed decimal number of the text; 0 for none, the nearest 32-bit value for
// one that does not fit.
int32_t world_seed_of(const mm_string& text)
{
    // from_chars works on a range, so the stored length bounds it. It skips no spaces and stops at
    // the first character that is not a digit: "12abc" gives 12, while " 12" and "abc" give 0.
    const char* begin = text.c_str();
    const char* end = begin + text.length;
    // A leading "+" is not a number to from_chars.
    if (begin != end && *begin == '+')
        ++begin;
    int64_t value = 0;
    const std::from_chars_result parsed = std::from_chars(begin, end, value);
    // Beyond even 64 bits from_chars leaves value at 0, so only the sign in the text can tell
    // which limit is nearest.
    if (parsed.ec == std::errc::result_out_of_range)
        return *begin == '-' ? INT32_MIN : INT32_MAX;
    if (parsed.ec != std::errc{})
        return 0;
    // The number fits 64 bits but may not fit 32: 3000000000 parses without an error and ends as
    // 2147483647.
    if (value < INT32_MIN)
        return INT32_MIN;
    if (value > INT32_MAX)
        return INT32_MAX;
    return int32_t(value);
}

} // namespace

// Runs one command; a number without a case does nothing. The views are dereferenced ahead of the
// switch, so they must exist as soon as the interface does, whichever command comes.
void c_application_state_menu::handle_ui_command(mm_platform& platform, c_application_data& data, uint32_t command)
{
    // What a command shows (a view, a message) is drawn at once.
    pacing.note_input();
    // A start has already filled in the session's data and started the server when fade_out is
    // set. Dropping later commands keeps a second click from starting another session during the
    // fade.
    if (fade_phase == fade_out || interface == nullptr)
        return;
    mm_ui_context& ctx = ui.ctx;
    mm_file_system& files = platform.file_system;
    c_ui_main_menu_new_game_view& new_game = *interface->new_game_view;
    c_ui_main_menu_load_game_view& load_game = *interface->load_game_view;
    c_ui_main_menu_multiplayer_view& multiplayer = *interface->multiplayer_view;
    c_ui_env_mod_selector& addons = *interface->addon_selector;
    // A game that is not multiplayer gets an empty password and one player, whatever the host tab
    // holds.
    const auto host_password = [&multiplayer](bool multiplayer_game) {
        return multiplayer_game ? multiplayer.host_tab->hosted_password() : mm_string();
    };
    const auto host_players = [&multiplayer](bool multiplayer_game) {
        return multiplayer_game ? multiplayer.host_tab->max_players() : 1u;
    };
    // A hosted game that requires a password starts only with one: without, the host tab
    // shows again with its password caption red.
    const auto host_password_missing = [&](bool multiplayer_game) {
        // True means the start is called off and the host tab is already showing, so the caller
        // must break before it writes any session data.
        c_ui_main_menu_multiplayer_view::tab_host& host = *multiplayer.host_tab;
        if (!multiplayer_game || !host.requires_password() || !host.password().empty())
            return false;
        interface->show_view(ctx, data, interface_t::view_multiplayer);
        multiplayer.set_tab(ctx, c_ui_main_menu_multiplayer_view::selected_host);
        host.mark_password_missing(ctx);
        return true;
    };

    switch (command)
    {
    case 1:
    {
        // Kept as a copy because the flag itself is set further down. It decides both whether the
        // view is shown and whether the game waits for command 2.
        const bool tutorial_done = data.persistent.tutorial_completed;
        if (tutorial_done)
            interface->show_view(ctx, data, interface_t::view_new_game);
        // Needed even when the view stays hidden: start_game_session reads this flag from the view
        // to pick the game mode preset.
        new_game.multiplayer = false;
        new_game.title_text = text_new_game;
        user_directory_delete(files, mm_string(working_folder));
        addons.refresh_list(platform, ctx);
        if (tutorial_done)
            break;
        // The very first new game starts at once.
        data.persistent.tutorial_completed = true;
        // The player has had no chance to choose a location, so one is selected from single-player
        // preset 0 before start_game_session reads the row.
        new_game.select_start_location(ctx, game_settings_get_game_mode_preset(0, false));
        addons.write_selection(data);
        start_game_session(data, false, false, mm_string(), mm_string(), 1);
        break;
    }
    case 2:
        // Checked first, so that a missing password leaves the add-on selection unwritten and the
        // session untouched.
        if (host_password_missing(new_game.multiplayer))
            break;
        addons.write_selection(data);
        start_game_session(data, new_game.multiplayer, false, mm_string(), host_password(new_game.multiplayer),
                           host_players(new_game.multiplayer));
        break;
    case 3:
    {
        // The name must not be empty, as start_game_session takes an empty name for a new game. A
        // save counts as present when its scene file does: "autosave" is looked up as
        // "saves/autosave/scene.xml".
        const mm_string& resume = data.persistent.resume_save_name;
        if (!resume.empty() &&
            user_file_exists(files, mm_string("saves/").concat(resume).concat_c_string("/scene.xml")))
        {
            start_game_session(data, false, false, resume, mm_string(), 1);
            break;
        }
        // Nothing to continue: the button is switched off and the name forgotten, so the next
        // attempt stops at the empty check without looking for the file.
        interface->default_view->set_continue_enabled(ctx, false);
        data.persistent.resume_save_name = mm_string();
        break;
    }
    case 4:
    case 24:
        interface->show_view(ctx, data, interface_t::view_load_game);
        // One view loads both kinds of game. The flag set here later decides in command 5 whether
        // a password and a player limit are taken from the host tab, and in command 30 which view
        // comes next.
        load_game.title_text = command == 4 ? text_load_game : text_load_multiplayer_game;
        load_game.multiplayer = command == 24;
        break;
    case 5:
        if (host_password_missing(load_game.multiplayer))
            break;
        start_game_session(data, load_game.multiplayer, false, load_game.selected_save_name(),
                           host_password(load_game.multiplayer), host_players(load_game.multiplayer));
        break;
    case 6:
        interface->show_view(ctx, data, interface_t::view_delete_confirmation);
        break;
    case 7:
        // Null when no save is selected, and then nothing happens. The list is refreshed only
        // after the folder is deleted, or it would still find the save.
        if (c_ui_element_file_thumbnail* save = load_game.selected_save())
        {
            save->delete_save_folder(files);
            interface->show_view(ctx, data, interface_t::view_load_game);
            load_game.refresh(ctx);
        }
        break;
    case 8:
    case 65:
        interface->show_view(ctx, data, interface_t::view_settings);
        break;
    case 9:
        data.request_state(application_state_quit);
        break;
    case 10:
        data.request_state(application_state_component_editor);
        break;
    case 11:
        data.request_state(application_state_tile_editor);
        break;
    case 12:
        // The target is the player's own Steam id, joined with the same last argument as a
        // friend's server.
        join_server(data, steam_get_local_id(), true);
        break;
    case 13:
        interface->show_view(ctx, data, interface_t::view_multiplayer);
        break;
    case 14:
    case 15:
    {
        // Public servers are reached directly, friends also through relays.
        const uint64_t chosen = command == 14 ? multiplayer.friends_selected_id : multiplayer.internet_selected_id;
        // An id of 0 stands for no server chosen in that list.
        if (chosen != 0)
            join_server(data, chosen, command == 14);
        break;
    }
    case 16:
        send_join_password(data);
        break;
    case 17:
    case 18:
    case 19:
        // Commands 17, 18 and 19 become tabs 0, 1 and 2, so the two sets of numbers must keep the
        // same order.
        multiplayer.set_tab(ctx, command - 17);
        break;
    case 23:
        interface->show_view(ctx, data, interface_t::view_new_game);
        // Command 1 uses the same view, so each of the two sets both the flag and the title;
        // otherwise the view would keep the kind of game it was last opened for.
        new_game.multiplayer = true;
        new_game.title_text = text_new_multiplayer_game;
        user_directory_delete(files, mm_string(working_folder));
        break;
    case 25:
        support_link_open(build_feature_request_link(data));
        break;
    case 26:
    case 27:
    case 71:
        menu_page_open(command);
        break;
    case 28:
        data.persistent.video_tutorials = true;
        menu_page_open(command);
        break;
    case 30:
        // Going back, also queued by on_gamepad_button. The target depends on the current view,
        // and for the new and load game views also on whether they were opened for multiplayer.
        switch (interface->current_view)
        {
        case interface_t::view_settings:
            // An open dialog takes the first step back; the view itself is left by the next one.
            if (settings_view->dialog_open)
                settings_view->close_dialogs();
            else
                interface->show_view(ctx, data, interface_t::view_default);
            break;
        case interface_t::view_new_game:
            interface->show_view(ctx, data, new_game.multiplayer ? interface_t::view_multiplayer : interface_t::view_default);
            break;
        case interface_t::view_base_chooser:
        case interface_t::view_addons:
            interface->show_view(ctx, data, interface_t::view_new_game);
            break;
        case interface_t::view_load_game:
            interface->show_view(ctx, data, load_game.multiplayer ? interface_t::view_multiplayer : interface_t::view_default);
            break;
        case interface_t::view_delete_confirmation:
            interface->show_view(ctx, data, interface_t::view_load_game);
            break;
        case interface_t::view_joining:
            interface->show_view(ctx, data, interface_t::view_multiplayer);
            break;
        case interface_t::view_password:
            interface->show_view(ctx, data, interface_t::view_multiplayer);
            // The password view is the one place where going back also ends the connection.
            data.network.disconnect();
            break;
        default:
            interface->show_view(ctx, data, interface_t::view_default);
            break;
        }
        break;
    case 31:
        interface->show_view(ctx, data, interface_t::view_base_chooser);
        break;
    case 32:
        // Without a selected location the row keeps the one it had, and the view changes all the
        // same.
        if (const mission_location_entry* chosen = interface->base_chooser->selected_location())
            new_game.start_location_row->set_location(ctx, *chosen);
        interface->show_view(ctx, data, interface_t::view_new_game);
        break;
    case 33:
        interface->show_view(ctx, data, interface_t::view_addons, &platform);
        addons.show_all_properties(ctx);
        break;
    case 34:
        if (c_ui_env_mod_selector::playlist_list::playlist* addon = addons.clicked_entry())
        {
            addons.show_properties(ctx, addon);
            addon->refresh(ctx);
        }
        break;
    case 35:
        if (c_ui_env_mod_selector::playlist_list::playlist* addon = addons.clicked_entry())
        {
            // Changes only this entry. The list of disabled add-ons follows when command 36
            // collects it.
            addon->enabled = !addon->enabled;
            addon->refresh(ctx);
        }
        break;
    case 36:
        // Collected before the view is left. Going back with command 30 leaves the view without
        // this step.
        addons.collect_disabled_addons(addons.disabled_addons);
        interface->show_view(ctx, data, interface_t::view_new_game);
        break;
    case 37:
        addons.toggle_all(ctx);
        break;
    case 54:
        settings_view->apply(platform, ctx, data);
        apply_audio_tab_volumes(platform, data);
        break;
    case 55:
        settings_view->apply(platform, ctx, data);
        apply_audio_tab_volumes(platform, data);
        // The settings are applied first, so the benchmark runs with what the player has just
        // chosen. Its save name is not empty, so the new game's settings are not built.
        start_game_session(data, false, true, mm_string("benchmark"), mm_string(), 1);
        break;
    case 56:
        settings_view->reset_to_defaults(platform, ctx, data);
        // Must follow the reset: the volumes are read back from the sliders, which show the
        // defaults only afterwards.
        apply_audio_tab_volumes(platform, data);
        break;
    case 57:
        settings_view->ask_reset(ctx);
        break;
    case 58:
        settings_view->close_dialog(settings_view->reset_dialog);
        break;
    case 59:
    case 60:
    case 61:
    case 62:
    case 63:
    case 64:
        language_command(platform, data, command);
        break;
    default:
        break;
    }
}

// Starts a session as its server and begins the fade out. An empty save_name means a new game,
// whose settings are built from the new game view; with a name, that whole step is skipped. The
// change to the game state is left to step_fade.
void c_application_state_menu::start_game_session(c_application_data& data, bool open_to_others, bool benchmark,
                                                  const mm_string& save_name, const mm_string& password,
                                                  uint32_t max_players)
{
    if (save_name.empty())
    {
        const c_ui_main_menu_new_game_view& new_game = *interface->new_game_view;
        // A negative seed wraps to the unsigned value with the same bits: "-1" becomes 4294967295.
        // Text without a number gives seed 0.
        data.custom_game.world_seed = uint32_t(world_seed_of(new_game.world_seed_text()));
        game_settings& settings = game_settings_get();
        // Reset comes before the presets, which would otherwise be wiped again.
        settings.reset(false);
        // Modes 0 to 2 have presets here; a larger value, such as 3, falls back to 0.
        const uint32_t mode = new_game.current_game_mode <= 2 ? new_game.current_game_mode : 0;
        settings.difficulty_settings = game_settings_get_difficulty_preset(mode);
        settings.game_mode_settings = game_settings_get_game_mode_preset(mode, new_game.multiplayer);
        // Written over the preset just copied, so the order matters. Without a location the
        // preset's own island stays.
        if (const mission_location_entry* location = new_game.start_location_row->location)
            settings.game_mode_settings.base_island = location->tile_path;
        // The expansions switched on; the session's world keeps them and a save stores them.
        world_content_flags_set((new_game.first_expansion_enabled() ? world_content_weapons : 0u) |
                                (new_game.second_expansion_enabled() ? world_content_arid : 0u));
    }
    // Also written for a new game, where the empty name replaces that of a session loaded earlier.
    data.custom_game.save_name = save_name;
    data.custom_game.benchmark = benchmark ? 1 : 0;
    data.network.player_limit = max_players;
    data.network.password = password;
    // A single-player game runs as a server too and differs by not being open to others. The
    // limit, the password and both flags are in place before the server starts.
    network_set_is_server(true);
    network_set_session_is_open(open_to_others);
    data.network.start_server();
    data.network.start_local();
    // A fade that is already running keeps its progress instead of starting over.
    if (fade_phase != fade_out)
    {
        fade_phase = fade_out;
        fade_overlay->set_visible(true);
        fade_step = 0;
    }
}

// Starts the game asked for on the command line, if any. With several options set, resume wins
// over benchmark and benchmark over a new game.
void c_application_state_menu::start_from_command_line(c_application_data& data)
{
    data.custom_game.benchmark = 0;
    c_start_options& options = data.start_options;
    // The command line starts one game: the menu the player comes back to stays.
    const bool resume = options.resume;
    const bool benchmark = options.benchmark;
    const bool new_game = options.new_game;
    // Cleared together, including the options that lose, so that none of them starts a game on a
    // later call.
    options.resume = false;
    options.benchmark = false;
    options.new_game = false;
    if (resume)
        start_game_session(data, false, false, mm_string("autosave"), mm_string(), 1);
    else if (benchmark)
    {
        data.custom_game.benchmark = 1;
        start_game_session(data, false, true, mm_string("benchmark"), mm_string(), 1);
    }
    else if (new_game)
        start_game_session(data, false, false, mm_string(), mm_string(), 1);
}
