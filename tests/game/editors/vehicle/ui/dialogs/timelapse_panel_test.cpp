/*
 * Builds the timelapse panel on its own developer overlay and works it with a simulated pointer.
 * The tests check the column of rows, the commands that presses queue in the overlay's event list,
 * and the count of text meshes in the resource manager. A panel must be created, shown and laid
 * out before the pointer can hit anything in it. Release undoes create, after which the panel can
 * be created again.
 */
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "game/editors/vehicle/ui/dialogs/vehicle_editor_timelapse_panel.h"

#include "support/dev_ui_pointer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using panel_t = vehicle_editor_timelapse_panel;

class timelapse_panel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pointer comes first, because create needs the platform it owns.
        pointer = std::make_unique<dev_ui_pointer>(panel.overlay, 1280, 720);
        panel.create(pointer->platform, manager);
    }

    std::vector<uint32_t> take_commands()
    {
        std::vector<uint32_t> commands;
        for (uint32_t command : panel.overlay.events)
            commands.push_back(command);
        // Cleared after copying, so each call returns only the commands queued since the one
        // before.
        panel.overlay.events.clear();
        return commands;
    }

    // The text an item shows: a label's, a field's or a button's.
    static std::string text_of(const mm_dev_ui_element* item)
    {
        if (const auto* text = dynamic_cast<const mm_dev_ui_item_text*>(item))
            return text->text.c_str();
        if (const auto* box = dynamic_cast<const mm_dev_ui_item_editbox*>(item))
            return "[" + std::string(box->text.c_str()) + "]";
        if (const auto* toggle = dynamic_cast<const mm_dev_ui_item_button_toggle*>(item))
            return "<" + std::string(toggle->label.c_str()) + ">";
        if (const auto* button = dynamic_cast<const mm_dev_ui_item_button_press*>(item))
            return "(" + std::string(button->label.c_str()) + ")";
        // An item of some other kind shows up as "?" in the failed comparison of its row.
        return "?";
    }

    // Members are destroyed in reverse order: the pointer, which refers to the panel's overlay,
    // goes first, and the manager, which holds the panel's text meshes, goes last. Keep this
    // order.
    mm_resource_manager manager;
    panel_t panel;
    std::unique_ptr<dev_ui_pointer> pointer;
};

} // namespace

TEST_F(timelapse_panel, is_one_black_column_of_its_rows_in_order_and_starts_hidden)
{
    ASSERT_NE(panel.column, nullptr);
    const mm_dev_ui_layout_column& column = *panel.column;
    EXPECT_EQ(panel.shown, 0);
    EXPECT_EQ(column.visible, 0);
    EXPECT_EQ(column.anchor, 0u);
    EXPECT_EQ(column.x, 4);
    EXPECT_EQ(column.width, 400u);
    EXPECT_EQ(column.spacing, 10u);
    EXPECT_EQ(column.margin, 10u);
    EXPECT_EQ(column.background, 0xFF000000u);
    EXPECT_FALSE(panel.is_rotating());

    // Labels plain, fields in brackets, switches in angles, buttons in parentheses.
    const std::vector<std::vector<std::string>> rows = {
        {"Timelapse (toggle with F4)"},
        {"Camera Speed", "[0.0075]"},
        {"Interval", "[2]"},
        {"Number", "[1]"},
        {"<Rotate>", "<Undo>", "<Redo>", "(Generate)"},
        {"(Save Camera)", "(Restore Camera)"},
        {"Export", "[vehicle]", "(Export)"},
    };
    // Asserted before the loop, which indexes the column's children by the expected row number.
    ASSERT_EQ(column.children.size(), rows.size());
    for (uint32_t r = 0; r < rows.size(); ++r)
    {
        SCOPED_TRACE(r);
        // A child is either a row of several items or a single item standing in the column, like
        // the heading; the latter is read directly and gives a list of one.
        const mm_dev_ui_element* child = column.children.get(r);
        std::vector<std::string> shown;
        if (const auto* row = dynamic_cast<const mm_dev_ui_layout_row*>(child))
            for (const mm_dev_ui_element* item : row->children)
                shown.push_back(text_of(item));
        else
            shown.push_back(text_of(child));
        EXPECT_EQ(shown, rows[r]);
    }
    // The fields the timelapse and the export read are those of the rows.
    EXPECT_EQ(text_of(panel.camera_speed), "[0.0075]");
    // The row check compares texts only; these checks tie the panel's own pointers to fields with
    // the same contents.
    EXPECT_EQ(text_of(panel.interval), "[2]");
    EXPECT_EQ(text_of(panel.number), "[1]");
    EXPECT_EQ(text_of(panel.export_name), "[vehicle]");
}

// Presses and switches report differently: a press queues its number in the overlay's events,
// while a switch only changes its own state, which others read when they need it.
TEST_F(timelapse_panel, each_button_queues_its_command_once_the_switches_none_and_hidden_nothing)
{
    panel.set_shown(true);
    // The items get their places here, and without places the pointer has nothing to aim at.
    panel.overlay.layout_and_init();
    struct button_case
    {
        const mm_dev_ui_item_button_press* button;
        uint32_t command;
    };
    const button_case buttons[] = {
        {panel.generate, 71},
        {panel.save_camera, 72},
        {panel.restore_camera, 73},
        {panel.export_button, 74},
    };
    for (const button_case& c : buttons)
    {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(pointer->click(c.button));
        // Comparing with a list of one catches a missing command, a wrong one and a repeated one
        // alike.
        EXPECT_EQ(take_commands(), std::vector<uint32_t>{c.command});
    }

    for (const mm_dev_ui_item_button_toggle* toggle : {panel.rotate, panel.undo, panel.redo})
    {
        ASSERT_TRUE(pointer->click(toggle));
        // The switches start off, so a single click leaves each one on.
        EXPECT_EQ(toggle->on, 1);
        EXPECT_TRUE(take_commands().empty());
    }
    // Follows from the click on the rotate switch in the loop above.
    EXPECT_TRUE(panel.is_rotating());

    // Hidden, the panel's place holds nothing to press.
    panel.set_shown(false);
    // The click reports false when it finds nothing to press, and no command may be left behind
    // either.
    EXPECT_FALSE(pointer->click(panel.generate));
    EXPECT_TRUE(take_commands().empty());
}

// The editor's GPU resources go before the editor does: release gives every text mesh of the
// panel back first, and a later create builds the panel again.
TEST_F(timelapse_panel, release_gives_its_text_meshes_back_and_create_builds_it_again)
{
    // The count is taken before the release, so both the drop and the return to the same number
    // can be measured.
    const uint32_t with_panel = manager.geometry.pending.count;
    // Switched on first, so the false answer after the release cannot simply be the switch's
    // starting state.
    panel.rotate->set_state(true);
    panel.release();
    // Nothing reads the deleted switches.
    EXPECT_FALSE(panel.is_rotating());
    EXPECT_EQ(panel.column, nullptr);
    EXPECT_TRUE(panel.overlay.children.empty());
    const uint32_t without_panel = manager.geometry.pending.count;
    // One mesh for each of the fourteen labelled items at least.
    EXPECT_GE(with_panel - without_panel, 14u);

    panel.create(pointer->platform, manager);
    ASSERT_NE(panel.column, nullptr);
    EXPECT_EQ(panel.column->children.size(), 7u);
    // An equal count shows that the second create neither adds to leftovers of the first nor
    // leaves anything out.
    EXPECT_EQ(manager.geometry.pending.count, with_panel);
}
