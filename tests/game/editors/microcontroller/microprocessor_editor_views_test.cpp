/*
 * Drives the microcontroller editor's views and checks the interface that follows them. Views and
 * pages are numbered separately: set_view and go_back change the view and pick a page, while
 * show_page sets the visible panels directly and leaves the view alone. Many tests here are tables
 * of cases run against one shared editor, so state set by one case is still there for the next
 * unless the loop resets it. Other tests cover the focus and hover picks, pointer ownership,
 * dialog texts and commands, and the file offered for overwriting.
 */
#include "engine/ui/ui_give_keyboard.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "game/editors/microcontroller/c_microprocessor_editor.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/script/c_ui_microprocessor_editor_script_editor.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_component_toolbar.h"
#include "game/editors/microcontroller/design_view/c_ui_vehicle_editor_microprocessor_design_view.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_selection_toolbar.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_toolbar.h"
#include "game/editors/microcontroller/workshop/c_ui_vehicle_editor_microprocessor_workshop_view.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_vehicle_editor_loading_screen.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"
#include "game/logic/c_microprocessor_component_base.h"

#include "support/microprocessor_editor_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/ui_pointer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using microprocessor_editor_views = microprocessor_editor_test;

// A step that calls go_back instead of set_view; negative, so it cannot be mistaken for one of the
// view numbers in the table.
constexpr int32_t back = -1;

TEST_F(microprocessor_editor_views, set_view_and_go_back_walk_the_views_and_their_pages)
{
    struct walk
    {
        const char* name;
        // The steps run in order on one editor; the three numbers after them are the state
        // expected once the last step is done.
        std::vector<int32_t> steps;
        int32_t view;
        int32_t previous_view;
        int32_t page;
    };
    // Going back has two patterns. From 19, 2, 3 it skips view 2 and returns to the main view, 19;
    // from 19, 7, 5 it returns to 7, the view before. In both, the view just left becomes the
    // previous one. Steps 19, 2, 2 keep 19 as the previous view, since the repeat records nothing.
    // View 25 is stored as the view, but the page stays at 2, the one view 19 had put up.
    const walk walks[] = {
        {"design view", {1}, 1, 0, 1},
        {"logic view", {19}, 19, 0, 2},
        {"workshop view back to the save view", {19, 4, 8, back}, 4, 8, 4},
        {"upload confirmation back to the workshop view", {19, 8, 9, back}, 8, 9, 10},
        {"workshop overwrite back to the workshop view", {19, 8, 10, back}, 8, 10, 10},
        {"cannot upload back to the workshop view", {19, 8, 11, back}, 8, 11, 10},
        {"load view back to the main view", {19, 2, 3, back}, 19, 3, 2},
        {"save view back to the main view", {19, 2, 4, back}, 19, 4, 2},
        {"upload complete back to the main view", {19, 2, 13, back}, 19, 13, 2},
        {"update complete back to the main view", {19, 2, 14, back}, 19, 14, 2},
        {"upload failed back to the main view", {19, 2, 15, back}, 19, 15, 2},
        {"update failed back to the main view", {1, 2, 16, back}, 1, 16, 1},
        {"script editor back to the main view", {19, 2, 20, back}, 19, 20, 2},
        {"other dialogs back to the view before", {19, 7, 5, back}, 7, 5, 7},
        {"the same view again changes nothing", {19, 2, 2}, 2, 19, 6},
        {"a view past the table shows nothing new", {19, 25}, 25, 19, 2},
        {"each view's page", {6}, 6, 0, 9},
        {"block update confirmation", {12}, 12, 0, 18},
        {"creating the item", {17}, 17, 0, 23},
        {"thumbnail picker", {21}, 21, 0, 24},
    };
    for (const walk& w : walks)
    {
        SCOPED_TRACE(w.name);
        c_microprocessor_editor& e = sub_editor;
        // The walks share one editor, so each starts from the same state. The two fields are set
        // after set_view(0), because that call itself records the view it leaves.
        e.set_view(0);
        e.previous_view = 0;
        e.main_view = 1;
        for (int32_t step : w.steps)
        {
            if (step == back)
                e.go_back();
            else
                e.set_view(step);
        }
        EXPECT_EQ(e.view, w.view);
        EXPECT_EQ(e.previous_view, w.previous_view);
        EXPECT_EQ(e.interface->page, w.page);
    }
}

