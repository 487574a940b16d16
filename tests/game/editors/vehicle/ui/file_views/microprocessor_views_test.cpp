/*
 * Drives the microprocessor load and save views on a simulated screen, user folder and workshop
 * service, and checks what they list and which commands their buttons post. Each fixture adds one
 * view to the inherited screen; a test then sets up files or workshop items, calls refresh and
 * runs frames and callbacks. Order matters: items must exist before refresh, and because the
 * workshop answers later, its list is checked after the tab's loading flag drops. Both views
 * accept workshop items under three tag spellings, one of them lacking an o.
 */
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/files/c_ui_element_file_list_entry.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_microprocessor_view_tab.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"
#include "game/logic/microcontroller_workshop_tags.h"

#include "support/file_view_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using load_mc_t = c_ui_vehicle_editor_load_microprocessor_view;
using save_mc_t = c_ui_vehicle_editor_save_microprocessor_view;

// The new view is handed to the screen as a child and nothing here deletes it, so the view pointer
// is only borrowed.
class load_microprocessor_view : public file_view_test
{
protected:
    void SetUp() override
    {
        file_view_test::SetUp();
        view = screen->add_child(ui.ctx, new load_mc_t(&files));
        view->set_shown(true, true);
    }

    // refresh only starts the workshop query, so its tiles are not there on return. The lambda
    // reads the loading flag afresh on each round, which lets the wait end once the answers are
    // in.
    void refresh_and_answer()
    {
        view->refresh(ui.ctx);
        answer_until([this] { return !view->tab_workshop->loading; });
    }

    load_mc_t* view = nullptr;
};

class save_microprocessor_view : public file_view_test
{
protected:
    void SetUp() override
    {
        file_view_test::SetUp();
        view = screen->add_child(ui.ctx, new save_mc_t(&files));
        view->set_shown(true, true);
    }

    // Push order matters to callers: the paging test relies on it to place an item on the first or
    // second page. The id gives both texts, so 7 becomes "Design 7" with the description "about
    // 7"; tags is one comma-separated string.
    void published(uint64_t id, uint32_t time, const std::string& tags = "Microcontroller")
    {
        const std::string number = std::to_string(id);
        workshop.items.push_back(
            {id, steam_ugc_file_type_community, time, "Design " + number, "about " + number, tags});
    }

    // Names come out in list order, so index 0 is the top row. The new row is the list's header
    // and does not appear here.
    std::vector<std::string> row_names() const
    {
        std::vector<std::string> out;
        for (const c_ui_element_file_list_entry* row : view->tab_workshop->list->entries)
            out.push_back(row->name.c_str());
        return out;
    }

    save_mc_t* view = nullptr;
};

// The filler appends: the tag already queued stays first and the size goes from 1 to 4. The
// spelling that lacks an o is expected as it stands, because items published under it must still
// be found, like item 1 in the next test.
TEST(microcontroller_workshop_tags, the_three_spellings_in_order)
{
    mm_queue<mm_string> tags;
    *tags.emplace_back() = mm_string("kept");
    microcontroller_workshop_tags_fill(tags);
    ASSERT_EQ(tags.size(), 4u);
    EXPECT_STREQ(tags.get(0).c_str(), "kept");
    EXPECT_STREQ(tags.get(1).c_str(), "Microcontroller");
    EXPECT_STREQ(tags.get(2).c_str(), "Micrcontroller");
    EXPECT_STREQ(tags.get(3).c_str(), "Microprocessor");
}

// Matching ignores case and compares whole tags within the comma-separated string. Item 2 passes
// on its second tag and item 3 despite its capitals, while item 5 fails because of its trailing s.
TEST_F(load_microprocessor_view, workshop_items_are_matched_on_any_spelling_of_the_tag)
{
    add_item(1, "Micrcontroller", {"a.xml"});
    add_item(2, "vehicle,microprocessor", {"b.xml"});
    add_item(3, "MICROCONTROLLER", {"c.xml"});
    add_item(4, "vehicle", {"d.xml"});
    add_item(5, "Microcontrollers", {"e.xml"});
    refresh_and_answer();
    ASSERT_FALSE(workshop.queries.empty());
    EXPECT_TRUE(workshop.queries[0].required_tags.empty()) << "matched here, not by the service";
    EXPECT_EQ(workshop.queries[0].list_type, steam_ugc_list_subscribed);
    std::vector<std::string> listed = names(*view->tab_workshop->grid);
    // Sorting makes the comparison independent of the order in which the grid holds its tiles.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"Item 1", "Item 2", "Item 3"}));
    // A delete id of 0 means workshop tiles offer no delete command, unlike the saved and backup
    // tiles, which carry 126.
    for (const c_ui_element_file_thumbnail* tile : view->tab_workshop->grid->entries)
    {
        EXPECT_EQ(tile->delete_event_id, 0u);
        EXPECT_NE(tile->badge, nullptr);
        EXPECT_EQ(tile->click_event_id, 128u);
    }
}

