/*
 * Checks which rows the mission editor's load and save views show, using real folders below a
 * temporary user folder and a fake Workshop. A case sets up folders or items, calls
 * refresh_and_answer(), which steps until the Workshop tab has stopped loading, and then reads the
 * rows of a tab's list. Several cases refresh the same view again, because rows are kept from one
 * refresh to the next and must be moved or updated, not added twice. Clicks are checked through
 * the command codes they push.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/files/c_ui_element_file_list_entry.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_view.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_save_view.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/file_view_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using load_t = c_ui_mission_editor_load_view;
using save_t = c_ui_mission_editor_save_view;

// The mission editor's file views over a user folder of the test's own.
class mission_file_view_test : public file_view_test
{
protected:
    void SetUp() override
    {
        file_view_test::SetUp();
        // Comes after the base SetUp, which provides the files, and before a derived fixture
        // builds its view.
        localisation_register_builtin_texts(files);
    }

    // An addon folder under the user folder, last written at `seconds`.
    void folder(const std::string& name, int64_t seconds)
    {
        const std::string path = user + "/" + name;
        // An existing folder is left as it is, so a second call with the same name only changes
        // its time, which is how a case reorders rows.
        std::filesystem::create_directories(path);
        // The seconds count from 1970, while the file clock may have another starting point, hence
        // the conversion. The time is set last, as creating the folder stamps it with the present.
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::from_sys(
                                                   std::chrono::sys_seconds(std::chrono::seconds(seconds))));
    }

    // Gives the list's own order with hidden rows included, so it shows sorting but not filtering.
    static std::vector<std::string> row_paths(const c_ui_element_file_list& list)
    {
        std::vector<std::string> out;
        for (const c_ui_element_file_list_entry* row : list.entries)
            out.push_back(row->path.c_str());
        return out;
    }

    // Null when no row has the name; otherwise the first match, whether shown or hidden.
    static const c_ui_element_file_list_entry* row_named(const c_ui_element_file_list& list, const char* name)
    {
        for (const c_ui_element_file_list_entry* row : list.entries)
            if (row->name.equals_c_string(name))
                return row;
        return nullptr;
    }

    // Lets the slides and fades finish.
    void settle()
    {
        // A fixed number of steps and not a wait for a state, so every slide and fade has to be
        // over within 40 of them.
        for (int i = 0; i < 40; ++i)
            step();
    }
};

class mission_load_view : public mission_file_view_test
{
protected:
    void SetUp() override
    {
        mission_file_view_test::SetUp();
        // The three numbers come back in the cases below: 4 as the click event of a saved row, 17
        // as its delete event and 2 as the code of the back button.
        view = screen->add_child(ui.ctx, new load_t(&files, 4, 17, 2));
        view->set_shown(true, true);
    }

    // The wait hangs on the loading flag, which refresh() raises and which falls only with the
    // last page of items.
    void refresh_and_answer()
    {
        view->refresh(ui.ctx);
        answer_until([this] { return !view->workshop_tab->loading; });
    }

    void type_filter(const char* text)
    {
        // Puts the text straight into the box without key events; the step after it lets the view
        // notice the change and apply the filter.
        view->filter_box->content->set_text(ui.ctx, mm_string(text));
        step();
    }

    load_t* view = nullptr;
};

class mission_save_view : public mission_file_view_test
{
protected:
    void SetUp() override
    {
        mission_file_view_test::SetUp();
        // No event codes are passed in here, unlike for the load view; the cases expect the save
        // view's own fixed ones.
        view = screen->add_child(ui.ctx, new save_t(&files));
        view->set_shown(true, true);
    }

    // Only adds to the fake's items, so the view learns of it at its next refresh. The title
    // Harbour gets the text "about Harbour".
    void published(uint64_t id, uint32_t time, const std::string& title, const std::string& tags)
    {
        workshop.items.push_back({id, steam_ugc_file_type_community, time, title, "about " + title, tags});
    }

    void refresh_and_answer()
    {
        view->refresh(ui.ctx);
        answer_until([this] { return !view->workshop_tab->loading; });
    }

    save_t* view = nullptr;
};

TEST_F(mission_load_view, saved_tab_lists_both_folders_newest_first_and_keeps_its_rows)
{
    folder("data/missions/a", 1000);
    folder("data/missions/b", 3000);
    folder("data/missions_tmp/autosave", 2000);
    refresh_and_answer();
    // Nothing has changed on disk since the first refresh, so this one must not add rows a second
    // time.
    refresh_and_answer();
    const c_ui_element_file_list& list = *view->saved_tab->list;
    EXPECT_EQ(row_paths(list), (std::vector<std::string>{"data/missions/b", "data/missions_tmp/autosave",
                                                         "data/missions/a"}));
    for (const c_ui_element_file_list_entry* row : list.entries)
    {
        EXPECT_STREQ(row->icon_name.c_str(), "load");
        EXPECT_EQ(row->key, 4);
        EXPECT_EQ(row->delete_event_id, 17u);
        EXPECT_EQ(row->click_event_id, 4u);
    }
    EXPECT_TRUE(list.header == nullptr || list.header->items.empty()) << "the load view has no new row";

    folder("data/missions/a", 4000);
    // The folder goes but its row must stay, with the time it was listed with.
    std::filesystem::remove(user + "/data/missions/b");
    // Names are compared with letters folded: the renamed folder is the same row.
    std::filesystem::rename(user + "/data/missions_tmp/autosave", user + "/data/missions_tmp/AutoSave");
    folder("data/missions_tmp/AutoSave", 2000);
    refresh_and_answer();
    // The times are now 4000, 3000 and 2000: a has moved to the top, b is still listed without its
    // folder, and the renamed folder keeps the path under which it was first listed.
    EXPECT_EQ(row_paths(list), (std::vector<std::string>{"data/missions/a", "data/missions/b",
                                                         "data/missions_tmp/autosave"}));
    EXPECT_EQ(list.entries.get(0)->time, 4000u);
}

TEST_F(mission_load_view, the_filter_reduces_the_typed_text_and_filters_the_shown_tab_only)
{
    // Letters are lowered, digits and spaces stay, and everything else drops out without leaving a
    // gap. The last case starts with a two-byte UTF-8 letter, of which both bytes must go, leaving
    // "x 9".
    struct
    {
        const char* typed;
        const char* applied;
    } const cases[] = {{"Coast Base!", "coast base"}, {"My_Coast-Base", "mycoastbase"}, {"\xc3\x84x 9", "x 9"}};
    for (const auto& c : cases)
        EXPECT_STREQ(load_t::reduce_filter_text(mm_string(c.typed)).c_str(), c.applied) << c.typed;

    folder("data/missions/coast base 2", 1000);
    folder("data/missions/My_Coast_Base", 2000);
    refresh_and_answer();
    settle();
    type_filter("Coast Base!");
    EXPECT_STREQ(view->filter_text.c_str(), "coast base");
    const c_ui_element_file_list& saved = *view->saved_tab->list;
    EXPECT_NE(row_named(saved, "coast base 2")->visible, 0);
    // The applied text still contains its space, where this name has an underscore, so it does not
    // match.
    EXPECT_EQ(row_named(saved, "My_Coast_Base")->visible, 0);
    // The hidden row is the newer one and comes first in the list, so a position of 0 shows that
    // it takes up no room.
    EXPECT_FLOAT_EQ(row_named(saved, "coast base 2")->y, 0.0f) << "the shown rows close up";

    view->on_workshop_tab(ui.ctx, view);
    step();
    EXPECT_TRUE(view->workshop_tab->list->filter_text.empty()) << "switching tabs filters nothing";
    // Fading out and in again keeps the hidden row hidden; a folder added under the filter
    // shows only when it passes it.
    folder("data/missions/beach", 3000);
    // Refreshed while the other tab is shown, so the saved list changes out of sight and has to
    // apply its filter to the new row by itself.
    refresh_and_answer();
    view->on_saved_tab(ui.ctx, view);
    settle();
    EXPECT_EQ(row_named(saved, "My_Coast_Base")->visible, 0);
    EXPECT_EQ(row_named(saved, "beach")->visible, 0);
    EXPECT_NE(row_named(saved, "coast base 2")->visible, 0);
    EXPECT_FLOAT_EQ(row_named(saved, "coast base 2")->y, 0.0f);

    // An empty text lifts the filter, and the hidden row returns without another refresh.
    type_filter("");
    EXPECT_NE(row_named(saved, "My_Coast_Base")->visible, 0);
}

TEST_F(mission_load_view, every_key_is_answered_handled)
{
    mm_ui_command_queue queue;
    // The codes are made by casts, so the answer is tried over a spread of values and must not
    // depend on the key.
    for (e_key_code key : {e_key_code(0), e_key_code(27), e_key_code(65), e_key_code(300)})
        EXPECT_TRUE(view->on_key(platform, ui.ctx, queue, key, 1));
}

TEST_F(mission_load_view, installed_subscribed_items_of_every_kind_become_rows_once)
{
    // Two pages: 51 items, of which item 2 is not installed and item 3 is a vehicle.
    for (uint64_t id = 1; id <= 51; ++id)
        add_item(id, id == 3 ? "Vehicle" : "Mission", id == 2 ? std::vector<std::string>{}
                                                              : std::vector<std::string>{"playlist.xml"},
                 uint32_t(100 + id));
    view->refresh(ui.ctx);
    // Read before any step has run, as the answers only come in with later steps.
    EXPECT_TRUE(view->workshop_tab->loading);
    ASSERT_FALSE(workshop.queries.empty());
    EXPECT_TRUE(workshop.queries[0].required_tags.empty());
    EXPECT_EQ(workshop.queries[0].list_type, steam_ugc_list_subscribed);
    answer_until([this] { return !view->workshop_tab->loading; });
    EXPECT_FALSE(view->workshop_tab->loading) << "the spinner stops with the last page";
    // A page holds 50 items, so 51 need a second query.
    EXPECT_GE(workshop.queries.size(), 2u) << "the second page was asked for";

    const c_ui_element_file_list& list = *view->workshop_tab->list;
    // Item 2 gets no row, and it must not stay behind as waiting either.
    EXPECT_TRUE(view->pending_items.empty());
    // 51 items less the one that is not installed. The vehicle counts, since the query asks for no
    // tags.
    ASSERT_EQ(list.entries.size(), 50u);
    EXPECT_EQ(row_named(list, "Item 2"), nullptr);
    const c_ui_element_file_list_entry* vehicle = row_named(list, "Item 3");
    ASSERT_NE(vehicle, nullptr);
    // The path leads to the playlist folder inside the installed item, whereas a row of the save
    // view's Workshop tab has the item's id as its path.
    EXPECT_EQ(std::string(vehicle->path.c_str()), workshop.installed[3].folder + "/playlist");
    EXPECT_STREQ(vehicle->icon_name.c_str(), "steam");
    EXPECT_EQ(vehicle->key, 3);
    // Zero means no delete event: a subscribed item cannot be deleted from here, unlike a saved
    // folder.
    EXPECT_EQ(vehicle->delete_event_id, 0u);
    // Items were added with a time of 100 plus their id, so this one has 103 and item 51, with
    // 151, comes first.
    EXPECT_EQ(vehicle->time, 103u);
    EXPECT_EQ(vehicle->color.r, 15);
    EXPECT_EQ(vehicle->color.g, 22);
    EXPECT_EQ(vehicle->color.b, 32);
    EXPECT_STREQ(list.entries.get(0)->name.c_str(), "Item 51") << "newest first";

    refresh_and_answer();
    EXPECT_EQ(list.entries.size(), 50u);
}

TEST_F(mission_load_view, the_back_button_pushes_its_code)
{
    settle();
    // The view has come to rest by now, so the click meets the button in its final place. Taking
    // the commands first leaves only the click's own code to compare.
    commands_taken();
    click_on(*view->back_button);
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{2}));
}

TEST_F(mission_save_view, both_tabs_open_with_their_new_rows)
{
    const struct
    {
        int32_t tab;
        uint32_t code;
    } cases[] = {{save_t::tab_saved_index, 6}, {save_t::tab_workshop_index, 8}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tab);
        view->show_tab(c.tab);
        settle();
        const save_t::tab& shown = *(c.tab == save_t::tab_saved_index ? view->saved_tab : view->workshop_tab);
        ASSERT_NE(shown.list->header, nullptr);
        ASSERT_EQ(shown.list->header->items.size(), 1u);
        // Empties the queue after the tab change, so that only the code of the new row is left.
        commands_taken();
        // The cast is unchecked and relies on the header's single item, asserted above, being a
        // list_button.
        click_on(*static_cast<c_ui_element_file_list::list_button*>(shown.list->header->items.get(0))->button);
        EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{c.code}));
    }
}

TEST_F(mission_save_view, saved_tab_lists_only_the_addon_folders)
{
    folder("data/missions/harbour", 1000);
    // The load view lists this folder too; here it must be left out.
    folder("data/missions_tmp/autosave", 2000);
    refresh_and_answer();
    const c_ui_element_file_list& list = *view->saved_tab->list;
    ASSERT_EQ(row_paths(list), (std::vector<std::string>{"data/missions/harbour"}));
    const c_ui_element_file_list_entry& row = *list.entries.get(0);
    EXPECT_STREQ(row.icon_name.c_str(), "save");
    EXPECT_EQ(row.key, 4);
    EXPECT_EQ(row.click_event_id, 10u);
    EXPECT_EQ(row.delete_event_id, 17u);
}

TEST_F(mission_save_view, published_items_are_updated_only_under_a_new_update_time)
{
    published(5, 100, "Harbour", "Mission");
    published(6, 200, "Tug", "Vehicle");
    refresh_and_answer();
    EXPECT_FALSE(view->workshop_tab->loading) << "the spinner stops with the last page";
    ASSERT_FALSE(workshop.queries.empty());
    EXPECT_EQ(workshop.queries[0].list_type, steam_ugc_list_published);
    EXPECT_TRUE(workshop.queries[0].required_tags.empty());
    const c_ui_element_file_list& list = *view->workshop_tab->list;
    // The path of a published row is its id as text, and item 6 with time 200 comes before item 5
    // with time 100.
    ASSERT_EQ(row_paths(list), (std::vector<std::string>{"6", "5"})) << "items of any kind, newest first";
    for (const c_ui_element_file_list_entry* row : list.entries)
    {
        EXPECT_EQ(row->click_event_id, 12u);
        EXPECT_EQ(row->delete_event_id, 0u);
        EXPECT_EQ(row->key, 3);
        EXPECT_STREQ(row->icon_name.c_str(), "steam");
    }

    // Both items come back with a new title, but only item 6 has a new time, 300 instead of 200.
    // Item 5 stays at 100, so its row and its record must keep what they had.
    workshop.items.clear();
    published(5, 100, "Harbour renamed", "Mission");
    published(6, 300, "Tug renamed", "Vehicle,Mission");
    refresh_and_answer();
    ASSERT_EQ(list.entries.size(), 2u);
    const c_ui_element_file_list_entry* kept = row_named(list, "Harbour");
    ASSERT_NE(kept, nullptr) << "same update time: the old title stays";
    const c_ui_element_file_list_entry* updated = row_named(list, "Tug renamed");
    ASSERT_NE(updated, nullptr);
    EXPECT_EQ(updated->time, 300u);
    // The record behind the row has to change together with it: title, tags and time are all the
    // new ones, while the id stays 6.
    const workshop_published_record* record = view->workshop_tab->record_of(updated);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->title.c_str(), "Tug renamed");
    EXPECT_STREQ(record->tags.c_str(), "Vehicle,Mission");
    EXPECT_EQ(record->published_file_id, 6u);
    EXPECT_EQ(record->last_update_time, 300u);
    EXPECT_STREQ(view->workshop_tab->record_of(kept)->title.c_str(), "Harbour");
}

} // namespace
