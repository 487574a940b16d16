/*
 * Runs the editor's load view against files in a temporary user folder and a simulated Workshop. A
 * refresh lists the folders and sends a Workshop query; the answers collect in the view page by
 * page, and the view's next update merges them into the grid. Every listing goes through one
 * merge, which finds tiles by path, updates changed ones in place and adds the rest. The tests
 * follow tiles by pointer to tell an update from a rebuild, and also cover tab switching, layout
 * and views removed in mid-query.
 */
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/templates/mm_file_directory_list.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view_tab.h"
#include "game/editors/vehicle/ui/file_views/file_grid_listing_merge.h"

#include "support/file_view_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using load_view_t = c_ui_vehicle_editor_load_vehicle_view;

class load_vehicle_view : public file_view_test
{
protected:
    void SetUp() override
    {
        file_view_test::SetUp();
        // Two of the numbers come back on the tiles: 11 is sent when a tile is clicked, and 9 when
        // a saved vehicle is to be deleted.
        view = screen->add_child(ui.ctx, new load_view_t(&files, 11, 9, 12));
        // As the root shows it when it opens the view: a hidden view is not updated.
        view->set_shown(true, true);
    }

    void refresh_and_answer()
    {
        view->refresh(ui.ctx);
        // The Workshop answer arrives through callbacks, so refresh returns too early to check the
        // grids; the loading flag falls when the last answer is in.
        answer_until([this] { return !view->tab_workshop->loading; });
    }

    // Returns the first tile with exactly this name, or null. Names need not be unique, so look
    // for paths where two folders may hold the same name.
    static const c_ui_element_file_thumbnail* named(const c_ui_element_file_grid& grid, const char* name)
    {
        for (const c_ui_element_file_thumbnail* tile : grid.entries)
            if (tile->name.equals_c_string(name))
                return tile;
        return nullptr;
    }

    const c_ui_element_file_grid& saved() const { return *view->tab_saved->grid; }

    load_view_t* view = nullptr;
};

// The grid shows the newest file first, so b (2000) stands before a (1000), and notes.txt is
// passed over.
TEST_F(load_vehicle_view, a_refresh_only_adds_and_updates_and_a_changed_file_is_updated_in_place)
{
    write_user_file("data/vehicles/a.xml", 1000);
    write_user_file("data/vehicles/b.xml", 2000);
    write_user_file("data/vehicles/notes.txt", 3000);
    refresh_and_answer();
    ASSERT_EQ(names(saved()), (std::vector<std::string>{"b", "a"}));
    c_ui_element_file_thumbnail* a = saved().entries.get(1);
    c_ui_element_file_thumbnail* b = saved().entries.get(0);
    EXPECT_STREQ(a->path.c_str(), "data/vehicles/a.xml");
    EXPECT_STREQ(a->thumbnail_path.c_str(), "data/vehicles/a.png");
    EXPECT_EQ(a->root_kind, mm_file_root_user_data);
    EXPECT_EQ(a->delete_event_id, 9u);
    EXPECT_EQ(a->click_event_id, 11u);
    // Reading a preview again replaces the image element, so an unchanged pointer means the
    // preview was left alone.
    const mm_ui_element* a_image = a->image;
    const mm_ui_element* b_image = b->image;
    // Copied into a string, because the update overwrites the tile's own text.
    const std::string b_date = b->date.c_str();

    // Nothing changed: the same tiles, their previews not read again.
    refresh_and_answer();
    ASSERT_EQ(saved().entries.size(), 2u);
    EXPECT_EQ(saved().entries.get(0), b);
    EXPECT_EQ(a->image, a_image);
    EXPECT_EQ(b->image, b_image);

    // b is saved again and a deleted outside: b's tile gets its date and preview in place,
    // a stays listed.
    write_user_file("data/vehicles/b.xml", 500000);
    // The next listing no longer holds a, but a refresh takes no tile away, so the tile must
    // survive.
    std::filesystem::remove(user + "/data/vehicles/a.xml");
    refresh_and_answer();
    ASSERT_EQ(saved().entries.size(), 2u);
    EXPECT_EQ(saved().entries.get(0), b);
    EXPECT_EQ(saved().entries.get(1), a);
    EXPECT_EQ(b->time, 500000u);
    // The old time of 2000 seconds and the new one of 500000 lie more than five days apart, so the
    // printed dates must differ.
    EXPECT_NE(b->date.c_str(), b_date);
    EXPECT_NE(b->image, b_image);
    EXPECT_STREQ(b->thumbnail_path.c_str(), "data/vehicles/b.png");
    EXPECT_EQ(a->image, a_image);
}

