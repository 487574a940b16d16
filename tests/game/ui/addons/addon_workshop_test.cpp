/*
 * Runs the selector's workshop query against a fake backend and checks the entries that reach the
 * Workshop tab. refresh_list() starts a query and leaves query_pending set; answer_query() then
 * alternates API callbacks and UI steps until the answer has arrived. Between refreshes the tests
 * change the fake's time stamp or result to reach the other cases.
 */
#include "engine/platform/mm_steam_api.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "tests/game/ui/addons/addon_selector_fixture.h"

#include "support/fake_workshop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{

using selector_t = c_ui_env_mod_selector;

class addon_workshop : public test_addon_selector
{
protected:
    void SetUp() override
    {
        test_addon_selector::SetUp();
        for (uint64_t id : {21u, 22u})
        {
            workshop.items.push_back({id, steam_ugc_file_type_community, 0, "item", "", "Environment Mod"});
            const std::string folder = outside.path() + "/item" + std::to_string(id);
            std::filesystem::create_directories(folder + "/playlist");
            std::ofstream(folder + "/playlist/playlist.xml") << playlist_xml("Item " + std::to_string(id));
        }
        // Both items have a folder with a playlist, but just 21 gets an install record, so the
        // install state alone decides that 22 is not listed.
        workshop.installed[21] = {10, outside.path() + "/item21", 1000};
        steam_workshop_set_backend(&workshop);
        ASSERT_TRUE(steam_api_init());
    }

    void TearDown() override
    {
        steam_api_shutdown();
        // The backend is a member of this fixture and was registered by address, so the pointer is
        // cleared before the object is destroyed.
        steam_workshop_set_backend(nullptr);
        test_addon_selector::TearDown();
    }

    // Runs the layer's callbacks and UI steps until the query is answered.
    void answer_query()
    {
        // The 20 second limit keeps an unanswered query from hanging the run; the loop then ends
        // with query_pending still set.
        const auto started = std::chrono::steady_clock::now();
        while (selector->query_pending && std::chrono::steady_clock::now() - started < std::chrono::seconds(20))
        {
            steam_api_run_callbacks();
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        step();
    }

    test_fake_workshop workshop;
    test_temp_folder outside;
};

} // namespace

TEST_F(addon_workshop, installed_items_are_listed_disabled_under_their_playlist_folder)
{
    selector->refresh_list(platform, ui.ctx, false);
    EXPECT_TRUE(selector->query_pending);
    step();
    EXPECT_EQ(selector->loading_icon->alpha, 255) << "the icon shows while the query runs";
    answer_query();
    EXPECT_FALSE(selector->query_pending);
    EXPECT_EQ(selector->loading_icon->alpha, 0);
    ASSERT_FALSE(workshop.queries.empty());
    EXPECT_EQ(workshop.queries.back().required_tags, (std::vector<std::string>{"Mission", "Environment Mod"}));

    // Held by reference, so the size check at the end sees the container after two more refreshes:
    // the reload reuses the entry and adds no second one.
    auto& items = tab(selector_t::tab_workshop).entries->items;
    ASSERT_EQ(items.size(), 1u) << "the item not installed is skipped";
    const std::string path = outside.path() + "/item21/playlist";
    entry_t* item = find(selector_t::tab_workshop, path.c_str());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->location_kind, 3u);
    EXPECT_TRUE(item->is_workshop);
    EXPECT_FALSE(item->enabled);
    EXPECT_EQ(item->time_stamp, 1000u);
    EXPECT_STREQ(item->name.c_str(), "Item 21");

    // The same stamp again: the playlist is not read again; a new one reloads it.
    std::ofstream(outside.path() + "/item21/playlist/playlist.xml") << playlist_xml("Renamed");
    // Workshop entries start disabled, so a reload that fell back to the default would be caught
    // by the last check on this switch.
    item->enabled = true;
    selector->refresh_list(platform, ui.ctx, false);
    answer_query();
    EXPECT_STREQ(item->name.c_str(), "Item 21");
    workshop.installed[21].time_stamp = 2000;
    selector->refresh_list(platform, ui.ctx, false);
    answer_query();
    EXPECT_STREQ(item->name.c_str(), "Renamed");
    EXPECT_TRUE(item->enabled) << "a reload keeps the switch";
    EXPECT_EQ(items.size(), 1u);
}

TEST_F(addon_workshop, a_failed_query_ends_the_wait)
{
    // A failed answer must clear query_pending just as a good one does. Item 21 is still
    // installed, yet the tab stays empty.
    workshop.query_result = steam_result_fail;
    selector->refresh_list(platform, ui.ctx, false);
    answer_query();
    EXPECT_FALSE(selector->query_pending);
    EXPECT_TRUE(tab(selector_t::tab_workshop).entries->items.empty());
}
