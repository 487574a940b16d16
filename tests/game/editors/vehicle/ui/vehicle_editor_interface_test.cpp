/*
 * Drives the root widget of the vehicle editor through its numbered views and checks what each one
 * puts on screen. show_view sets the current view, and the dialogs, toolbars, backdrop, chooser
 * and message texts follow from it; view 1 is the editing view. A back step can depend on how the
 * view was reached, so the order in which a test shows views matters. Some results also depend on
 * the global game settings or on component lists that are emptied when shown. The fixture
 * therefore restores the settings after each test and loads the built-in texts that the expected
 * strings match.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/popups/c_ui_help_popup_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_dragged.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_vehicle_editor_loading_screen.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_vehicle_editor_measurements.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_vehicle_view.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_bottom_toolbar.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_box.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_selection_grid_toolshelf_make_selection.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_settings_box.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_toolshelf_logic_mode.h"
#include "game/editors/vehicle/ui/toolshelves/camera_toolshelf.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"
#include "game/editors/vehicle/ui/workshop/c_ui_vehicle_editor_workshop_chooser_view.h"
#include "game/editors/vehicle/ui/workshop/c_ui_vehicle_editor_workshop_view.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_tsv.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{

class vehicle_editor_interface_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        // A copy by value, taken before a test can change the global settings.
        kept_settings = game_settings_get_game_mode_settings();
        localisation_register_builtin_texts(files);
        // The built-in texts are put in place before the interface is made, because the tests
        // compare titles and messages with those exact words, some of them straight after
        // construction.
        localisation_reset_to_builtin(files);
        build_ui_sprite_registry(files, ui.ctx);
        root = static_cast<c_ui_vehicle_editor_interface*>(
            ui.add_leaf_child(ui.ctx, new c_ui_vehicle_editor_interface(nullptr)));
    }
    void TearDown() override
    {
        // Some tests write to the global settings, which outlive the fixture. Without this line a
        // later test in the same process would see infinite_money or unlock_all_islands as the
        // last one left it.
        game_settings_get_game_mode_settings() = kept_settings;
        widget_root_test::TearDown();
    }

    // Shows the views in the order given. Leading with 1, as in show({1, 25}), enters the last
    // view from editing, even if it was already the current one.
    void show(std::initializer_list<int32_t> views)
    {
        for (int32_t v : views)
            root->show_view(ui.ctx, v);
    }
    std::string dialog_text() const { return std::string(root->dialog_message->text.c_str()); }

    c_ui_vehicle_editor_interface* root = nullptr;
    game_settings::game_mode kept_settings;
};

TEST_F(vehicle_editor_interface_test, back_steps_follow_the_view_that_opened_the_dialog)
{
    struct back_case
    {
        const char* what;
        // Views shown in turn after the editing view; the last one is the view that the back step
        // leaves.
        std::vector<int32_t> path;
        // When true, one entry is put in the missing list before the path is walked.
        bool any_missing;
        int32_t after_back;
    };
    // Three rules meet here. Some views go back to the one that opened them, as 6 does to 2.
    // Others have a fixed target: 5 goes to 3 even when opened from 2. View 26 looks at the
    // missing list and goes to 25 if it holds anything, otherwise to 1.
    const back_case cases[] = {
        {"current view again keeps the previous one", {3, 4, 4}, false, 3},
        {"overwrite returns to the view that opened it", {2, 6}, false, 2},
        {"new name returns to the save view", {2, 5}, false, 3},
        {"thumbnail picker returns to the upload form", {9, 35}, false, 9},
        {"overlapping, then the missing list still to show", {26}, true, 25},
        {"overlapping alone", {26}, false, 1},
        {"a message goes back to editing", {3, 21}, false, 1},
        {"a file view goes back to editing", {2}, false, 1},
    };
    for (const back_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        root->show_view(ui.ctx, 1);
        root->show_view(ui.ctx, 1);
        if (c.any_missing)
            name_count_list_add(root->missing_components, mm_string("Seat"), 1);
        for (int32_t v : c.path)
        {
            // The list is shown by view 25 only, so it survives view 26.
            root->show_view(ui.ctx, v);
        }
        root->show_previous_view(ui.ctx);
        EXPECT_EQ(root->view, c.after_back);
        // Emptied whatever the back step did with it, since the row for overlapping alone expects
        // 1 and an entry left over would lead to 25.
        root->missing_components.clear();
    }
}

TEST_F(vehicle_editor_interface_test, modal_and_message_views_and_the_backdrop)
{
    for (int32_t v = 0; v <= 35; ++v)
    {
        root->show_view(ui.ctx, v);
        // These 14 views share dialog_message, which is why its shown flag is compared with the
        // same condition below.
        const bool message = v == 10 || v == 12 || (v >= 20 && v <= 30) || v == 33;
        // The views that remain outside this condition are 0, 1, 31, 32 and 34.
        const bool modal = message || (v >= 2 && v <= 9) || v == 11 || (v >= 13 && v <= 19) || v == 35;
        EXPECT_EQ(root->is_message_view(), message) << v;
        EXPECT_EQ(root->is_modal_view(v), modal) << v;
        EXPECT_EQ(root->background->shown != 0, modal) << v;
        EXPECT_EQ(root->dialog_message->shown, message) << v;
        // The three success views are modal but are not message views, so the two dialogs are
        // never up together.
        EXPECT_EQ(root->dialog_success->shown, v == 11 || v == 13 || v == 18) << v;
    }
    // The spawn view keeps the toolbars: not modal, the backdrop fades out.
    show({3, 34});
    EXPECT_FALSE(root->is_modal_view(34));
    EXPECT_EQ(root->background->shown, 0);

    // Any view but editing closes the chooser.
    show({1});
    // Showing view 1 again leaves the chooser open; view 16 then closes it.
    root->set_chooser_shown(ui.ctx, true);
    show({1});
    EXPECT_TRUE(root->is_chooser_shown());
    show({16});
    EXPECT_FALSE(root->is_chooser_shown());
}

TEST_F(vehicle_editor_interface_test, every_message_view_has_its_title_text_and_colours)
{
    struct message_case
    {
        int32_t view;
        const char* title;
        const char* text_start;
        bool orange;
    };
    // View 20 is the one message view without a row, because its text depends on a game setting;
    // the message text test covers it. Where a text goes on past the words given here, the rest is
    // not compared.
    const message_case messages[] = {
        {10, "WORKSHOP UPLOAD FAILED", "Your vehicle has failed to upload", false},
        {12, "WORKSHOP UPLOAD FAILED", "Your workshop vehicle has failed to update.", false},
        {21, "ERROR LOADING VEHICLE", "The vehicle file you are trying to load", false},
        {22, "UPDATING MICROCONTROLLER FAILED", "The microcontroller could not be updated due to", false},
        {23, "UPDATING MICROCONTROLLER FAILED", "The microcontroller could not be updated.", false},
        {24, "UPDATING MICROCONTROLLER FAILED", "The updated microcontroller could not be added", false},
        {25, "OUT OF STOCK", "You are missing some components", true},
        {26, "COMPONENTS OVERLAPPING", "Some components do not fit", true},
        {27, "WORKSHOP UPLOAD FAILED", "Please give your vehicle a descriptive name.", false},
        {28, "WORKSHOP UPLOAD FAILED", "Please limit your selected tags", false},
        {29, "WORKSHOP UPLOAD FAILED", "Your vehicle is too small", false},
        {30, "WORKSHOP UPLOAD FAILED", "Please select at least 1 tag.", false},
        {33, "WORKSHOP UPLOAD FAILED", "Your custom thumbnail is not", false},
    };
    const mm_color8 orange{192, 120, 86, 255};
    const mm_color8 red{220, 0, 0, 255};
    for (const message_case& c : messages)
    {
        SCOPED_TRACE(c.view);
        show({1, c.view});
        EXPECT_EQ(std::string(root->dialog_message->title.c_str()), c.title);
        // Searching backwards from position 0 can match at the very start only, so a result of 0
        // means that the text begins with these words.
        EXPECT_EQ(dialog_text().rfind(c.text_start, 0), 0u) << dialog_text();
        const mm_color8 expected = c.orange ? orange : red;
        ASSERT_NE(root->dialog_message->title_text, nullptr);
        const mm_color8 shown = root->dialog_message->title_text->color;
        // Alpha is left out of the comparison, so the title may be partly faded and still pass.
        EXPECT_TRUE(shown.r == expected.r && shown.g == expected.g && shown.b == expected.b);
    }
    // The tick of both dialogs closes the message.
    EXPECT_EQ(root->dialog_message->confirm_event_id, 13u);
    EXPECT_EQ(root->dialog_success->confirm_event_id, 13u);
    show({1, 13});
    EXPECT_EQ(std::string(root->dialog_success->title.c_str()), "VEHICLE UPDATE COMPLETE");
}

TEST_F(vehicle_editor_interface_test, message_texts_and_the_component_lists)
{
    show({21});
    EXPECT_EQ(std::string(root->dialog_message->title.c_str()), "ERROR LOADING VEHICLE");
    EXPECT_EQ(dialog_text(), "The vehicle file you are trying to load could not be found.");

    // View 20 words its text by this setting as it stands when the view is shown, so the setting
    // is changed before each show. With islands still locked, the text mentions buying one.
    game_settings_get_game_mode_settings().unlock_all_islands = false;
    show({20});
    EXPECT_NE(dialog_text().find("purchase an island"), std::string::npos);
    game_settings_get_game_mode_settings().unlock_all_islands = true;
    show({1, 20});
    EXPECT_EQ(dialog_text(), "The vehicle you are trying to load is too large for this edit area.");

    // The head ends in a line break and each entry begins with one, so an empty line separates
    // them.
    const std::string missing_head = "You are missing some components in this vehicle, they have been removed:\n";
    // Eleven entries are all listed, highest count first.
    for (int32_t i = 1; i <= 11; ++i)
        name_count_list_add(root->missing_components, mm_string(("part" + std::to_string(i)).c_str()), i);
    show({1, 25});
    // The entries went in with counts rising from 1 to 11, so finding 11 x part11 first shows that
    // the list is sorted and not just printed as added.
    std::string text = dialog_text();
    ASSERT_EQ(text.rfind(missing_head, 0), 0u) << text;
    std::string expected;
    for (int32_t i = 11; i >= 1; --i)
        expected += "\n\t- " + std::to_string(i) + " x part" + std::to_string(i);
    EXPECT_EQ(text.substr(missing_head.size()), expected);
    // Showing the view uses up the list, so the same parts are not reported a second time.
    EXPECT_TRUE(root->missing_components.empty());
    // Shown again with the list spent: the head alone.
    show({1, 25});
    EXPECT_EQ(dialog_text(), missing_head);

    // Twelve: ten lines and the rest counted.
    for (int32_t i = 1; i <= 12; ++i)
        name_count_list_add(root->overlapping_components, mm_string(("p" + std::to_string(i)).c_str()), 100 + i);
    // Counts run from 101 to 112. The ten largest, 112 x p12 down to 103 x p3, get a line each,
    // and p2 and p1 are left over. The tail counts entries and not pieces, hence 2 and not 203.
    // Eleven entries were still listed in full above, so the shortening sets in at twelve.
    show({1, 26});
    text = dialog_text();
    const std::string overlapping_head =
        "Some components do not fit or may be overlapping, they have been removed:\n";
    ASSERT_EQ(text.rfind(overlapping_head, 0), 0u) << text;
    expected.clear();
    for (int32_t i = 12; i >= 3; --i)
        expected += "\n\t- " + std::to_string(100 + i) + " x p" + std::to_string(i);
    expected += "\n\tand 2 others";
    EXPECT_EQ(text.substr(overlapping_head.size()), expected);
}

}

namespace
{

TEST_F(vehicle_editor_interface_test, children_stand_in_drawing_order_with_the_markers_and_paint_box_under_all)
{
    // Later children are drawn over earlier ones. The background comes after the toolbars, the
    // shelves and the chooser but before the dialogs, so it covers the first group and not the
    // second. In the same way spawn_backdrop stands directly under dialog_spawn_vehicle, and the
    // dragged component is above everything except the thumbnail picker.
    const mm_ui_element* expected[] = {
        root->marker_layer,        root->paint_box,                 root->help_popup_container,
        root->logic_toolshelf,
        root->selection_toolshelf, root->clipboard_toolshelf,       root->settings_box,
        root->top_toolbar,         root->measurements,              root->bottom_toolbar,
        root->component_chooser,   root->background,                root->dialog_edit_microcontroller,
        root->load_vehicle_view,   root->save_vehicle_view,         root->dialog_vehicle_name,
        root->dialog_export_model, root->dialog_delete_vehicle,     root->dialog_overwrite_vehicle,
        root->dialog_clear_vehicle, root->workshop_chooser_view,    root->dialog_overwrite_workshop,
        root->spawn_backdrop,      root->dialog_spawn_vehicle,      root->dialog_upload_vehicle,
        root->dialog_message,      root->dialog_success,            root->workshop_view,
        root->loading_screen,      root->component_dragged,         root->thumbnail_picker,
    };
    // An ASSERT, because the loop uses the child index on the expected table and more children
    // than rows would read past its end.
    ASSERT_EQ(root->children.size(), std::size(expected));
    for (uint32_t i = 0; i < root->children.size(); ++i)
    {
        EXPECT_EQ(root->children.get(i), expected[i]) << i;
        EXPECT_EQ(root->children.get(i)->parent, root) << i;
    }
    // The hotbar is the bottom toolbar's, not a child of the root.
    ASSERT_NE(root->hotbar, nullptr);
    // The root's hotbar pointer is a second way to reach the same object, whose parent is the
    // bottom toolbar.
    EXPECT_EQ(root->hotbar, root->bottom_toolbar->hotbar);
    EXPECT_EQ(std::string(root->dialog_export_model->title_text->text.c_str()), "EXPORT 3D MODEL");
    EXPECT_EQ(std::string(root->dialog_vehicle_name->prompt.c_str()), "Enter a name for this vehicle:");
}

TEST_F(vehicle_editor_interface_test, each_dialog_has_its_title_buttons_and_commands)
{
    struct dialog_case
    {
        const char* what;
        std::string title;
        bool has_cancel;
        uint32_t confirm;
        uint32_t cancel;
    };
    // The two lambdas bring both dialog classes into the same row type, so one loop can compare
    // them. The name stays empty here because the trace takes it from the expected table.
    auto basic = [](const c_ui_element_confirm_cancel_dialog_basic* d) {
        return dialog_case{"", std::string(d->title.c_str()), d->has_cancel_button, d->confirm_event_id,
                           d->cancel_event_id};
    };
    // The flag is given as a plain true, so for these dialogs the loop tells something about the
    // title and the commands only.
    auto file = [](const c_ui_element_confirm_cancel_dialog* d) {
        return dialog_case{"", std::string(d->title.c_str()), true, d->confirm_event_id, d->cancel_event_id};
    };
    // Rows pair up with the made table by position, so a new dialog must go in at the same place
    // in both. Delete, overwrite and clear share cancel command 12. Command 13 is the cancel of
    // the spawn dialog and the confirm of message and success, which have no cancel button and
    // hold 0 there.
    const dialog_case expected[] = {
        {"edit microcontroller", "EDIT MICROCONTROLLER", true, 99, 100},
        {"delete", "DELETE VEHICLE", true, 10, 12},
        {"overwrite", "OVERWRITE VEHICLE", true, 8, 12},
        {"clear", "CLEAR VEHICLE", true, 26, 12},
        {"overwrite Workshop item", "OVERWRITE VEHICLE", true, 17, 20},
        {"spawn", "Spawn Vehicle", true, 139, 13},
        {"upload", "UPLOAD VEHICLE", true, 21, 22},
        {"message", "ERROR LOADING VEHICLE", false, 13, 0},
        {"success", "UPLOAD COMPLETE", false, 13, 0},
    };
    const dialog_case made[] = {
        basic(root->dialog_edit_microcontroller), file(root->dialog_delete_vehicle),
        file(root->dialog_overwrite_vehicle),     basic(root->dialog_clear_vehicle),
        basic(root->dialog_overwrite_workshop),   basic(root->dialog_spawn_vehicle),
        basic(root->dialog_upload_vehicle),       basic(root->dialog_message),
        basic(root->dialog_success),
    };
    for (uint32_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(expected[i].what);
        // The message and success dialogs are filled when shown; their first texts stand here.
        if (i < 7)
        {
            EXPECT_EQ(made[i].title, expected[i].title);
        }
        EXPECT_EQ(made[i].has_cancel, expected[i].has_cancel);
        EXPECT_EQ(made[i].confirm, expected[i].confirm);
        EXPECT_EQ(made[i].cancel, expected[i].cancel);
    }
    // The overwrite warning is red.
    EXPECT_EQ(root->dialog_overwrite_vehicle->body_text->color.r, 220);
    EXPECT_EQ(root->dialog_overwrite_vehicle->body_text->color.g, 0);
}

TEST_F(vehicle_editor_interface_test, each_view_shows_its_panel_and_the_toolbars_only_outside_modal_views)
{
    struct panel_case
    {
        const char* what;
        const c_ui_element_view_container* panel;
        int32_t view;
    };
    // The 15 panels belong to 15 different views. Each panel is tested against all 36 views, so a
    // panel that stays open after its own view is caught as well.
    const panel_case panels[] = {
        {"edit microcontroller", root->dialog_edit_microcontroller, 19},
        {"load", root->load_vehicle_view, 2},
        {"save", root->save_vehicle_view, 3},
        {"export name", root->dialog_export_model, 17},
        {"vehicle name", root->dialog_vehicle_name, 5},
        {"upload form", root->workshop_view, 9},
        {"busy", root->loading_screen, 16},
        {"Workshop chooser", root->workshop_chooser_view, 8},
        {"overwrite Workshop item", root->dialog_overwrite_workshop, 14},
        {"confirm upload", root->dialog_upload_vehicle, 15},
        {"clear", root->dialog_clear_vehicle, 7},
        {"delete", root->dialog_delete_vehicle, 4},
        {"overwrite", root->dialog_overwrite_vehicle, 6},
        {"spawn", root->dialog_spawn_vehicle, 34},
        {"thumbnail picker", root->thumbnail_picker, 35},
    };
    for (int32_t v = 0; v <= 35; ++v)
    {
        SCOPED_TRACE(v);
        show({v});
        // View 0 is the exception: it is not modal, yet it has no bars. View 34 keeps them, with
        // the spawn dialog and its own backdrop on top.
        const bool bars = v != 0 && !root->is_modal_view(v);
        EXPECT_EQ(root->top_toolbar->shown, bars);
        EXPECT_EQ(root->bottom_toolbar->shown, bars);
        EXPECT_EQ(root->settings_box->expanded, bars);
        EXPECT_EQ(root->spawn_backdrop->visible != 0, v == 34);
        for (const panel_case& c : panels)
            EXPECT_EQ(c.panel->shown, v == c.view) << c.what;
    }
    // Collapsing the settings box also closes the strip that was open.
    show({1});
    // The strip is opened while the box is expanded, so that view 0 has something to close.
    root->settings_box->camera_toolshelf->set_shown(true, true);
    show({0});
    EXPECT_FALSE(root->settings_box->camera_toolshelf->shown);
    // View 0 takes the bars away without raising the backdrop, unlike the modal views.
    EXPECT_EQ(root->background->shown, 0);
}

TEST_F(vehicle_editor_interface_test, the_open_chooser_takes_the_keyboard_and_any_other_view_gives_it_back)
{
    // The keyboard goes to the content element inside the search box, not to the box itself, so
    // this is the pointer to compare with the captured one.
    mm_ui_element* search = root->component_chooser->panel->search->content;
    show({1});
    root->set_chooser_shown(ui.ctx, true);
    EXPECT_TRUE(root->is_chooser_shown());
    EXPECT_EQ(ui.ctx.captured, search);
    root->set_chooser_shown(ui.ctx, false);
    EXPECT_FALSE(root->is_chooser_shown());
    // Asks only that the search field has let go, not that nothing else holds the keyboard.
    EXPECT_NE(ui.ctx.captured, search);

    root->set_chooser_shown(ui.ctx, true);
    // An ASSERT, because the release checked after view 2 would mean nothing if the search field
    // had not held the keyboard first.
    ASSERT_EQ(ui.ctx.captured, search);
    show({2});
    EXPECT_FALSE(root->is_chooser_shown());
    EXPECT_NE(ui.ctx.captured, search);
}

TEST_F(vehicle_editor_interface_test, enable_all_tools_enables_every_tool_and_follows_the_money_setting)
{
    // One tool is switched off in each of the three places: top toolbar, settings column and
    // bottom toolbar.
    root->top_toolbar->buttons[1]->set_enabled(ui.ctx, false);
    root->settings_box->settings_panel->grid_lines_button->set_enabled(ui.ctx, false);
    root->bottom_toolbar->inventory_button->set_enabled(ui.ctx, false);
    // The first pass runs in modal view 3, where the bars are hidden, and the second in view 1,
    // where they are shown. The tools are already enabled by the second pass, so what it adds is
    // the changed money setting.
    for (bool infinite : {true, false})
    {
        SCOPED_TRACE(infinite);
        game_settings_get_game_mode_settings().infinite_money = infinite;
        show({infinite ? 3 : 1});
        root->enable_all_tools(ui.ctx);
        EXPECT_EQ(root->top_toolbar->buttons[1]->enabled, 1);
        EXPECT_EQ(root->settings_box->settings_panel->grid_lines_button->enabled, 1);
        EXPECT_EQ(root->bottom_toolbar->inventory_button->enabled, 1);
        // The setting takes effect through enable_all_tools: with infinite money the toolbar does
        // not count it, otherwise it does.
        EXPECT_EQ(root->bottom_toolbar->money_counts, !infinite);
    }
}

} // namespace