// A tile is known by its path and not by its name, so tmp/boat.xml and boat.xml give two tiles
// called "boat". The order follows the times 500, 400, 300 and 50.
TEST_F(load_vehicle_view, autosaves_come_first_and_same_names_in_two_folders_stay_apart)
{
    // The grid shows its tiles newest first: the autosaves are the newest files.
    write_user_file("data/vehicles/tmp/boat.xml", 400);
    write_user_file("data/vehicles/tmp/autosave.xml", 500);
    write_user_file("data/vehicles/boat.xml", 300);
    write_user_file("data/vehicles/Raft.xml", 50);
    refresh_and_answer();
    EXPECT_EQ(paths(saved()), (std::vector<std::string>{"data/vehicles/tmp/autosave.xml", "data/vehicles/tmp/boat.xml",
                                                        "data/vehicles/boat.xml", "data/vehicles/Raft.xml"}));
    EXPECT_EQ(names(saved()), (std::vector<std::string>{"autosave", "boat", "boat", "Raft"}));

    // A file saved since is added; the listing finds the others again by their paths.
    write_user_file("data/vehicles/new.xml", 900);
    // The file with time 900 must come out in front of the tiles that were already there. Matching
    // by name would mix up the two boats at this point.
    refresh_and_answer();
    EXPECT_EQ(names(saved()), (std::vector<std::string>{"new", "autosave", "boat", "boat", "Raft"}));
}

TEST_F(load_vehicle_view, the_presets_tab_lists_the_games_vehicles_by_their_words)
{
    refresh_and_answer();
    std::vector<std::string> listed = names(*view->tab_presets->grid);
    // Sorted here because the grid goes by file time, and this test does not set the times of the
    // presets.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"Field Buggy", "Simple Raft", "Small Motor Boat"}));
    for (const c_ui_element_file_thumbnail* tile : view->tab_presets->grid->entries)
    {
        EXPECT_EQ(tile->root_kind, mm_file_root_rom);
        // An id of 0 stands for no delete command: presets can be opened, with the same click
        // number as saved vehicles, but not deleted.
        EXPECT_EQ(tile->delete_event_id, 0u);
        EXPECT_EQ(tile->click_event_id, 11u);
        // The prefix is 30 characters long; a changed folder needs a changed count too.
        EXPECT_TRUE(tile->path.substr(0, 30).equals_c_string("data/preset_vehicles_advanced/")) << tile->path.c_str();
    }
}

// Backups lose their number in the name, so only the paths can tell the three tiles apart. With
// times 100, 101 and 102 the highest number comes first.
TEST_F(load_vehicle_view, backups_are_all_autosave_without_a_delete_button)
{
    for (int i = 0; i < 3; ++i)
        write_user_file("data/backups/vehicles/autosave" + std::to_string(i) + ".xml", 100 + i);
    refresh_and_answer();
    // Shown, so that a delete button would get the tab's alpha.
    view->select_tab(4);
    // Gives the change of tab time to finish, so a button that followed the tab's fade would be
    // visible by now.
    for (int i = 0; i < 30; ++i)
        step();
    const c_ui_element_file_grid& backups = *view->tab_backups->grid;
    EXPECT_EQ(paths(backups), (std::vector<std::string>{"data/backups/vehicles/autosave2.xml",
                                                        "data/backups/vehicles/autosave1.xml",
                                                        "data/backups/vehicles/autosave0.xml"}));
    for (const c_ui_element_file_thumbnail* tile : backups.entries)
    {
        EXPECT_STREQ(tile->name.c_str(), "autosave");
        EXPECT_EQ(tile->delete_event_id, 0u);
        // The button element exists even without a delete command; it is merely kept invisible, so
        // the pointer is checked before it is read.
        ASSERT_NE(tile->delete_button, nullptr);
        EXPECT_EQ(tile->delete_button->visible, 0);
        EXPECT_EQ(tile->click_event_id, 11u);
    }
    // The backups lie in a folder of their own and must not leak into the saved tab.
    EXPECT_TRUE(saved().entries.empty());
}

