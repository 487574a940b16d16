// The "browser" role: the server browser's Friends and Internet tabs, refreshed with the real
// pointer, until both list the host "--host=<id>" names.
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_server_list_entry.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_clicks.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_script.h"

#include <cstdio>
#include <string>

namespace session_peer
{
namespace
{

// The browser's steps: the Friends tab, then the Internet tab, each refreshed until it lists
// the host; then back to the title screen and quit.
// Refreshes of a tab before the host counts as missing from it.
constexpr uint32_t browser_refreshes_max = 40;

enum e_browser_step : uint32_t
{
    browser_title,
    browser_tab_shown,
    browser_refreshed,
    browser_quitting,
};

// The row of the tab's list that shows the server, or null.
const c_ui_main_menu_multiplayer_view::tab_join::server_list_entry* listed_row(
    const c_ui_main_menu_multiplayer_view::tab_join& tab, uint64_t server)
{
    for (const mm_ui_element* child : tab.server_list->children)
        if (const auto* row = dynamic_cast<const c_ui_main_menu_multiplayer_view::tab_join::server_list_entry*>(child))
            if (row->steam_id == server && row->visible)
                return row;
    return nullptr;
}

void step_browser(mm_platform& platform, c_application& application, const frame_view&)
{
    c_application_state_menu* menu = running_menu(application);
    if (script.step >= browser_quitting)
        return back_to_menu_then_quit(application, browser_quitting + 1);
    if (menu == nullptr)
        return;
    c_ui_main_menu_multiplayer_view& multiplayer = *menu->interface->multiplayer_view;
    // Friends first (the round of 0), then the Internet tab.
    const bool internet = script.round == 1;
    c_ui_main_menu_multiplayer_view::tab_join& tab = internet ? *multiplayer.internet_tab : *multiplayer.friends_tab;
    switch (script.step)
    {
    case browser_title:
        if (!menu_shown(application))
            return;
        // The multiplayer screen, then its Friends tab.
        queue_codes(1, {13, 18});
        clicks_next_step(browser_tab_shown);
        return;
    case browser_tab_shown:
        if (!push_codes(application))
            return;
        expect_response("the tab");
        if (menu->interface->current_view == c_ui_main_menu_interface::view_multiplayer &&
            multiplayer.selected_tab == (internet ? c_ui_main_menu_multiplayer_view::selected_internet
                                                  : c_ui_main_menu_multiplayer_view::selected_friends))
            clicks_click(platform, menu->ui, tab.refresh_button, browser_refreshed);
        return;
    case browser_refreshed:
    {
        const auto* row = listed_row(tab, script.listed_host);
        if (row == nullptr)
        {
            // The host's entry may come later than the list was asked for: asked again.
            if (script.frame - script.acted_frame <= title_settle_frames)
                return;
            if (++script.refreshes > browser_refreshes_max)
                fail(std::string(internet ? "the Internet" : "the Friends") + " tab never listed the host");
            clicks_next_step(browser_tab_shown);
            return;
        }
        const std::string players = row->players_text->text.c_str();
        const std::string name = row->name_text->text.c_str();
        std::fprintf(stderr, "session_peer: %s lists %s, %s\n", internet ? "internet" : "friends", name.c_str(),
                     players.c_str());
        if (players.rfind("1/", 0) != 0)
            fail("the host's row counts " + players + " players");
        if (name.find("OUT OF DATE") != std::string::npos)
            fail("the host's row reads " + name);
        if (!internet)
        {
            script.round = 1;
            script.refreshes = 0;
            queue_codes(1, {19});
            clicks_next_step(browser_tab_shown);
            return;
        }
        queue_codes(1, {30});
        clicks_next_step(browser_quitting);
        return;
    }
    default:
        return;
    }
}

} // namespace

const journey browser_journey = {
    .name = "browser",
    .role = role_browser,
    .first_step = 0,
    .pointer = true,
    .limit = time_limit,
    .step = step_browser,
    .quit_step = browser_quitting + 1,
};

} // namespace session_peer
