// The "host" and "client" roles: the two peers of one journey. A host takes the password
// TIDEHOLLOW_HOST_PASSWORD when it is set; a client given "--password=<text>" first sends a
// wrong one, then that one. The two peers meet in $TMPDIR: the client leaves a mark there
// once it plays, and the host then spawns the test boat ("data/vehicles/journey_boat.xml" of
// its user folder) through the developer panel and says a chat line.
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_selector.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_checkbox.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/session/states/c_game_state_simulation.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "game/session/ui/c_ui_element_chat_box.h"
#include "game/session/ui/c_ui_network_hud.h"
#include "game/session/ui/c_ui_network_player_list.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_tab_host.h"
#include "game/ui/menu/c_ui_main_menu_views.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_script.h"
#include "session_peer/session_peer_ticks.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace session_peer
{
namespace
{

// The client's mark that it plays (in $TMPDIR).
constexpr const char* playing_mark = "journey_client_playing";
// Ticks a host runs on after a player left, before it leaves itself.
constexpr uint32_t ticks_after_drop = 120;

// The meeting place's mark that the client plays.
std::filesystem::path playing_mark_path()
{
    const char* meeting = std::getenv("TMPDIR");
    return std::filesystem::path(meeting != nullptr ? meeting : "/tmp") / playing_mark;
}

// The host's player spawns the test boat as the developer panel's spawn row does (the name
// typed, the source "appdata", its button: code 21), and says a line in the chat as its input
// line and Enter do (code 21 of the session's own interface).
void spawn_boat_and_chat(c_application_state_game& game)
{
    c_game_state_simulation& simulation = *game.simulation;
    if (simulation.spawn_vehicle_name_box == nullptr || simulation.spawn_vehicle_source_selector == nullptr)
    {
        fail("the developer panel has no vehicle spawn row");
        return;
    }
    simulation.spawn_vehicle_name_box->set_text(mm_string(boat_name));
    mm_dev_ui_item_selector& source = *simulation.spawn_vehicle_source_selector;
    while (source.selected_option() != nullptr && source.selected_option()->value != 1 &&
           source.selected + 1 < int32_t(source.options.size()))
        source.select_next();
    simulation.dev_ui.events.push_back(21);

    c_ui_element_chat_box* chat = chat_box_of(game);
    if (chat == nullptr || chat->input == nullptr || chat->input->content == nullptr)
    {
        fail("the session has no chat box");
        return;
    }
    chat->input->content->set_text(game.ui.ctx, mm_string(chat_line));
    game.ui.commands.push_back(21);
}

// Once the client is gone from the host's session, its player is gone from the host's
// screen too: no name plate over where it stood and no row in the player list (the host's
// own player is peer 0).
void check_client_gone(c_application_state_game& game)
{
    c_game_state_simulation& simulation = *game.simulation;
    if (simulation.network_hud != nullptr)
        for (const c_ui_network_hud::name_plate* plate : simulation.network_hud->name_plates)
            if (plate->peer_id != 0)
                fail("the client's name plate stayed after it left");
    if (simulation.network_player_list != nullptr && simulation.network_player_list->rows != nullptr)
        for (const auto* item : simulation.network_player_list->rows->items)
            if (const auto* row = dynamic_cast<const c_ui_network_player_list::player_listing*>(item))
                if (row->peer_id != 0)
                    fail("the client's row stayed in the player list after it left");
}

// Host: opens a session from the menu (with the password of TIDEHOLLOW_HOST_PASSWORD, when
// set), waits for a client to play, spawns the boat and chats, sees the client leave and
// plays on for a while, then quits.
void step_host(mm_platform&, c_application& application, const frame_view& view)
{
    switch (script.step)
    {
    case 0:
        if (!menu_shown(application))
            return;
        if (const char* password = std::getenv("TIDEHOLLOW_HOST_PASSWORD"); password != nullptr && password[0] != 0)
        {
            // The host tab's switch; its box took the setting when the menu was made.
            c_ui_main_menu_multiplayer_view::tab_host* host = running_menu(application)->interface->multiplayer_view->host_tab;
            if (host == nullptr || host->password_switch == nullptr)
            {
                fail("the menu has no host tab");
                return;
            }
            host->password_switch->checkbox->checked = 1;
        }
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
        if (view.joined_peers < 2 || !std::filesystem::exists(playing_mark_path()) || !in_simulation(view))
            return;
        spawn_boat_and_chat(*running_game(application));
        script.step = 3;
        return;
    case 3:
        if (view.joined_peers != 1)
            return;
        script.left_at_tick = view.network_tick;
        script.step = 4;
        return;
    case 4:
        // The host plays on without the client.
        if (!in_simulation(view))
            fail("the host left its game when the client left");
        if (view.network_tick < script.left_at_tick + ticks_after_drop)
            return;
        if (ticks.drop_reason.load() != 0)
            fail("the client's drop came with reason " + std::to_string(ticks.drop_reason.load()));
        check_client_gone(*running_game(application));
        queue_codes(2, {1, 12, 11, 11});
        script.step = 5;
        return;
    default:
        // Steps 5 and 6.
        back_to_menu_then_quit(application, 6);
        return;
    }
}

// The client's password flow: the host refuses the join without one (the password view, no
// message), then a wrong one ("Invalid password"), then lets it in with the right one.
void answer_password(c_application& application, const frame_view& view)
{
    if (script.password.empty() || view.menu_view != int32_t(c_ui_main_menu_interface::view_password) ||
        !script.codes.empty())
        return;
    c_ui_main_menu_multiplayer_password_view& asked = *running_menu(application)->interface->password_view;
    if (script.password_step == 0)
    {
        asked.password = mm_string(("not " + script.password).c_str());
        queue_codes(1, {16});
        script.password_step = 1;
        return;
    }
    if (script.password_step == 1 && view.password_message == "Invalid password")
    {
        asked.password = mm_string(script.password.c_str());
        queue_codes(1, {16});
        script.password_step = 2;
    }
}

// Client: "+connect <host>" on the command line; the joining view's status lines (and the
// password, when given), the game as a client with the host's boat and chat line, then leave
// through the pause menu (a client is never asked to save) and quit.
void step_client(mm_platform&, c_application& application, const frame_view& view)
{
    switch (script.step)
    {
    case 0:
        push_codes(application);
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
        answer_password(application, view);
        leave_wardrobe(application, view);
        if (!in_simulation(view))
            return;
        if (!script.seen_connecting || !script.seen_joining)
            fail("the joining view did not show its two status lines");
        if (!script.password.empty() && script.password_step != 2)
            fail("the host let the client in without its password");
        if (network_is_server())
            fail("the joined game runs as a host");
        // The host places a client's player; the test compares it with the host's spawn.
        enter_simulation(view);
        {
            std::FILE* mark = std::fopen(playing_mark_path().c_str(), "w");
            if (mark != nullptr)
                std::fclose(mark);
        }
        script.step = 1;
        return;
    case 1:
        // The host's boat came, fell and rests here too, and its chat line arrived.
        if (!played_enough(view) || !ticks.vehicle_moved.load() || !ticks.vehicle_at_rest.load() || !view.heard_host)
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

} // namespace

const journey host_journey = {
    .name = "host",
    .role = role_host,
    .first_step = 0,
    .pointer = false,
    .limit = time_limit,
    .step = step_host,
    .quit_step = 6,
};

const journey client_journey = {
    .name = "client",
    .role = role_client,
    .first_step = 0,
    .pointer = false,
    .limit = time_limit,
    .step = step_client,
    .quit_step = 3,
};

} // namespace session_peer
