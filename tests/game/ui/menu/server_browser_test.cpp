/*
 * Drives the join tab through its two sources, server-list requests on the internet tab and
 * friends' presence on the other, with fake lists in place of the online service. Opening an
 * internet tab sends a request, steam_api_run_callbacks brings the answers into the tab's server
 * manager, and the step after that turns the records into sorted rows. The friends tab has its
 * rows as soon as it is opened or refreshed. A click on Join comes back as a command code in
 * ui.commands and as the server id that the tab remembers.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/menu/c_tidehollow_server_manager.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_server_list_entry.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_tab_join.h"

#include "support/fake_friends_and_servers.h"
#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using tab_join = c_ui_main_menu_multiplayer_view::tab_join;
using server_row = tab_join::server_list_entry;
using server_record = c_tidehollow_server_manager::server_record;

constexpr mm_color8 row_normal{22, 22, 20, 235};
// Expected for the out-of-date server and for the silent one, so the background alone does not
// tell the two apart.
constexpr mm_color8 row_dark_red{143, 56, 56, 235};

bool same(mm_color8 a, mm_color8 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class server_browser_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
    }

    // On return an internet tab has sent its request but has no rows yet, while a friends tab
    // already lists its rows.
    tab_join* make_tab(bool internet)
    {
        tab_join* tab = screen->add_child(ui.ctx, new tab_join(0.1f, -0.1f, 1.8f, 0.0f, internet));
        tab->set_shown(true, true);
        return tab;
    }

    // The cast is unchecked and relies on server_list holding nothing but server_row items; i must
    // be below items.size().
    static server_row& row(const tab_join& tab, uint32_t i)
    {
        return *static_cast<server_row*>(tab.server_list->items.get(i));
    }

    // The names of the rows in list order; hidden ones in brackets.
    static std::vector<std::string> names(const tab_join& tab)
    {
        std::vector<std::string> out;
        for (uint32_t i = 0; i < tab.server_list->items.size(); ++i)
        {
            const server_row& r = row(tab, i);
            const std::string name = r.name_text->text.c_str();
            out.push_back(r.visible ? name : "(" + name + ")");
        }
        return out;
    }

    // The click has taken full effect on return: callers read requests, commands and rows straight
    // after it.
    void click_centre(const mm_ui_element& e)
    {
        const mm_vec2 at = corner(e);
        click_at(at.x + e.width * 0.5f, at.y + e.height * 0.5f);
    }

    // The text goes in without key events. The step gives the tab the chance to notice it before
    // the caller reads the filter or the rows.
    void type_search(tab_join& tab, const char* text)
    {
        tab.search_box->content->set_text(ui.ctx, mm_string(text));
        step();
    }

    // Tests that need servers or friends fill this before make_tab, since opening the tab already
    // reads from it.
    test_online_lists lists;
};

} // namespace

// What a listed server shows until its answer fills the entry.
TEST(server_record, an_appended_entry_is_the_named_default_server_for_32_players)
{
    mm_queue<server_record> servers;
    const server_record& r = *servers.emplace_back();
    EXPECT_EQ(r.steam_id, 0u);
    EXPECT_STREQ(r.name.c_str(), "Tidehollow_server");
    EXPECT_EQ(r.players, 0);
    EXPECT_EQ(r.max_players, 32);
    EXPECT_EQ(r.expansion_flags, 0);
    EXPECT_FALSE(r.password);
    EXPECT_EQ(r.ping, 0);
    // Zero is a state the sort has to cope with: the ordering test below has a record without a
    // tick rate, which counts as 1 tick.
    EXPECT_EQ(r.tick_rate, 0);
    EXPECT_EQ(r.status, c_tidehollow_server_manager::status_current);
}

TEST_F(server_browser_test, internet_servers_show_once_their_answers_are_in_and_a_refresh_shows_them_anew)
{
    steam_server_answer current = test_fake_server_list::answered(101, "Harbour", "v1.8.5-3-60", 3, 45);
    // Kept apart from the 3 passed above, so the 3/32 expected later can come only from the
    // bot-player count.
    current.players = 9;
    lists.server_list.servers = {current, test_fake_server_list::answered(102, "Old Pier", "v1.8.4-0-60", 2, 30),
                                 test_fake_server_list::silent(103, "Fog Bank", 5)};
    tab_join* tab = make_tab(true);
    EXPECT_EQ(tab->server_list->items.size(), 0u);
    ASSERT_EQ(lists.server_list.requests.size(), 1u);
    EXPECT_STREQ(lists.server_list.requests[0].second.at(0).key, "appid");
    step();
    EXPECT_EQ(tab->server_list->items.size(), 0u) << "nothing has answered yet";
    // Answers and the end of the request reach the manager here, but the rows change in the step
    // that follows, so they are read only after both calls.
    steam_api_run_callbacks();
    EXPECT_EQ(tab->server_manager.request, 0u) << "released when complete";
    step();
    // Status decides first: the current server, then the out-of-date one, then the silent one,
    // although Fog Bank has the most players on show.
    ASSERT_EQ(names(*tab), (std::vector<std::string>{"Harbour", "Old Pier [SERVER OUT OF DATE]", "Fog Bank"}));

    // A guest left the harbour: the refresh asks again and shows the count the host has now,
    // not the one of the answers before.
    lists.server_list.servers[0].bot_players = 2;
    click_centre(*tab->refresh_button);
    EXPECT_EQ(lists.server_list.requests.size(), 2u);
    EXPECT_EQ(tab->server_manager.servers.size(), 0u) << "the new request starts empty";
    step();
    // The rows outlive the records they were built from: servers is already empty, yet the old
    // count stays on screen, so a refresh does not blank the list.
    EXPECT_STREQ(row(*tab, 0).players_text->text.c_str(), "3/32\n45ms\n60tps") << "shown until the answers are in";
    steam_api_run_callbacks();
    step();
    ASSERT_EQ(names(*tab), (std::vector<std::string>{"Harbour", "Old Pier [SERVER OUT OF DATE]", "Fog Bank"}));

    const server_row& first = row(*tab, 0);
    EXPECT_STREQ(first.players_text->text.c_str(), "2/32\n45ms\n60tps") << "the bot-player count, as the list reads it";
    EXPECT_TRUE(same(first.background->color, row_normal));
    // The version text carries the expansions and the tick rate: "v1.8.5-3-60" lights both icons
    // and gives 60tps, while the 0 in "v1.8.4-0-60" leaves the arid icon of row 1 at alpha 0.
    EXPECT_TRUE(same(first.pistol_icon->color, mm_color8{255, 255, 255, 100}));
    EXPECT_TRUE(same(first.arid_icon->color, mm_color8{255, 255, 255, 100}));
    EXPECT_EQ(first.padlock_icon->color.a, 0);
    EXPECT_EQ(first.steam_id, 101u);
    EXPECT_TRUE(same(row(*tab, 1).background->color, row_dark_red));
    EXPECT_EQ(row(*tab, 1).arid_icon->color.a, 0);
    EXPECT_TRUE(same(row(*tab, 2).background->color, row_dark_red));
    EXPECT_STREQ(row(*tab, 2).players_text->text.c_str(), "5/16") << "a silent server: its players, no ping";

    // Join on a row remembers it and pushes the Internet code.
    ui.commands.clear();
    // Row 1 is the out-of-date server, so this also shows that its Join button still answers.
    click_centre(*row(*tab, 1).join_button);
    EXPECT_EQ(tab->clicked_steam_id(), 102u);
    // The queue was emptied just before the click, so the size of 1 counts the join alone.
    ASSERT_EQ(ui.commands.size(), 1u);
    EXPECT_EQ(ui.commands.get(0), 15u);
}

TEST_F(server_browser_test, a_refresh_while_a_request_is_open_replaces_it_and_a_closed_manager_leaves_none_open)
{
    // Both kinds of record keep the password flag of the answer.
    lists.server_list.servers = {test_fake_server_list::answered(101, "Harbour", "v1.8.5-3-60", 3, 45),
                                 test_fake_server_list::silent(103, "Fog Bank", 5)};
    for (steam_server_answer& answer : lists.server_list.servers)
        answer.password = true;
    tab_join* tab = make_tab(true);
    // Kept for comparison, as the refresh has to open a request with a handle of its own.
    const steam_server_list_request_t first = tab->server_manager.request;
    ASSERT_NE(first, 0u);
    click_centre(*tab->refresh_button);
    EXPECT_EQ(lists.server_list.requests.size(), 2u);
    EXPECT_NE(tab->server_manager.request, first);
    EXPECT_EQ(steam_matchmaking_servers_open_request_count(), 1u) << "the first request is released";
    steam_api_run_callbacks();
    // Two servers give two records; had the replaced request answered as well, there would be
    // four.
    ASSERT_EQ(tab->server_manager.servers.size(), 2u) << "only the open request answers";
    for (const server_record& record : tab->server_manager.servers)
        EXPECT_TRUE(record.password) << record.name.c_str();
    EXPECT_EQ(tab->server_manager.request, 0u);

    {
        // The tab's own request has ended by now, so the open count of 1 belongs to this manager.
        // The block ends its life with the request still open, and the fall to 0 shows that its
        // destruction releases it.
        c_tidehollow_server_manager closing;
        closing.request_server_list();
        EXPECT_EQ(steam_matchmaking_servers_open_request_count(), 1u);
    }
    EXPECT_EQ(steam_matchmaking_servers_open_request_count(), 0u) << "closed with its request";
}

TEST_F(server_browser_test, servers_sort_by_status_then_password_then_players_and_ping_per_tick_keeping_ties)
{
    tab_join* tab = make_tab(true);
    // Builds a record with just the fields the sort looks at; the others keep the defaults checked
    // in the first test.
    const auto record = [](const char* name, int32_t status, bool password, int32_t players, int32_t ping,
                           int32_t tick) {
        server_record r;
        r.name = mm_string(name);
        r.status = status;
        r.password = password;
        r.players = players;
        r.ping = ping;
        r.tick_rate = tick;
        return r;
    };
    // Pushed in an order unlike the expected one, except that twin a comes before twin b. Their
    // keys are equal, so only a sort that keeps the order of ties leaves them that way round.
    for (const server_record& r :
         {record("silent", 3, false, 0, 0, 0), record("locked", 0, true, 5, 10, 60), record("empty fast", 0, false, 0, 10, 60),
          record("full slow", 0, false, 4, 600, 60), record("full fast", 0, false, 4, 60, 60),
          record("twin a", 0, false, 2, 120, 60), record("twin b", 0, false, 2, 120, 60),
          record("old", 2, false, 9, 5, 60), record("no tick", 0, false, 1, 1200, 0)})
        tab->server_manager.servers.push_back(r);
    // Builds the rows from the injected records at once, with no answers and no step needed.
    tab->rebuild_list(ui.ctx);
    // Ping per tick less 1000 when populated: full fast -999, twins -998, full slow -990,
    // empty fast 0.17, no tick (as 1 tick) 200.
    EXPECT_EQ(names(*tab),
              (std::vector<std::string>{"full fast", "twin a", "twin b", "full slow", "empty fast", "no tick", "locked",
                                        "old [SERVER OUT OF DATE]", "silent"}));
}

TEST_F(server_browser_test, friends_are_listed_only_from_well_formed_presence)
{
    struct presence_case
    {
        const char* server_data;
        const char* connect;
        bool listed;
        // The expected row text; null for refused cases, which are skipped before it is read.
        const char* players;
    };
    // Split at single spaces, " 8  0" has four parts, and the empty ones read as 0, hence 0/8.
    // Four or five parts are taken, three or six refused, as are a letter, a minus sign and
    // 4294967296, one more than 32 unsigned bits hold. The connect text needs its leading plus and
    // a non-zero id that fits 64 bits: the long one has 21 digits, where the largest such number
    // has 20.
    const presence_case cases[] = {
        {"3 8 0 0", "+connect 76561198000000001", true, "3/8"},
        {"3 8 1 7 2", "+connect 76561198000000002", true, "3/8"},
        {" 8  0", "+connect 5", true, "0/8"},
        {"3 8 0", "+connect 6", false, nullptr},
        {"3 8 0 0 0 0", "+connect 7", false, nullptr},
        {"3 8 0 0", "connect 8", false, nullptr},
        {"3 8 0 0", "+connect 123456789012345678901", false, nullptr},
        {"3 8 0 0", "+connect 0", false, nullptr},
        {"3 8 0 0", "+connect ", false, nullptr},
        {"3 x 0 0", "+connect 9", false, nullptr},
        {"3 4294967296 0 0", "+connect 10", false, nullptr},
        {"-1 8 0 0", "+connect 11", false, nullptr},
        {"", "+connect 12", false, nullptr},
    };
    std::vector<std::string> expected;
    for (uint32_t i = 0; i < std::size(cases); ++i)
    {
        // The index in the name leads from a wrongly listed row back to its case.
        const std::string name = "friend " + std::to_string(i);
        lists.friends.add(1000 + i, name, cases[i].server_data, cases[i].connect);
        if (cases[i].listed)
            expected.push_back(name);
    }
    tab_join* tab = make_tab(false);
    EXPECT_EQ(lists.friends.asked_flags.back(), steam_friend_flag_immediate);
    ASSERT_EQ(names(*tab), expected);
    EXPECT_TRUE(lists.server_list.requests.empty()) << "friends' games come from presence only";
    // Here i counts cases and listed counts rows. Refused cases have no row, so listed moves on
    // only where a row is checked.
    for (uint32_t i = 0, listed = 0; i < std::size(cases); ++i)
    {
        if (!cases[i].listed)
            continue;
        SCOPED_TRACE(cases[i].server_data);
        EXPECT_STREQ(row(*tab, listed++).players_text->text.c_str(), cases[i].players);
    }
    // The id comes from the connect text, not from the friend's own id, which is 1000 for this
    // case.
    EXPECT_EQ(row(*tab, 0).steam_id, 76561198000000001u);
    EXPECT_EQ(row(*tab, 0).padlock_icon->color.a, 0);
    EXPECT_EQ(row(*tab, 1).padlock_icon->color.a, 100) << "part 2 is the password flag";
    EXPECT_EQ(row(*tab, 1).arid_icon->color.a, 100) << "part 4 the expansions";
    EXPECT_EQ(row(*tab, 1).pistol_icon->color.a, 0);

    click_centre(*row(*tab, 1).join_button);
    ASSERT_EQ(ui.commands.size(), 1u);
    // The internet tab pushes 15 for the same button, so the code tells which list the id came
    // from.
    EXPECT_EQ(ui.commands.get(0), 14u);
    EXPECT_EQ(tab->clicked_steam_id(), 76561198000000002u);
}

TEST_F(server_browser_test, a_search_moves_matching_rows_up_in_order_and_clearing_it_lists_all_again)
{
    // The names are picked for the search below: Abba starts with "ab", Crab Shack! and slab hold
    // it further in, Zed and Fish not at all.
    for (const char* name : {"Zed", "Abba", "Crab Shack!", "slab", "Fish"})
        lists.friends.add(lists.friends.people.size() + 1, name, "1 4 0 0", "+connect 77");
    tab_join* tab = make_tab(false);
    EXPECT_EQ(tab->clicked_steam_id(), 0u) << "no row clicked yet";

    type_search(*tab, "A-B");
    EXPECT_STREQ(tab->filter.c_str(), "ab") << "folded: lower case, punctuation dropped";
    // Matches keep their order among themselves, and so do the others, which stay in the list
    // behind them as hidden rows.
    EXPECT_EQ(names(*tab), (std::vector<std::string>{"Abba", "Crab Shack!", "slab", "(Zed)", "(Fish)"}));
    EXPECT_EQ(tab->server_list->scroll, 0.0f);

    // Fish leaves while the filter is on. Its absence after the search is cleared shows that the
    // friends were read again, not just that hidden rows were shown.
    lists.friends.people.pop_back();
    type_search(*tab, "");
    EXPECT_EQ(names(*tab), (std::vector<std::string>{"Zed", "Abba", "Crab Shack!", "slab"})) << "rebuilt";
}

TEST_F(server_browser_test, refresh_on_the_friends_tab_reads_the_presence_again_without_asking_for_servers)
{
    lists.friends.add(1, "Ada", "1 4 0 0", "+connect 4242");
    tab_join* tab = make_tab(false);
    ASSERT_EQ(names(*tab), std::vector<std::string>{"Ada"});
    lists.friends.add(2, "Bob", "2 4 0 0", "+connect 4343");
    // One friend comes and another goes, so the list must be replaced: adding to the old rows
    // would leave Ada in it.
    lists.friends.people.erase(lists.friends.people.begin());

    click_centre(*tab->refresh_button);
    EXPECT_EQ(names(*tab), std::vector<std::string>{"Bob"});
    EXPECT_TRUE(lists.server_list.requests.empty());
    EXPECT_EQ(tab->server_manager.request, 0u) << "no server-list request open";
}