// Both grids run newest first by file time: 300 before 200, and 150 before 100. readme.txt has the
// latest time of all, 900, yet is left out, so only the xml files are listed.
TEST_F(load_microprocessor_view, saved_designs_and_deletable_backups)
{
    write_user_file("data/microprocessors/tmp/autosave.xml", 300);
    write_user_file("data/microprocessors/pump.xml", 200);
    write_user_file("data/microprocessors/readme.txt", 900);
    write_user_file("data/backups/microprocessors/autosave0.xml", 100);
    write_user_file("data/backups/microprocessors/autosave1.xml", 150);
    refresh_and_answer();
    // Shown, so that the delete buttons get the tab's alpha.
    view->select_tab(2);
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_EQ(paths(*view->tab_saved->grid),
              (std::vector<std::string>{"data/microprocessors/tmp/autosave.xml", "data/microprocessors/pump.xml"}));
    const c_ui_element_file_grid& backups = *view->tab_backups->grid;
    EXPECT_EQ(paths(backups), (std::vector<std::string>{"data/backups/microprocessors/autosave1.xml",
                                                        "data/backups/microprocessors/autosave0.xml"}));
    for (const c_ui_element_file_grid* grid : {view->tab_saved->grid, view->tab_backups->grid})
        for (const c_ui_element_file_thumbnail* tile : grid->entries)
        {
            EXPECT_EQ(tile->click_event_id, 128u);
            EXPECT_EQ(tile->delete_event_id, 126u);
        }
    for (const c_ui_element_file_thumbnail* tile : backups.entries)
    {
        // The trailing digit is dropped from a backup's name, so autosave0 and autosave1 both show
        // as "autosave" and only their paths tell them apart.
        EXPECT_STREQ(tile->name.c_str(), "autosave");
        ASSERT_NE(tile->delete_button, nullptr);
        EXPECT_NE(tile->delete_button->visible, 0);
    }
}

TEST_F(load_microprocessor_view, the_tab_buttons_select_themselves_and_their_tab)
{
    for (int i = 0; i < 30; ++i)
        step();
    // Ending on tab 1 makes the later select_tab(2) a real change, so the button state checked
    // there cannot be left over from a click.
    for (uint32_t i : {2u, 0u, 1u})
    {
        SCOPED_TRACE(i);
        const mm_vec2 at = corner(*view->tab_buttons->tabs.get(i));
        click_at(at.x + 0.1f, at.y + 0.05f);
        step();
        EXPECT_EQ(view->current_tab, i);
        for (uint32_t n = 0; n < 3; ++n)
        {
            EXPECT_EQ(view->tab_numbered(n)->shown, n == i);
            EXPECT_EQ(view->tab_buttons->tabs.get(n)->selected, n == i ? 1 : 0);
        }
    }
    // Selected by the editor, not by a click: the buttons follow too.
    view->select_tab(2);
    // No frame runs after select_tab, so the buttons must be updated within the call itself.
    EXPECT_EQ(view->tab_buttons->tabs.get(2)->selected, 1);
    EXPECT_EQ(view->tab_buttons->tabs.get(1)->selected, 0);
}