TEST_F(microprocessor_editor_views, the_main_views_run_their_entry_once_and_leaving_the_logic_view_drops_the_picks)
{
    c_microprocessor_editor& e = sub_editor;
    c_ui_vehicle_editor_microprocessor_toolbar& toolbar = *e.interface->toolbar;
    e.definition.add_io_node();
    e.definition.resolve_links();
    ASSERT_EQ(e.definition.group.bridges.size(), 1u);
    c_microprocessor_component_base* bridge = e.definition.group.bridges.get(0);

    // The label must be absent here, or finding one after set_view(19) would not show that the
    // entry built it.
    ASSERT_EQ(bridge->editor_label, nullptr);

    e.set_view(19);
    EXPECT_EQ(e.main_view, 19);
    EXPECT_TRUE(toolbar.logic_toggle->is_toggled());
    EXPECT_FALSE(toolbar.design_toggle->is_toggled());
    EXPECT_NE(bridge->editor_label, nullptr) << "the bridges' labels are built on entry";
    // Again: the entry does not run, so the toggle the player moved and the label given back
    // stay as they are.
    toolbar.mode_toggles.set_toggled(ctx(), toolbar.design_toggle, true);
    // Undoes by hand two things the entry did, so that a second run of it would be noticed: it
    // would bring the label back and move the toggle to logic.
    bridge->release_editor_label(ctx());
    e.set_view(19);
    EXPECT_TRUE(toolbar.design_toggle->is_toggled());
    EXPECT_FALSE(toolbar.logic_toggle->is_toggled());
    EXPECT_EQ(bridge->editor_label, nullptr);

    // The script editor keeps the focused node; any other view drops it.
    e.focus_node(node_pick{2, bridge});
    // Focusing a node changes the page from 2 to 3 without a set_view call.
    EXPECT_EQ(e.interface->page, 3);
    e.hovered_node = node_pick{2, bridge};
    // Going from view 19 to 20 treats the two picks differently: the focused node stays, the
    // hovered one is cleared.
    e.set_view(20);
    EXPECT_EQ(e.focused_node.node, bridge);
    EXPECT_EQ(e.hovered_node.node, nullptr);
    e.set_view(19);
    // Entering view 1 runs its own entry, so the main view and the toolbar toggles change along
    // with the dropped focus.
    e.set_view(1);
    EXPECT_EQ(e.focused_node.node, nullptr);
    EXPECT_EQ(e.focused_node.kind, 0);
    EXPECT_EQ(e.main_view, 1);
    EXPECT_TRUE(toolbar.design_toggle->is_toggled());
    EXPECT_FALSE(toolbar.logic_toggle->is_toggled());
}

TEST_F(microprocessor_editor_views, leaving_the_mode_in_the_logic_view_and_coming_back)
{
    c_microprocessor_editor& e = sub_editor;
    e.definition.add_io_node();
    e.definition.resolve_links();
    c_microprocessor_component_base* bridge = e.definition.group.bridges.get(0);
    e.set_view(19);
    e.focus_node(node_pick{2, bridge});
    // Sets every kind of transient state the logic view can hold, including an open chooser, so
    // that leave has each of them to clear.
    e.hovered_port = port_pick{2, nullptr, nullptr, 0, bridge, bridge->id, 1, 0};
    e.link_drag = e.hovered_port;
    e.dragged_node = node_pick{2, bridge};
    e.selection.push_back(selection_entry{2, bridge});
    e.box_selecting = 1;
    c_ui_component_chooser& chooser = *e.interface->component_chooser;
    chooser.shown = 1;

    e.leave();
    EXPECT_EQ(e.view, 0);
    EXPECT_EQ(e.interface->page, 0);
    for (const port_pick* pick : {&e.hovered_port, &e.link_drag})
    {
        EXPECT_EQ(pick->kind, 0);
        EXPECT_EQ(pick->node, nullptr);
        EXPECT_EQ(pick->mode, 1);
    }
    for (const node_pick* pick : {&e.focused_node, &e.hovered_node, &e.dragged_node})
        EXPECT_EQ(pick->node, nullptr);
    EXPECT_EQ(e.selection.size(), 0u);
    EXPECT_EQ(e.box_selecting, 0);
    EXPECT_EQ(chooser.shown, 0);
    // Leaving clears what points at the design but not the design itself: the bridge is still
    // there.
    EXPECT_EQ(e.definition.group.bridges.size(), 1u);

    // The vehicle editor enters the mode with the main view.
    e.set_view(e.main_view);
    // The main view outlived the leave, so the editor reopens in 19. The page is 2 and not 3,
    // because the focused node was dropped on the way out.
    EXPECT_EQ(e.view, 19);
    EXPECT_EQ(e.interface->page, 2);
    EXPECT_TRUE(e.interface->toolbar->logic_toggle->is_toggled());
}

