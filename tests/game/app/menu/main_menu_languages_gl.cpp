/*
 * Tests how the menu creates, uploads and selects player-made languages, with a fake Workshop
 * taking the uploads. A test names a language through the dialog, chooses it by path on the
 * language tab and issues numbered commands. The Workshop's results arrive when answer() runs the
 * callbacks and one step, so a first upload needs two answers: one for the created item and one
 * for the submitted content. Results are checked in the files on disk, in the updates the Workshop
 * recorded and in the message view.
 */
#include "main_menu_fixture.h"

#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/popups/c_ui_main_menu_loading_screen.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include "game/services/localisation/c_language_info.h"
#include "game/services/localisation/localisation_language_files.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_language_tab.h"

#include "support/fake_workshop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

using views = c_ui_main_menu_interface;
using language_tab = c_ui_main_menu_settings_view::language_tab;

// The Workshop, also noting the size of the preview picture while it still exists.
class languages_workshop : public test_fake_workshop
{
public:
    uint32_t preview_width = 0;
    uint32_t preview_height = 0;

    // The picture is measured during the call because the staging folder is removed once the
    // upload has finished. An update without a preview leaves the last size as it was.
    int32_t submit_item_update(const steam_ugc_item_update& update) override
    {
        if (update.preview_file)
        {
            std::ifstream png(*update.preview_file, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
            // The IHDR chunk's width and height, big-endian, after the signature.
            const auto word = [&bytes](size_t at) {
                uint32_t value = 0;
                // Eight signature bytes, four of chunk length and four of chunk type put the width
                // at 16 and the height at 20. The bytes 0, 0, 1, 0 give 256. The cast keeps bytes
                // from 0x80 up from being sign-extended, and a file that is too short ends the
                // loop early instead of being read past its end.
                for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
                    value = value << 8 | uint8_t(bytes[at + i]);
                return value;
            };
            preview_width = word(16);
            preview_height = word(20);
        }
        return test_fake_workshop::submit_item_update(update);
    }
};

class main_menu_languages : public main_menu_fixture
{
protected:
    void SetUp() override
    {
        main_menu_fixture::SetUp();
        steam_workshop_set_backend(&workshop);
    }
    // The base class tears the menu down while the Workshop is still set. The pointer is cleared
    // afterwards, because it refers to a member that dies with this fixture.
    void TearDown() override
    {
        main_menu_fixture::TearDown();
        steam_workshop_set_backend(nullptr);
    }

    // Goes through the dialog as a player would, so the name passes the menu's own checks. Command
    // 59 confirms it, and the dialog closes whether the name is accepted or refused.
    void make_language(const char* name)
    {
        menu->settings_view->open_new_language_dialog(menu->ui.ctx);
        auto* naming =
            static_cast<language_tab::new_language_dialog*>(menu->settings_view->new_language_dialog);
        naming->name_box->content->set_text(menu->ui.ctx, mm_string(name));
        command(59);
    }

    // Chooses the language of that path on the language tab.
    void choose(const char* path)
    {
        language_tab& tab = *menu->settings_view->languages;
        for (uint32_t i = 0; i < tab.options.size(); ++i)
            if (tab.options.get(i)->file_path.equals_c_string(path))
                tab.selected = i;
        ASSERT_NE(tab.selected_option(), nullptr) << path;
    }

    // The Workshop's answers, then the step that reads them.
    void answer()
    {
        steam_api_run_callbacks();
        steps(1);
    }