// Of the 53 pushed entries, 51 become rows: the second delivery of item 7 updates its existing
// row, and item 9 is dropped for its tag although its time, 999, would put it on top.
TEST_F(save_microprocessor_view, the_workshop_list_holds_one_row_per_published_item_newest_first)
{
    // Item 7 is on the first page and again, updated, on the second.
    published(7, 100);
    for (uint64_t id = 100; id < 149; ++id)
        published(id, 50, "Microprocessor");
    published(7, 400);
    published(8, 300, "micrcontroller,Land");
    published(9, 999, "vehicle");

    view->refresh(ui.ctx);
    ASSERT_FALSE(workshop.queries.empty());
    EXPECT_EQ(workshop.queries[0].list_type, steam_ugc_list_published);
    EXPECT_TRUE(view->tab_workshop->loading);
    step();
    EXPECT_TRUE(view->tab_workshop->list->entries.empty()) << "only the new row until the first page";
    // The new row is the header, not an entry, which is why the list can be empty and still show
    // it.
    ASSERT_NE(view->tab_workshop->list->header, nullptr);

    answer_until([this] { return !view->tab_workshop->loading; });
    step();
    const c_ui_element_file_list& list = *view->tab_workshop->list;
    ASSERT_EQ(list.entries.size(), 51u);
    EXPECT_EQ(row_names()[0], "Design 7");
    EXPECT_EQ(row_names()[1], "Design 8");
    uint32_t sevens = 0;
    for (const c_ui_element_file_list_entry* row : list.entries)
    {
        // A row's path holds the published id as decimal text, so counting "7" finds a duplicate
        // of that item.
        sevens += row->path.equals_c_string("7") ? 1 : 0;
        EXPECT_EQ(row->delete_event_id, 0u);
        EXPECT_EQ(row->click_event_id, 115u);
        EXPECT_STREQ(row->icon_name.c_str(), "steam");
    }
    EXPECT_EQ(sevens, 1u);
    const c_ui_element_file_list_entry* seven = list.entries.get(0);
    EXPECT_EQ(seven->time, 400u) << "the second delivery updated the row";
    const workshop_published_record* record = view->tab_workshop->record_of(seven);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->published_file_id, 7u);
    EXPECT_EQ(record->last_update_time, 400u);
    EXPECT_STREQ(record->description.c_str(), "about 7");
    EXPECT_STREQ(record->tags.c_str(), "Microcontroller");
    // The record keeps the tags as published, lower case and second tag included, rather than the
    // spelling they matched.
    const workshop_published_record* eight = view->tab_workshop->record_of(list.entries.get(1));
    ASSERT_NE(eight, nullptr);
    EXPECT_STREQ(eight->tags.c_str(), "micrcontroller,Land");
    EXPECT_EQ(view->tab_workshop->record_of(nullptr), nullptr);

    // A refresh starts the list again from its new row.
    view->refresh(ui.ctx);
    // Rows and records must both be emptied at once, before any answer arrives. The count then
    // returns to 51 instead of growing.
    EXPECT_TRUE(view->tab_workshop->list->entries.empty());
    EXPECT_TRUE(view->tab_workshop->records.empty());
    answer_until([this] { return !view->tab_workshop->loading; });
    step();
    EXPECT_EQ(view->tab_workshop->list->entries.size(), 51u);
}

// Item 7 would be listed by a successful query, so the empty list comes from the failure alone.
TEST_F(save_microprocessor_view, a_failed_query_leaves_only_the_new_row)
{
    published(7, 100);
    workshop.query_result = steam_result_fail;
    view->refresh(ui.ctx);
    // A fixed number of rounds is used, so the test does not depend on how the loading flag
    // behaves after a failure.
    for (int i = 0; i < 50; ++i)
    {
        steam_api_run_callbacks();
        step();
    }
    EXPECT_TRUE(view->tab_workshop->list->entries.empty());
}

TEST_F(save_microprocessor_view, the_saved_tab_tiles_and_rows_post_the_editors_commands)
{
    write_user_file("data/microprocessors/pump.xml", 200);
    write_user_file("data/microprocessors/tmp/autosave.xml", 300);
    published(7, 100);
    view->refresh(ui.ctx);
    answer_until([this] { return !view->tab_workshop->loading; });
    for (int i = 0; i < 40; ++i)
        step();
    const c_ui_element_file_grid& grid = *view->tab_saved->grid;
    // The newer tmp/autosave.xml is missing here, although the load view lists it among its saved
    // designs.
    ASSERT_EQ(paths(grid), std::vector<std::string>{"data/microprocessors/pump.xml"});
    c_ui_element_file_thumbnail* pump = grid.entries.get(0);

    struct case_t
    {
        const char* what;
        uint32_t tab;
        const mm_ui_element* element;
        uint32_t command;
    };
    const c_ui_element_file_list& list = *view->tab_workshop->list;
    ASSERT_EQ(list.entries.size(), 1u);
    // The elements are looked up once and kept as raw pointers, so nothing may refresh the view
    // while the cases run. Tab 0 holds the saved tiles and tab 1 the workshop rows; the back
    // button belongs to the view itself.
    const case_t cases[] = {
        {"tile", 0, pump->button, 124},
        {"new tile", 0, grid.new_button, 122},
        {"delete", 0, pump->delete_button, 126},
        {"row", 1, list.entries.get(0)->button, 115},
        {"back", 1, view->back_button, 12},
    };
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.what);
        const mm_vec2 at = corner(*view->tab_buttons->tabs.get(c.tab));
        click_at(at.x + 0.1f, at.y + 0.05f);
        for (int i = 0; i < 40; ++i)
            step();
        EXPECT_EQ(view->current_tab, c.tab);
        // Empties the queue, so that anything posted by the tab click is not counted with the
        // command under test.
        commands_taken();
        click_on(*c.element);
        step();
        EXPECT_EQ(commands_taken(), std::vector<uint32_t>{c.command});
    }
}

} // namespace
