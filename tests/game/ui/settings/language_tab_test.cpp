/*
 * Checks the settings view's language tab on real files in the test's own user folder and on a
 * fake Steam workshop. A test typically writes tables and headers or fills the workshop, builds
 * the view, lists the languages, and then looks at the rows in tab().options, the notes and the
 * files on disk. Files have to exist before refresh_list runs, as that call turns them into rows.
 * Workshop rows come later and need steam_api_run_callbacks.
 */
#include "engine/platform/mm_steam_api.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/localisation_language_files.h"
#include "game/services/localisation/localisation_tsv.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_language_tab.h"

#include "settings_view_fixture.h"
#include "support/fake_workshop.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using language_tab = c_ui_main_menu_settings_view::language_tab;

// The environment values are members, so they are in place before SetUp starts the Steam layer and
// stay until TearDown has shut it down.
class language_tab_test : public settings_view_fixture
{
protected:
    void SetUp() override
    {
        settings_view_fixture::SetUp();
        ASSERT_TRUE(steam_api_init());
        steam_workshop_set_backend(&workshop);
    }
    void TearDown() override
    {
        // The view and its query go before the layer does.
        ui.release(ui.ctx);
        // Unhooked while the fake still exists, so the Steam layer keeps no pointer to a member
        // about to be destroyed.
        steam_workshop_set_backend(nullptr);
        steam_shutdown();
        localisation_register_builtin_texts(files);
        settings_view_fixture::TearDown();
    }

    language_tab& tab() { return *view->languages; }

    void refresh()
    {
        tab().refresh_list(files, ui.ctx, data);
        view->show_tab(c_ui_main_menu_settings_view::tab_language);
        step(30);
    }

    // Paths carry no extension: data/languages/short finds the row of short.tsv. The first match
    // wins; null means no such row.
    language_tab::language_option* row(const char* path)
    {
        for (language_tab::language_option* option : tab().options)
            if (option->file_path.equals_c_string(path))
                return option;
        return nullptr;
    }

    static size_t lines(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }

    test_scoped_env no_failure{"TIDEHOLLOW_STEAM_FAIL", ""};
    test_scoped_env steam_user{"TIDEHOLLOW_STEAM_ID", "76561198000000042"};
    test_fake_workshop workshop;
};

// Four columns parted by tabs. The rows the tests add start with two tabs, leaving id and
// description empty, so the English text is all that can tell which entry they translate.
constexpr const char* table_header = "id\tdescription\ten\tlocal\n";

} // namespace

// Built with false, the tab has neither list nor button and both pointers stay null; code that
// reaches for them has to know which instance it holds.
TEST_F(language_tab_test, the_pause_menus_tab_only_points_to_the_main_menu)
{
    make_view(false);
    EXPECT_EQ(tab().language_list, nullptr);
    EXPECT_EQ(tab().new_button, nullptr);
    ASSERT_NE(tab().menu_only_note, nullptr);
    EXPECT_STREQ(tab().menu_only_note->text.c_str(), localisation_get_text(535).c_str());
    EXPECT_EQ(math_color8_to_u32(tab().menu_only_note->color), 0xff0000dcu);
}

TEST_F(language_tab_test, a_new_translation_is_listed_under_saved_with_the_ring_when_chosen)
{
    ASSERT_TRUE(localisation_create_translation(files, mm_string("My Lang")));
    // Set before the view is built, so the choice is in the settings by the time the rows are
    // made. The name given as "My Lang" is stored as mylang.
    data.persistent.language_file_name = mm_string("data/languages/mylang");
    data.persistent.language_file_store = 4;
    make_view(true);
    refresh();

    language_tab::language_option* mine = row("data/languages/mylang");
    ASSERT_NE(mine, nullptr);
    EXPECT_STREQ(mine->display_name.c_str(), "mylang");
    EXPECT_EQ(mine->kind, language_tab::kind_saved);
    EXPECT_EQ(mine->store, language_tab::store_user);
    EXPECT_EQ(mine->parent, tab().saved_list);
    EXPECT_EQ(math_color8_to_u32(mine->selection_ring->color), 0xff5678c0u);
    EXPECT_TRUE(mine->upload_button->visible);

    language_tab::language_option* english = row("");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->store, language_tab::store_builtin);
    EXPECT_EQ(english->selection_ring->color.a, 0);
    EXPECT_FALSE(english->upload_button->visible);
    EXPECT_FALSE(tab().incomplete_note->visible);
}