// The tile's path is the rule's prefix, the base name and ".xml"; the folder that the listing
// reported is dropped. The naming decides only the shown name: words turns underscores into spaces
// and capitalises, base keeps the name as it is, and autosave replaces it.
TEST_F(load_vehicle_view, the_merge_names_tiles_by_its_rule)
{
    struct case_t
    {
        const char16_t* listed;
        uint32_t naming;
        const char* name;
        const char* file;
    };
    // Only the last extension is cut, so "boat.mk2.xml" keeps "boat.mk2". The last two cases have
    // no extension: "plain" has no folder either, and the dot in "/a.b/c" belongs to the folder
    // and must not be taken for one.
    const case_t cases[] = {
        {u"/p/big_red_boat.xml", file_grid_naming_words, "Big Red Boat", "data/p/big_red_boat.xml"},
        {u"/p/boat.mk2.xml", file_grid_naming_base, "boat.mk2", "data/p/boat.mk2.xml"},
        {u"/p/old_tug.xml", file_grid_naming_base, "old_tug", "data/p/old_tug.xml"},
        {u"/p/autosave7.xml", file_grid_naming_autosave, "autosave", "data/p/autosave7.xml"},
        {u"plain", file_grid_naming_base, "plain", "data/p/plain.xml"},
        {u"/a.b/c", file_grid_naming_base, "c", "data/p/c.xml"},
    };
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.name);
        mm_queue<c_file_directory_entry> listing;
        c_file_directory_entry* entry = listing.emplace_back();
        entry->path = c.listed;
        entry->time = 7;
        file_grid_listing_rule rule;
        rule.prefix = mm_string("data/p/");
        rule.naming = c.naming;
        rule.location_kind = mm_file_root_rom;
        c_ui_element_file_grid& grid = *view->tab_presets->grid;
        // The presets grid is only borrowed; emptying it for each case makes the new tile entry 0.
        grid.clear(ui.ctx);
        // The result counts tiles that were added or changed, not the files listed.
        EXPECT_EQ(file_grid_merge_listing(ui.ctx, grid, listing, rule), 1u);
        ASSERT_EQ(grid.entries.size(), 1u);
        EXPECT_STREQ(grid.entries.get(0)->name.c_str(), c.name);
        EXPECT_STREQ(grid.entries.get(0)->path.c_str(), c.file);
        EXPECT_EQ(grid.entries.get(0)->root_kind, mm_file_root_rom);
        // The rule sets no delete command, and the tile must then carry 0.
        EXPECT_EQ(grid.entries.get(0)->delete_event_id, 0u);
    }
}

// The merge sorts only the new arrivals. Tiles that are already in the grid keep their places,
// even when their time changes.
TEST_F(load_vehicle_view, the_merge_adds_a_listing_newest_first_behind_the_tiles_there)
{
    c_ui_element_file_grid& grid = *view->tab_presets->grid;
    auto listing_of = [](std::vector<std::pair<const char16_t*, uint64_t>> files) {
        mm_queue<c_file_directory_entry> listing;
        for (const auto& [path, time] : files)
        {
            c_file_directory_entry* entry = listing.emplace_back();
            entry->path = path;
            entry->time = time;
        }
        return listing;
    };
    const file_grid_listing_rule rule{mm_string("p/"), file_grid_naming_base, false, mm_file_root_rom};
    // Listed with times 1, 3 and 2, the files end up as c, b, a, and all three count as added.
    mm_queue<c_file_directory_entry> first = listing_of({{u"/a.xml", 1}, {u"/c.xml", 3}, {u"/b.xml", 2}});
    EXPECT_EQ(file_grid_merge_listing(ui.ctx, grid, first, rule), 3u);
    // Found again by path whatever its case; the changed one is not moved.
    mm_queue<c_file_directory_entry> second = listing_of({{u"/A.xml", 1}, {u"/B.xml", 9}, {u"/d.xml", 0}});
    // A.xml has the same time as a and does not count; B.xml changes b from 2 to 9 and d.xml is
    // new, which makes 2.
    EXPECT_EQ(file_grid_merge_listing(ui.ctx, grid, second, rule), 2u);
    // b keeps its name and its second place although 9 is now the newest time, and d goes behind
    // the others.
    EXPECT_EQ(names(grid), (std::vector<std::string>{"c", "b", "a", "d"}));
    EXPECT_EQ(grid.entries.get(1)->time, 9u);
}