TEST_F(microprocessor_editor_views, each_page_shows_its_own_children_and_dims_behind_the_modal_ones)
{
    c_ui_microprocessor_editor_interface& root = *sub_editor.interface;
    struct panel
    {
        const char* name;
        const c_ui_element_view_container* element;
        std::vector<int32_t> pages;
    };
    // Lists the pages on which each panel may be seen; on the others it must be hidden. The main
    // toolbar stays up across pages 1 to 3, while the error and success boxes each serve several
    // pages with different texts.
    const panel panels[] = {
        {"main toolbar", root.toolbar, {1, 2, 3}},
        {"component toolbar", root.component_toolbar, {2}},
        {"selection toolbar", root.selection_toolbar, {3}},
        {"design view", root.design_view, {1}},
        {"save view", root.save_view, {4}},
        {"load view", root.load_view, {5}},
        {"clear dialog", root.clear_dialog, {6}},
        {"name dialog", root.name_dialog, {7}},
        {"delete dialog", root.delete_dialog, {8}},
        {"overwrite dialog", root.overwrite_dialog, {9}},
        {"workshop view", root.workshop_view, {10}},
        {"upload dialog", root.upload_dialog, {11}},
        {"workshop overwrite dialog", root.workshop_overwrite_dialog, {12}},
        {"error box", root.error_box, {13, 14, 16}},
        {"success box", root.success_box, {15, 17}},
        {"update dialog", root.update_dialog, {18}},
        {"script editor", root.script_editor, {19}},
        {"loading screen", root.loading_screen, {23}},
        {"thumbnail picker", root.thumbnail_picker, {24}},
    };
    // Pages 20 to 22 belong to none of the panels above and are left out. Page 0 is in the list as
    // the case where every panel is hidden.
    for (int32_t page : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24})
    {
        SCOPED_TRACE("page " + std::to_string(page));
        root.show_page(ctx(), page);
        for (const panel& p : panels)
        {
            bool expected = false;
            for (int32_t shown_on : p.pages)
                expected = expected || shown_on == page;
            ASSERT_NE(p.element, nullptr) << p.name;
            // Compared with a bool that converts to 0 or 1, so a shown panel must hold exactly 1
            // and not just a value other than zero.
            EXPECT_EQ(p.element->shown, expected) << p.name;
        }
        const bool modal = page >= 4;
        EXPECT_EQ(c_ui_microprocessor_editor_interface::is_modal_page(page), modal);
        // The background is up on page 1 as well, though that page is not modal, so the two
        // conditions cannot be merged.
        EXPECT_EQ(root.background->shown != 0, page == 1 || modal);
    }
    // Pins the edges of the modal range: 3 is below it, 24 is the last page in it, and 25 is past
    // it.
    EXPECT_FALSE(c_ui_microprocessor_editor_interface::is_modal_page(3));
    EXPECT_TRUE(c_ui_microprocessor_editor_interface::is_modal_page(24));
    EXPECT_FALSE(c_ui_microprocessor_editor_interface::is_modal_page(25));
}

TEST_F(microprocessor_editor_views, the_pointer_belongs_to_the_ui_except_over_the_open_logic_grid)
{
    c_microprocessor_editor& e = sub_editor;
    mm_platform& platform = world().platform;
    // Fits and lays out the interface first, because the cursor positions below are worked out
    // from its size and from where its elements lie.
    editor->ui.fit_to_screen(platform.aspect);
    editor->ui.update(platform);
    const mm_platform_cursor middle = ui_cursor_over(platform, editor->ui, {editor->ui.width * 0.5f,
                                                                           editor->ui.height * 0.5f});

    e.set_view(1);
    EXPECT_TRUE(e.is_pointer_over_ui(platform, middle.x, middle.y));
    e.set_view(19);
    // The middle of the screen is the bare grid in the logic view, so the pointer there goes to
    // the editor; in the design view the same point belonged to the interface.
    EXPECT_FALSE(e.is_pointer_over_ui(platform, middle.x, middle.y));

    const mm_platform_cursor over_slot =
        ui_cursor_over(platform, editor->ui, ui_element_middle(*e.interface->hotbar->slots.get(4)));
    EXPECT_TRUE(e.is_pointer_over_ui(platform, over_slot.x, over_slot.y));
    // Page 3 replaces the component toolbar with the selection toolbar, and the point over slot 4
    // now counts as grid. What the page shows decides, not where an element was laid out.
    e.interface->show_page(ctx(), 3);
    EXPECT_FALSE(e.is_pointer_over_ui(platform, over_slot.x, over_slot.y));

    // An open chooser takes the middle of the screen even on a logic page, and a modal page does
    // so with the chooser closed.
    e.interface->component_chooser->shown = 1;
    EXPECT_TRUE(e.is_pointer_over_ui(platform, middle.x, middle.y));
    e.interface->component_chooser->shown = 0;
    e.interface->show_page(ctx(), 4);
    EXPECT_TRUE(e.is_pointer_over_ui(platform, middle.x, middle.y));
}