TEST_F(language_tab_test, an_incomplete_table_warns_and_is_brought_up_to_date)
{
    mm_string full;
    localisation_export_tsv(full);
    ASSERT_TRUE(localisation_create_translation(files, mm_string("short")));
    // Overwrites the table just created with one of two lines, the header and a single text, so
    // nearly every entry is missing when the list is read.
    write_user("data/languages/short.tsv", std::string(table_header) + "\t\tNEW GAME\tNOUVELLE PARTIE\n");
    make_view(true);
    refresh();

    language_tab::language_option* option = row("data/languages/short");
    ASSERT_NE(option, nullptr);
    EXPECT_TRUE(option->incomplete);
    EXPECT_TRUE(option->warning->visible);
    EXPECT_TRUE(option->warning->pulsing);
    EXPECT_FALSE(option->warning->tooltip_text.empty());
    EXPECT_TRUE(tab().incomplete_note->visible);
    // Written back from the live table: a line for every current text.
    EXPECT_EQ(lines(read_user("data/languages/short.tsv")), lines(full.c_str()));
    // The menu still speaks the chosen language.
    EXPECT_STREQ(localisation_get_text(14).c_str(), "NEW GAME");
}

TEST_F(language_tab_test, a_table_with_a_broken_line_keeps_its_bytes)
{
    ASSERT_TRUE(localisation_create_translation(files, mm_string("broken")));
    // The bytes ff and fe occur in no valid UTF-8 text. Rewriting such a table could drop what the
    // translator wrote, so it is marked incomplete and left alone, good second line included.
    const std::string bytes =
        std::string(table_header) + "\t\tNEW GAME\t\xff\xfe\n\t\tLOAD GAME\tCHARGER\n";
    write_user("data/languages/broken.tsv", bytes);
    make_view(true);
    refresh();
    ASSERT_NE(row("data/languages/broken"), nullptr);
    EXPECT_TRUE(row("data/languages/broken")->incomplete);
    EXPECT_EQ(read_user("data/languages/broken.tsv"), bytes);
}

TEST_F(language_tab_test, a_header_without_table_is_not_listed)
{
    write_user("data/languages/lonely.xml", "<meta><name>lonely</name></meta>");
    make_view(true);
    refresh();
    EXPECT_EQ(row("data/languages/lonely"), nullptr);
    EXPECT_EQ(tab().options.size(), 1u);
}

TEST_F(language_tab_test, subscribed_translations_arrive_page_by_page)
{
    // Two pages; the second item's folder holds a translation.
    for (uint64_t i = 0; i < 51; ++i)
    {
        steam_workshop_item item;
        item.published_file_id = 100 + i;
        item.title = "item";
        item.tags = "Language";
        workshop.items.push_back(item);
    }
    // Ids run from 100 to 150, so 150 is the last of the 51 items and arrives with the second
    // page; a listing that stopped after the first would miss it.
    write_user("workshop/150/language.tsv", table_header);
    write_user("workshop/150/language.xml", "<meta><name>Pirate</name></meta>");
    workshop.installed[150] = {1, user.file("workshop/150"), 1};
    make_view(true);

    tab().refresh_list(files, ui.ctx, data);
    EXPECT_TRUE(tab().workshop_busy);
    steam_api_run_callbacks();
    EXPECT_TRUE(tab().workshop_busy) << "a full page asks for the next";
    // A refresh while the listing runs starts it again.
    tab().refresh_list(files, ui.ctx, data);
    // Taken after the restart has sent its own first query, so the one query added by the end is
    // the second page's.
    const size_t asked = workshop.queries.size();
    for (int i = 0; i < 6; ++i)
    {
        steam_api_run_callbacks();
        step();
    }
    EXPECT_FALSE(tab().workshop_busy);
    EXPECT_EQ(workshop.queries.size(), asked + 1) << "the second page";
    EXPECT_FALSE(tab().loading_icon->visible);

    const std::string folder = user.file("workshop/150") + "/language";
    language_tab::language_option* pirate = row(folder.c_str());
    ASSERT_NE(pirate, nullptr);
    EXPECT_STREQ(pirate->display_name.c_str(), "Pirate");
    EXPECT_EQ(pirate->store, language_tab::store_absolute);
    EXPECT_EQ(pirate->parent, tab().workshop_list);
    EXPECT_FALSE(pirate->upload_button->visible);
    // Listed once, though the listing was asked for twice.
    int workshop_rows = 0;
    // Counted over all rows, because row() stops at the first match and would hide a duplicate.
    for (const language_tab::language_option* option : tab().options)
        workshop_rows += option->kind == language_tab::kind_workshop ? 1 : 0;
    EXPECT_EQ(workshop_rows, 1);
}

TEST_F(language_tab_test, the_new_translation_name_needs_a_letter_once_spaces_go)
{
    // Lower-cases and drops spaces; a name of spaces alone comes out empty, which leaves nothing
    // to name a file with.
    EXPECT_STREQ(language_tab::new_language_dialog::file_name_of(mm_string("My Lang")).c_str(), "mylang");
    EXPECT_TRUE(language_tab::new_language_dialog::file_name_of(mm_string("   ")).empty());
    make_view(true);
    auto& naming = *static_cast<language_tab::new_language_dialog*>(view->new_language_dialog);
    view->open_new_language_dialog(ui.ctx);
    step();
    EXPECT_TRUE(naming.confirm_button->enabled);
    EXPECT_STREQ(view->new_language_name().c_str(), "english");
}