// Each tab's spinner stands in its top-right corner below the shelf, and its scroll
// container spans the tab's width from below the separator down to the tab's bottom.
TEST_F(load_vehicle_view, a_tabs_spinner_and_scroll_container_stand_in_place)
{
    // There is no tab 3, so the numbers jump from 2 to 4.
    for (uint32_t n : {0u, 1u, 2u, 4u})
    {
        SCOPED_TRACE(n);
        view->select_tab(n);
        // The tab must have come to rest first, or the positions would be measured in mid-slide.
        for (int i = 0; i < 30; ++i)
            step();
        const c_ui_vehicle_editor_load_vehicle_view::tab& page = *view->tab_numbered(n);
        const mm_vec2 at = corner(page);
        const mm_vec2 spinner = corner(*page.loading_icon);
        // The corner is the lower left one, so adding the width gives the right edge, which must
        // meet the tab's.
        EXPECT_NEAR(spinner.x + page.loading_icon->width, at.x + page.width, 1e-4f);
        // Heights count upwards: in a tab 1.0 high whose corner is at 0, the spinner's top edge
        // lies at 0.745 and the scroll container's at 0.595.
        EXPECT_NEAR(spinner.y + page.loading_icon->height, at.y + page.height - 0.255f, 1e-4f);
        const mm_vec2 scroll = corner(*page.scroll);
        EXPECT_NEAR(scroll.x, at.x, 1e-4f);
        EXPECT_NEAR(scroll.y, at.y, 1e-4f);
        EXPECT_NEAR(scroll.y + page.scroll->height, at.y + page.height - 0.405f, 1e-4f);
    }
}

// A button's position and its tab's number are not the same: the fourth button, index 3, opens tab
// 4. Code that used the index as the number would ask for tab 3, which is null.
TEST_F(load_vehicle_view, the_tab_buttons_show_tabs_0_1_2_and_4)
{
    for (int i = 0; i < 30; ++i)
        step();
    const uint32_t numbers[] = {0, 1, 2, 4};
    for (uint32_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(numbers[i]);
        const mm_vec2 at = corner(*view->tab_buttons->tabs.get(i));
        // The offsets reach from the button's lower left corner to a point inside it.
        click_at(at.x + 0.1f, at.y + 0.05f);
        step();
        EXPECT_EQ(view->current_tab, numbers[i]);
        // Exactly one tab may be shown at a time, so the others are checked as well.
        for (uint32_t n : numbers)
            EXPECT_EQ(view->tab_numbered(n)->shown, n == numbers[i]);
    }
    // Selected by the editor, not by a click: the buttons follow.
    view->select_tab(2);
    // Indexed by position; for the first three buttons this equals the tab's number.
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(view->tab_buttons->tabs.get(i)->selected, i == 2 ? 1 : 0);
    EXPECT_EQ(view->tab_numbered(3), nullptr);
}

