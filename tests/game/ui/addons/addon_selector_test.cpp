/*
 * Puts addon folders on disk, has the selector scan them, and checks the entries, their switches,
 * the remembered disabled paths and the order shown on a tab. The tests write their addons and
 * then call rescan(), since entries come from the scan, and look them up by tab and listed path.
 * They then act on the selector as its buttons and search box would, and read the result back from
 * the entries or from the joined names that listed() returns.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "tests/game/ui/addons/addon_selector_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{

using selector_t = c_ui_env_mod_selector;

class addon_selector : public test_addon_selector
{
};

} // namespace

TEST_F(addon_selector, official_addons_start_enabled_saved_ones_disabled_and_leaving_remembers_the_disabled)
{
    // The first argument picks the root: true puts the folder under the game's rom data, false
    // under the user's data. The CRLF line ends matter, as script_text is checked below to keep
    // them.
    put_addon(true, "a", "Rescue", "property.checkbox(\"Marks\", true)\r\nproperty.slider(\"Minutes\", 1, 30, 1, 5)\r\n");
    put_addon(false, "b", "Ferries", "x = property.checkbox(\"Hard\", true)\n");
    put_addon(false, "c", "");
    rescan();

    entry_t* a = find(selector_t::tab_official, "data/missions/a");
    entry_t* b = find(selector_t::tab_saved, "data/missions/b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(find(selector_t::tab_saved, "data/missions/c"), nullptr) << "no playlist.xml, no entry";
    EXPECT_TRUE(a->enabled);
    EXPECT_EQ(a->location_kind, 1u);
    EXPECT_STREQ(a->name.c_str(), "Rescue");
    EXPECT_NE(std::string(a->script_text.c_str()).find("Marks\", true)\r\n"), std::string::npos);
    EXPECT_FALSE(b->enabled);
    EXPECT_EQ(b->location_kind, 4u);
    EXPECT_STREQ(b->resolved_path().c_str(), "data/missions/b");
    // An official entry resolves to a full path under rom, while a saved one stays relative. The
    // remembered list holds the resolved form, so later checks compare with this string and not
    // with the listed path.
    const std::string a_resolved = a->resolved_path().c_str();
    EXPECT_EQ(a_resolved, data->file("rom") + "/data/missions/a");

    // Off, then Back and a rescan: it stays off; on again, then Back: no longer remembered.
    a->enabled = false;
    selector->collect_disabled_addons(selector->disabled_addons);
    ASSERT_EQ(selector->disabled_addons.size(), 2u);
    EXPECT_EQ(std::string(selector->disabled_addons.get(0).c_str()), a_resolved) << "Official first";
    EXPECT_STREQ(selector->disabled_addons.get(1).c_str(), "data/missions/b");
    // The pointer a is used again without a new find(), so the rescan has to keep the entry object
    // and set its switch from the remembered paths.
    rescan();
    EXPECT_FALSE(a->enabled);
    a->enabled = true;
    // The result is true when nothing was collected. It is false here because b is still in the
    // list, and true at the end of the test, when a is on and b is unreadable. The size going from
    // 2 to 1 shows that the queue is refilled and not appended to.
    EXPECT_FALSE(selector->collect_disabled_addons(selector->disabled_addons));
    ASSERT_EQ(selector->disabled_addons.size(), 1u);
    EXPECT_STREQ(selector->disabled_addons.get(0).c_str(), "data/missions/b");
    rescan();
    EXPECT_TRUE(a->enabled);

    // A playlist that cannot be read names the entry, which is neither collected nor remembered.
    b->enabled = true;
    // Loading the same entry from a folder that does not exist forces the unreadable case. b was
    // switched on first, so its absence from chosen comes from the failed load and not from its
    // switch.
    b->load(ui.ctx, files, mm_string("data/missions/gone"), 4);
    EXPECT_STREQ(b->name.c_str(), "[unknown playlist]");
    mm_queue<env_mod_addon_choice> chosen;
    EXPECT_FALSE(selector->collect_enabled_addons(chosen, true));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(std::string(chosen.get(0).path.c_str()), a_resolved);
    b->enabled = false;
    EXPECT_TRUE(selector->collect_disabled_addons(selector->disabled_addons));
}

TEST_F(addon_selector, toggle_all_switches_the_current_tab_only)
{
    put_addon(true, "a", "A");
    put_addon(true, "z", "Z");
    put_addon(false, "b", "B");
    rescan();
    // This leaves the tab mixed, a on and z off. The first toggle must turn both off; flipping
    // them one by one would turn z on.
    find(selector_t::tab_official, "data/missions/z")->enabled = false;
    ASSERT_EQ(selector->list->current_tab, selector_t::tab_official) << "the Official tab shows first";

    selector->toggle_all(ui.ctx);
    EXPECT_FALSE(find(selector_t::tab_official, "data/missions/a")->enabled);
    EXPECT_FALSE(find(selector_t::tab_official, "data/missions/z")->enabled);
    selector->toggle_all(ui.ctx);
    EXPECT_TRUE(find(selector_t::tab_official, "data/missions/a")->enabled);
    EXPECT_TRUE(find(selector_t::tab_official, "data/missions/z")->enabled);
    EXPECT_FALSE(find(selector_t::tab_saved, "data/missions/b")->enabled);

    // The Saved tab's button switches that tab.
    selector_t::playlist_list::on_saved_tab(ui.ctx, selector->list);
    selector->toggle_all(ui.ctx);
    EXPECT_TRUE(find(selector_t::tab_saved, "data/missions/b")->enabled);
    EXPECT_TRUE(find(selector_t::tab_official, "data/missions/a")->enabled);
}

TEST_F(addon_selector, sorts_by_name_date_and_enabled_and_filters_by_the_search)
{
    put_addon(false, "n1", "Alpha");
    put_addon(false, "n2", "alpha2");
    put_addon(false, "n3", "ALPHA");
    put_addon(false, "n4", "Big Tank 2");
    put_addon(false, "my tank 2 base", "Zulu");
    // Times set by hand, one hour apart, give a date order that does not depend on how fast the
    // folders were written: n1 is the oldest at base, and the folder of Zulu the newest at base
    // plus 4 hours.
    const auto base = std::filesystem::file_time_type::clock::now() - std::chrono::hours(100);
    const char* folders[] = {"n1", "n2", "n3", "n4", "my tank 2 base"};
    for (int i = 0; i < 5; ++i)
        std::filesystem::last_write_time(user.path() + "/data/missions/" + folders[i], base + std::chrono::hours(i));
    selector_t::playlist_list::on_saved_tab(ui.ctx, selector->list);
    rescan();

    // By name: a name before the names it begins with; Alpha and ALPHA are equal.
    const std::string by_name = listed(selector_t::tab_saved);
    // The equal pair may fall either way, so both orders pass.
    EXPECT_TRUE(by_name == "alpha2;Alpha;ALPHA;Big Tank 2;Zulu;" || by_name == "alpha2;ALPHA;Alpha;Big Tank 2;Zulu;")
        << by_name;

    // The search keeps letters, digits and spaces, and looks at names and folders.
    type_search("Tank 2!");
    EXPECT_EQ(selector->sort_mode, selector_t::sort_by_search);
    EXPECT_STREQ(selector->search_text.c_str(), "tank 2");
    // Zulu matches through its folder, "my tank 2 base".
    EXPECT_EQ(listed(selector_t::tab_saved), "Big Tank 2;Zulu;");
    EXPECT_FALSE(find(selector_t::tab_saved, "data/missions/n1")->visible);
    type_search("");
    EXPECT_EQ(selector->sort_mode, selector_t::sort_by_name) << "back to the mode before the search";
    // Compares lengths and not text, because the tie between Alpha and ALPHA may fall differently
    // after a new sort.
    EXPECT_EQ(listed(selector_t::tab_saved).size(), by_name.size());

    // "Group: Date" while searching clears the box; the next update keeps newest first.
    type_search("alpha");
    EXPECT_EQ(listed(selector_t::tab_saved).substr(0, 7), "alpha2;");
    // An emptied box normally brings back the mode before the search, which is by name here. The
    // two steps check that the date mode chosen by the click survives that.
    selector->on_child_click(ui.ctx, selector->group_date_button, 0);
    step();
    EXPECT_STREQ(selector->search_box->get_text().c_str(), "");
    EXPECT_EQ(selector->sort_mode, selector_t::sort_by_date);
    step();
    EXPECT_EQ(selector->sort_mode, selector_t::sort_by_date);
    EXPECT_EQ(listed(selector_t::tab_saved), "Zulu;Big Tank 2;ALPHA;alpha2;Alpha;");

    // Enabled first, then by name.
    find(selector_t::tab_saved, "data/missions/n4")->enabled = true;
    selector->on_child_click(ui.ctx, selector->group_enabled_button, 0);
    // The 18 characters are "Big Tank 2;" (11) and "alpha2;" (7); cutting there leaves out the
    // tied names that follow.
    EXPECT_EQ(listed(selector_t::tab_saved).substr(0, 18), "Big Tank 2;alpha2;");
    // The stacked entries follow the order from the top.
    const auto& items = tab(selector_t::tab_saved).entries->items;
    EXPECT_FLOAT_EQ(items.get(0)->y, 0.0f);
    // y falls going down, so the second entry sits at minus the first one's height and a gap of
    // 0.02.
    EXPECT_FLOAT_EQ(items.get(1)->y, -(items.get(0)->height + 0.02f));
}