TEST_F(microprocessor_editor_views, the_cannot_upload_box_lists_six_errors_then_counts_the_rest)
{
    c_ui_microprocessor_editor_interface& root = *sub_editor.interface;
    const std::string heading =
        "Your microcontroller has errors that must be fixed in order to upload to the workshop:\n\n";
    struct message_case
    {
        uint32_t errors;
        // What follows the first five error lines: the sixth error, then the count of the rest if
        // there are more. With 7 errors the count is 7 - 6 = 1, with 12 it is 6, and with exactly
        // 6 there is no such line.
        std::string ending;
    };
    const message_case cases[] = {
        {6, "- error 6\n"},
        {7, "- error 6\nPlus 1 more..."},
        {12, "- error 6\nPlus 6 more..."},
    };
    for (const message_case& c : cases)
    {
        SCOPED_TRACE(c.errors);
        root.upload_errors.clear();
        for (uint32_t i = 1; i <= c.errors; ++i)
            root.upload_errors.push_back(mm_string(("error " + std::to_string(i)).c_str()));
        // Passes through page 0 so that each case arrives at page 13 from another page, with the
        // error list already filled.
        root.show_page(ctx(), 0);
        root.show_page(ctx(), 13);
        const std::string text = root.error_box->text.c_str();
        std::string expected = heading;
        for (uint32_t i = 1; i <= 5; ++i)
            expected += "- error " + std::to_string(i) + "\n";
        EXPECT_EQ(text, expected + c.ending);
        EXPECT_EQ(std::string(root.error_box->title.c_str()), "CANNOT UPLOAD TO WORKSHOP");
    }

    struct box_case
    {
        int32_t page;
        const c_ui_element_confirm_cancel_dialog_basic* box;
        const char* title;
        const char* text;
    };
    // Pages 14 and 16 use the box that page 13 has just filled with the upload errors, and share a
    // title but not a text. Title and text must therefore both be replaced when the page changes.
    const box_case boxes[] = {
        {14, root.error_box, "WORKSHOP UPLOAD FAILED", "Your microcontroller has failed to upload to the Steam workshop."},
        {16, root.error_box, "WORKSHOP UPLOAD FAILED", "Your workshop microcontroller has failed to update."},
        {17, root.success_box, "MICROCONTROLLER UPDATE COMPLETE", "Your microcontroller was updated successfully."},
    };
    for (const box_case& b : boxes)
    {
        SCOPED_TRACE(b.page);
        root.show_page(ctx(), b.page);
        EXPECT_EQ(std::string(b.box->title.c_str()), b.title);
        EXPECT_EQ(std::string(b.box->text.c_str()), b.text);
    }
}

}