// Follows a query over three pages. The items with ids from 200 on each try one rule: two designs
// in one folder, not installed, another tag, and installed but empty.
TEST_F(load_vehicle_view, subscribed_items_arrive_page_by_page_with_the_badge)
{
    // The last argument is the install time, equal to the id, which is why "Item 1" is later
    // expected to have time 1.
    for (uint64_t id = 1; id <= 120; ++id)
        add_item(id, "Vehicle,Sea", {"vehicle.xml"}, uint32_t(id));
    add_item(200, "Vehicle", {"b.xml", "a.xml"});
    // Written in lower case where others have "Vehicle": the query asks for "vehicle", and both
    // spellings count as a match.
    add_item(201, "vehicle", {});
    add_item(202, "Mission", {"m.xml"});
    add_item(203, "vehicle", {});
    workshop.installed[203] = {10, outside.file("empty203"), 1};
    std::filesystem::create_directories(outside.file("empty203"));
    view->select_tab(1);
    // Lets the tab settle, so the spinner's alpha of 0 is its idle state and not part of a fade.
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_EQ(view->tab_workshop->loading_icon->alpha, 0);

    view->refresh(ui.ctx);
    step();
    EXPECT_GT(view->tab_workshop->loading_icon->alpha, 0) << "the spinner shows while the query runs";
    ASSERT_FALSE(workshop.queries.empty());
    EXPECT_EQ(workshop.queries[0].list_type, steam_ugc_list_subscribed);
    EXPECT_EQ(workshop.queries[0].required_tags, (std::vector<std::string>{"vehicle"}));
    EXPECT_TRUE(view->tab_workshop->loading);
    // The records pile up between updates, so each page shows as a step of the count.
    std::vector<uint32_t> counts;
    std::vector<bool> loading;
    const auto started = std::chrono::steady_clock::now();
    // The time limit turns a query that never finishes into a failed check instead of a hung test.
    while (view->tab_workshop->loading && std::chrono::steady_clock::now() - started < std::chrono::seconds(20))
    {
        // Only callbacks run in this loop. A step would let the view's update merge the results
        // and empty the list, and the size of each page could no longer be seen.
        const uint32_t before = view->workshop_results.size();
        steam_api_run_callbacks();
        if (view->workshop_results.size() != before)
        {
            counts.push_back(view->workshop_results.size());
            loading.push_back(view->tab_workshop->loading);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // 123 items carry the tag; 201 is not installed. Page 3 holds 20 + 200, 203 and 201.
    EXPECT_EQ(counts, (std::vector<uint32_t>{50, 100, 122}));
    // The flag falls together with the last page, not one callback later.
    EXPECT_EQ(loading, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(view->tab_workshop->grid->entries.empty()) << "merged by the update";

    // This update moves the collected results into the grid, after which the list must be empty
    // and the spinner gone.
    step();
    EXPECT_EQ(view->tab_workshop->loading_icon->alpha, 0);
    const c_ui_element_file_grid& grid = *view->tab_workshop->grid;
    // Of the 122 results, item 203 has an empty folder and gives no tile, which leaves 121.
    ASSERT_EQ(grid.entries.size(), 121u) << "an item without a design file is left out";
    EXPECT_TRUE(view->workshop_results.empty());
    for (const c_ui_element_file_thumbnail* tile : grid.entries)
    {
        EXPECT_NE(tile->badge, nullptr);
        // The items lie outside both the user folder and the game's files, so their tiles carry
        // full paths.
        EXPECT_EQ(tile->root_kind, mm_file_root_absolute);
        EXPECT_EQ(tile->delete_event_id, 0u);
    }
    const c_ui_element_file_thumbnail* first = named(grid, "Item 1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->path.c_str(), outside.file("item1") + "/vehicle.xml");
    EXPECT_EQ(first->thumbnail_path.c_str(), outside.file("item1") + "/workshop_preview.png");
    EXPECT_EQ(first->time, 1u) << "the install time stamp";
    uint32_t twice = 0;
    for (const c_ui_element_file_thumbnail* tile : grid.entries)
        twice += tile->name.equals_c_string("Item 200") ? 1 : 0;
    EXPECT_EQ(twice, 1u) << "a folder with two designs is listed once";
    // Item 201 was dropped when the answer came in, because it is not installed; item 202 never
    // matched the tag.
    EXPECT_EQ(named(grid, "Item 201"), nullptr);
    EXPECT_EQ(named(grid, "Item 202"), nullptr);

    // Asked again, nothing new; a newer install time updates the tile in place.
    ASSERT_NE(named(grid, "Item 7"), nullptr);
    // The tiles' images are remembered for one item that will change and one that will not.
    const mm_ui_element* seven_image = named(grid, "Item 7")->image;
    const mm_ui_element* eight_image = named(grid, "Item 8")->image;
    // Moves the stamp from 7 to 9000; the path stays the same, so the merge finds the same tile
    // again.
    workshop.installed[7].time_stamp = 9000;
    view->refresh(ui.ctx);
    answer_until([this] { return !view->tab_workshop->loading; });
    // The wait may end before the view's update has merged the last page, so one more step is
    // made.
    step();
    EXPECT_EQ(grid.entries.size(), 121u);
    ASSERT_NE(named(grid, "Item 7"), nullptr);
    EXPECT_EQ(named(grid, "Item 7")->time, 9000u);
    EXPECT_NE(named(grid, "Item 7")->image, seven_image) << "its preview is read again";
    EXPECT_EQ(named(grid, "Item 8")->image, eight_image);
}

TEST_F(load_vehicle_view, a_query_that_cannot_be_answered_ends_the_wait)
{
    workshop.query_result = steam_result_fail;
    add_item(1, "vehicle", {"v.xml"});
    // With the API shut down the query cannot even be sent, so no callback will come to clear the
    // loading flag; refresh must do it before it returns.
    steam_api_shutdown();
    view->refresh(ui.ctx);
    EXPECT_FALSE(view->tab_workshop->loading) << "a query that cannot be sent answers at once";
    // Started again, because the shutdown affects the whole process and not just this view.
    ASSERT_TRUE(steam_api_init());
}

// Each file view with a Workshop query: removed while the query is in flight, it gets no
// answer (ASan) and leaves no query open.
TEST_F(load_vehicle_view, a_view_removed_with_its_query_in_flight_gets_no_answer)
{
    // Carries both tags, so the vehicle query and the microcontroller queries each have an item to
    // find.
    add_item(1, "vehicle,Microcontroller", {"v.xml"});
    struct case_t
    {
        const char* what;
        std::function<c_ui_element_view_container*()> make;
        // Takes the common base, so each case casts back to the type that its own make created;
        // keep the two lambdas of a case in step.
        std::function<void(c_ui_element_view_container*)> refresh;
    };
    const case_t cases[] = {
        {"load vehicle", [this] { return screen->add_child(ui.ctx, new load_view_t(&files, 11, 9, 12)); },
         [this](c_ui_element_view_container* v) { static_cast<load_view_t*>(v)->refresh(ui.ctx); }},
        {"load microcontroller",
         [this] { return screen->add_child(ui.ctx, new c_ui_vehicle_editor_load_microprocessor_view(&files)); },
         [this](c_ui_element_view_container* v) {
             static_cast<c_ui_vehicle_editor_load_microprocessor_view*>(v)->refresh(ui.ctx);
         }},
        {"save microcontroller",
         [this] { return screen->add_child(ui.ctx, new c_ui_vehicle_editor_save_microprocessor_view(&files)); },
         [this](c_ui_element_view_container* v) {
             static_cast<c_ui_vehicle_editor_save_microprocessor_view*>(v)->refresh(ui.ctx);
         }},
    };
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.what);
        c_ui_element_view_container* removed = c.make();
        removed->set_shown(true, true);
        // The list of queries grows from case to case, so the count is taken relative to the state
        // before the refresh.
        const size_t asked = workshop.queries.size();
        c.refresh(removed);
        // Checked before any callback runs, which proves that the query is really still in flight
        // when the view is removed.
        ASSERT_EQ(workshop.queries.size(), asked + 1);
        EXPECT_EQ(steam_ugc_open_query_count(), 1u);
        screen->remove_child(ui.ctx, removed);
        EXPECT_EQ(steam_ugc_open_query_count(), 0u);
        // Fifty rounds a millisecond apart give a late answer time to arrive; one still aimed at
        // the removed view would touch freed memory here.
        for (int i = 0; i < 50; ++i)
        {
            steam_api_run_callbacks();
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

} // namespace