    size_t language_files() const
    {
        const std::filesystem::path folder = root.file("user/data/languages");
        // Iterating over a missing folder would throw, and before the first language is made there
        // may be none. Each language adds two entries, its .tsv and its .xml.
        if (!std::filesystem::exists(folder))
            return 0;
        return size_t(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
    }

    // The texts are looked up by id, so the expected wording follows the loaded language. Red and
    // green alone are enough to tell the two title colours apart: 220 and 0 against 60 and 244.
    void expect_message(uint32_t title, mm_color8 colour, uint32_t message)
    {
        const c_ui_element_confirm_cancel_dialog_basic& view = *ui_interface().cannot_upload_notice;
        EXPECT_EQ(ui_interface().current_view, views::view_message);
        EXPECT_STREQ(view.title.c_str(), localisation_get_text(title).c_str());
        EXPECT_EQ(view.title_text->color.r, colour.r);
        EXPECT_EQ(view.title_text->color.g, colour.g);
        EXPECT_STREQ(view.text.c_str(), localisation_get_text(message).c_str());
    }

    languages_workshop workshop;
};

constexpr mm_color8 languages_red{220, 0, 0, 255};
constexpr mm_color8 languages_green{60, 244, 130, 255};

} // namespace

TEST_F(main_menu_languages, a_new_language_is_two_files_under_its_plain_lower_case_name)
{
    load();
    make_language("My Lang");
    EXPECT_FALSE(menu->settings_view->dialog_open);
    EXPECT_TRUE(user_has("data/languages/mylang.tsv"));
    EXPECT_TRUE(user_has("data/languages/mylang.xml"));
    choose("data/languages/mylang");
    EXPECT_EQ(menu->settings_view->languages->selected_option()->kind, language_tab::kind_saved);
    ASSERT_EQ(language_files(), 2u);

    // A blank name, a parent path, a leading dot and a slash are refused, and the file count stays
    // at 2. Counting also catches a file written under some altered name.
    for (const char* refused : {"   ", "../x", ".hidden", "A/B"})
    {
        SCOPED_TRACE(refused);
        make_language(refused);
        EXPECT_FALSE(menu->settings_view->dialog_open);
        EXPECT_EQ(language_files(), 2u);
    }
    // This is where "../x" would have ended up if joined to data/languages unchecked.
    EXPECT_FALSE(user_has("data/x.tsv"));
}

TEST_F(main_menu_languages, the_first_upload_creates_the_item_and_the_second_updates_it)
{
    load();
    make_language("My Lang");
    choose("data/languages/mylang");
    command(63);
    EXPECT_EQ(ui_interface().current_view, views::view_upload_confirmation);
    command(64);
    EXPECT_EQ(ui_interface().current_view, views::view_loading);
    EXPECT_STREQ(ui_interface().loading_screen->text.c_str(), localisation_get_text(343).c_str());
    // Copied now, as the path is still needed after the upload to check that the folder is gone.
    // It carries its own trailing separator, so file names are appended directly.
    const std::string staging = menu->staging_folder.c_str();
    ASSERT_FALSE(staging.empty());
    EXPECT_TRUE(std::filesystem::exists(staging + "language.xml"));
    EXPECT_TRUE(std::filesystem::exists(staging + "language.tsv"));

    // The first answer delivers the new item's id, and only then can the content be submitted for
    // it, which is why one created item and one update are expected here.
    answer();
    ASSERT_EQ(workshop.created.size(), 1u);
    ASSERT_EQ(workshop.updates.size(), 1u);
    const steam_ugc_item_update& created = workshop.updates[0];
    EXPECT_EQ(created.published_file_id, workshop.created[0]);
    EXPECT_EQ(created.title.value_or(""), "mylang");
    // A search that may match only at position 0 tests how the description begins without fixing
    // the rest of its text.
    EXPECT_EQ(created.description.value_or("").rfind("Language : mylang\n\nThis is a player-created", 0), 0u);
    EXPECT_EQ(created.change_note, "Uploaded mylang to the Workshop.");
    ASSERT_TRUE(created.tags.has_value());
    EXPECT_EQ(*created.tags, (std::vector<std::string>{"Language", "v1.8.5"}));
    EXPECT_EQ(created.content_folder.value_or(""), staging);
    EXPECT_EQ(created.visibility.value_or(-1), steam_ugc_visibility_public);
    // The thumbnail's size.
    EXPECT_EQ(workshop.preview_width, 256u);
    EXPECT_EQ(workshop.preview_height, 256u);

    answer();
    expect_message(554, languages_green, 553);
    EXPECT_FALSE(std::filesystem::exists(staging));
    // Read back from disk, since the stored id is what makes the next upload an update instead of
    // a second item.
    c_language_info header;
    ASSERT_TRUE(localisation_load_language_info(header, platform.file_system, mm_string("data/languages/mylang.xml"),
                                                mm_file_root_user_data));
    EXPECT_EQ(header.workshop_upload_id, workshop.created[0]);
    // The menu still speaks English.
    EXPECT_STREQ(localisation_get_text(14).c_str(), "NEW GAME");

    choose("data/languages/mylang");
    command(63);
    EXPECT_EQ(ui_interface().current_view, views::view_update_confirmation);
    command(64);
    // There was no answer in between: with a known id nothing has to be created first, so command
    // 64 submits at once. The description is left unset, so an update does not send one.
    ASSERT_EQ(workshop.updates.size(), 2u);
    const steam_ugc_item_update& updated = workshop.updates[1];
    EXPECT_EQ(workshop.created.size(), 1u);
    EXPECT_EQ(updated.published_file_id, workshop.created[0]);
    EXPECT_EQ(updated.change_note, "Updated mylang for v1.8.5.");
    EXPECT_FALSE(updated.description.has_value());
    answer();
    expect_message(554, languages_green, 553);
}

TEST_F(main_menu_languages, an_incomplete_or_unreadable_language_is_not_uploaded)
{
    load();
    make_language("Half");
    choose("data/languages/half");
    // The flag is set directly on the listed option, and command 63 then shows the message in
    // place of the confirmation.
    menu->settings_view->languages->options.get(menu->settings_view->languages->selected)->incomplete = true;
    command(63);
    expect_message(346, languages_red, 549);

    // A table that is no UTF-8 fails its import: nothing is staged or sent.
    put_user_file("data/languages/broken.xml", "<meta><name>broken</name></meta>");
    put_user_file("data/languages/broken.tsv", "id\tdescription\ten\tlocal\n14\t\tNEW GAME\t\xff\xfe\n");
    // The two files were written without the dialog, so the list has to be refreshed before
    // choose() can find them.
    command(60);
    choose("data/languages/broken");
    command(64);
    expect_message(346, languages_red, 549);
    EXPECT_TRUE(workshop.updates.empty());
    EXPECT_EQ(menu->create_item_call, nullptr);
    EXPECT_STREQ(localisation_get_text(14).c_str(), "NEW GAME");
}

TEST_F(main_menu_languages, a_failed_submit_says_so_in_red_and_removes_the_staged_files)
{
    // Creating the item still succeeds; the failure comes with the second answer, when the files
    // are already staged and have to be removed.
    workshop.submit_result = steam_result_fail;
    load();
    make_language("Lost");
    choose("data/languages/lost");
    command(64);
    const std::string staging = menu->staging_folder.c_str();
    answer();
    answer();
    expect_message(349, languages_red, 552);
    EXPECT_FALSE(std::filesystem::exists(staging));
    EXPECT_EQ(menu->submit_item_call, nullptr);
}

TEST_F(main_menu_languages, choosing_a_language_stores_it_and_reloads_the_menu)
{
    load();
    make_language("Mine");
    choose("data/languages/mine");
    // The stored path has no extension, as it stands for both of the language's files. The menu
    // state requests itself again, which reloads the menu, and the choice is saved to save.xml
    // right away.
    command(61);
    EXPECT_STREQ(data.persistent.language_file_name.c_str(), "data/languages/mine");
    EXPECT_EQ(data.persistent.language_file_store, int32_t(mm_file_root_user_data));
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_menu));
    EXPECT_TRUE(user_has("save.xml"));
}