namespace
{

TEST_F(microprocessor_editor_views, each_dialog_has_its_title_buttons_and_commands)
{
    c_ui_microprocessor_editor_interface& root = *sub_editor.interface;
    struct dialog_case
    {
        const char* name;
        // A reference to the dialog's own string, not a copy. The name dialog has its prompt
        // checked in this place.
        const mm_string& title;
        c_ui_element_point_button* confirm;
        c_ui_element_point_button* cancel;
        uint32_t confirm_command;
        uint32_t cancel_command;
        const char* expected_title;
    };
    // Command 12 is the cancel shared by the clear, delete, overwrite and name dialogs, while
    // upload, workshop overwrite and update have their own. Both upload questions confirm with
    // 117. A cancel command of 0 marks a box with a single button, and a null title means the text
    // depends on the page shown and is not compared here.
    const dialog_case cases[] = {
        {"clear", root.clear_dialog->title, root.clear_dialog->confirm_button, root.clear_dialog->cancel_button, 121,
         12, "CLEAR MICROCONTROLLER"},
        {"upload", root.upload_dialog->title, root.upload_dialog->confirm_button, root.upload_dialog->cancel_button,
         117, 118, "UPLOAD MICROCONTROLLER"},
        {"workshop overwrite", root.workshop_overwrite_dialog->title, root.workshop_overwrite_dialog->confirm_button,
         root.workshop_overwrite_dialog->cancel_button, 117, 119, "OVERWRITE MICROCONTROLLER"},
        {"update", root.update_dialog->title, root.update_dialog->confirm_button, root.update_dialog->cancel_button,
         103, 104, "UPDATE MICROCONTROLLER"},
        {"delete", root.delete_dialog->title, root.delete_dialog->confirm_button, root.delete_dialog->cancel_button,
         127, 12, "DELETE MICROCONTROLLER"},
        {"overwrite", root.overwrite_dialog->title, root.overwrite_dialog->confirm_button,
         root.overwrite_dialog->cancel_button, 125, 12, "OVERWRITE MICROCONTROLLER"},
        {"name", root.name_dialog->prompt, root.name_dialog->confirm_button, root.name_dialog->cancel_button, 123, 12,
         "Enter a name for this microcontroller:"},
        {"error box", root.error_box->title, root.error_box->confirm_button, nullptr, 13, 0, nullptr},
        {"success box", root.success_box->title, root.success_box->confirm_button, nullptr, 13, 0, nullptr},
    };
    for (const dialog_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.expected_title != nullptr)
        {
            EXPECT_EQ(std::string(c.title.c_str()), c.expected_title);
        }
        ASSERT_NE(c.confirm, nullptr);
        EXPECT_EQ(c.confirm->release_command, c.confirm_command);
        // Boxes without a cancel button must hold a null pointer there, so the loop moves on
        // before the pointer is used.
        if (c.cancel_command == 0)
        {
            EXPECT_EQ(c.cancel, nullptr);
            continue;
        }
        ASSERT_NE(c.cancel, nullptr);
        EXPECT_EQ(c.cancel->release_command, c.cancel_command);
    }
    // The update warning is the editor's own three paragraphs.
    EXPECT_EQ(std::string(root.update_dialog->text.c_str()),
              "Resizing the microcontroller removes the blocks inside its new footprint.\n\nInputs and outputs that "
              "moved or changed kind lose their links.\n\nThe change can be undone in the vehicle editor.");
    EXPECT_EQ(std::string(root.component_chooser->panel->title->text.c_str()), "LOGIC GATES");
    EXPECT_NE(root.dragged, nullptr);
    EXPECT_NE(root.help_popups, nullptr);
}

}

namespace
{

// The overwrite question after the name dialog names the saved design of the typed name,
// whatever the case the player typed it in.
TEST_F(microprocessor_editor_views, the_overwrite_dialog_after_the_name_dialog_shows_the_file_of_that_name)
{
    // The folder comes before the variable that points at it, so that on the way out the variable
    // is destroyed while the folder still exists.
    test_temp_folder user;
    test_scoped_env user_env("TIDEHOLLOW_USER_DIR", user.path());
    // Two designs, so the dialog has to match the typed name and cannot pass by taking the only
    // file there is.
    for (const char* name : {"Pump", "Valve"})
    {
        const std::string path = user.file(std::string("data/microprocessors/") + name + ".xml");
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << "<microprocessor/>";
    }
    c_ui_microprocessor_editor_interface& root = *sub_editor.interface;
    root.save_view->refresh(ctx());
    // Gives the refreshed grid time to build its tiles; the check after the loop confirms that
    // Pump.xml is listed before the dialogs are opened.
    for (int i = 0; i < 40; ++i)
        editor->ui.update(world().platform);
    ASSERT_NE(root.save_view->tab_saved->grid->find_by_path(mm_string("data/microprocessors/Pump.xml")), nullptr);

    c_ui_element_editbox::editbox_content& field = *root.name_dialog->name_editbox->content;
    // The field gets the keyboard before the characters are sent, as it would when a player types
    // into it.
    ui_give_keyboard(ctx(), field);
    for (char c : std::string("pUMP"))
        field.on_char(ctx(), editor->ui.commands, uint32_t(uint8_t(c)));
    ASSERT_EQ(std::string(root.name_dialog->name_editbox->get_text().c_str()), "pUMP");
    root.show_page(ctx(), 7);
    // The name dialog's page must come first: the overwrite page then takes its file from the
    // typed name, as opposed to a tile that was clicked.
    root.show_page(ctx(), 9);
    ASSERT_NE(root.overwrite_dialog->preview_source, nullptr);
    // The path has the stored spelling, Pump.xml, although pUMP was typed, so the source is the
    // listed file and not a path put together from the typed text.
    EXPECT_EQ(std::string(root.overwrite_dialog->preview_source->path.c_str()), "data/microprocessors/Pump.xml");
}

}
