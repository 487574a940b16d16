/*
 * Tests the dialog that asks for a file name: its layout, its keyboard focus and the commands it
 * sends. Showing the dialog only asks for the focus, and the next update hands the keyboard to the
 * content of the edit box; hiding it before then withdraws the request. Enter and the buttons push
 * command numbers to the root's list, which the tests drain after each action. The typed name
 * lives in the edit box and survives hiding.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/ui_key_script.h"
#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The two numbers must differ from each other and from 0, since commands_taken drops every 0.
constexpr uint32_t confirm_save_as_new = 5;
constexpr uint32_t close_dialog = 12;

class save_new_file_dialog_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        build_ui_sprite_registry(files, ui.ctx);
        dialog = make_dialog("Enter a name for this vehicle:");
    }

    c_ui_element_save_new_file_dialog* make_dialog(const char* prompt)
    {
        return screen->add_child(
            ui.ctx, new c_ui_element_save_new_file_dialog(mm_string(prompt), confirm_save_as_new, close_dialog));
    }

    // The keyboard is captured by the edit box's inner content element, not by the box itself, so
    // focus checks compare with this one.
    const mm_ui_element* name_entry() const { return dialog->name_editbox->content; }

    // The commands pushed since the last call, without the edit box's empty end command.
    std::vector<uint32_t> commands_taken()
    {
        std::vector<uint32_t> out;
        for (uint32_t command : ui.commands)
            if (command != 0)
                out.push_back(command);
        // Emptied on every call, so each comparison sees only what the last action pushed.
        ui.commands.clear();
        return out;
    }

    static const char* tooltip_text(const c_ui_element_point_button& button)
    {
        // The cast is unchecked: it holds only for buttons whose tooltip content is a text
        // element, as with this dialog's cross and tick.
        return static_cast<const c_ui_element_text*>(button.tooltip->content)->text.c_str();
    }

    void click_on(const mm_ui_element& e)
    {
        // Clicks the middle of where the element now stands, so the click goes through the normal
        // hit test and not straight to a handler.
        const mm_vec2 at = ui_element_middle(e);
        click_at(at.x, at.y);
    }

    c_ui_element_save_new_file_dialog* dialog = nullptr;
    // Bound to the base fixture's ui and platform, which are constructed before this member.
    ui_key_script keys{ui, platform};
};

// Top to bottom: title, divider, prompt, edit box, divider, buttons; a prompt of several
// lines pushes the box, the lower divider and the buttons down by its extra height.
TEST_F(save_new_file_dialog_test, the_rows_stack_under_a_prompt_of_any_length)
{
    c_ui_element_save_new_file_dialog* long_one = make_dialog(
        "Enter file name to export vehicle model to, a long prompt that takes more than one line of the dialog: ");
    // The same rules are checked for a one-line and a long prompt; the expected positions are
    // worked out from each dialog's own prompt height.
    for (const c_ui_element_save_new_file_dialog* d : {dialog, long_one})
    {
        EXPECT_FALSE(d->shown);
        EXPECT_FALSE(d->visible) << "hidden at once, not fading out";
        EXPECT_EQ(d->anchor, 4u);
        EXPECT_FLOAT_EQ(d->width, 0.8f);
        EXPECT_STREQ(d->title_text->text.c_str(), "SAVE");
        EXPECT_FLOAT_EQ(d->divider_top->y, -0.165f);
        EXPECT_FLOAT_EQ(d->prompt_text->y, -0.215f);
        // With a prompt 0.05 high the box stands at -0.29, the lower divider at -0.415 and the
        // buttons at -0.44, which makes the dialog 0.58 high.
        EXPECT_FLOAT_EQ(d->name_editbox->y, -0.215f - d->prompt_text->height - 0.025f);
        EXPECT_FLOAT_EQ(d->name_editbox->height, 0.075f);
        EXPECT_FLOAT_EQ(d->divider_bottom->y, d->name_editbox->y - 0.125f);
        EXPECT_FLOAT_EQ(d->cancel_button->y, d->divider_bottom->y - 0.025f);
        EXPECT_FLOAT_EQ(d->confirm_button->y, d->cancel_button->y);
        EXPECT_FLOAT_EQ(d->cancel_button->x, -0.21f);
        EXPECT_FLOAT_EQ(d->confirm_button->x, 0.14f);
        EXPECT_FLOAT_EQ(d->height, 0.14f - d->cancel_button->y);
        EXPECT_STREQ(d->cancel_button->sprite_name.c_str(), "action_cross");
        EXPECT_STREQ(d->confirm_button->sprite_name.c_str(), "action_tick");
        EXPECT_STREQ(tooltip_text(*d->cancel_button), "Cancel");
        EXPECT_STREQ(tooltip_text(*d->confirm_button), "SAVE");
        EXPECT_EQ(d->cancel_button->release_command, close_dialog);
        EXPECT_EQ(d->confirm_button->release_command, confirm_save_as_new);
    }
    // A prompt that had stayed on one line would be as high as the short one, and the comparison
    // of heights below would then prove nothing.
    EXPECT_GT(long_one->prompt_text->height, dialog->prompt_text->height * 1.5f);
    EXPECT_FLOAT_EQ(long_one->height - dialog->height, long_one->prompt_text->height - dialog->prompt_text->height);
}

// Shown, the edit box takes the keyboard at the next update without a click; Enter and the
// tick both confirm, the cross cancels, and the name stays for the next showing.
TEST_F(save_new_file_dialog_test, the_shown_dialog_takes_the_keyboard_and_keeps_the_name)
{
    dialog->set_shown(true, true);
    EXPECT_NE(ui.ctx.captured, name_entry()) << "focus only at the update";
    // The focus moves here, in the update, which is why the check before this step expects it
    // elsewhere.
    step();
    ASSERT_EQ(ui.ctx.captured, name_entry());
    EXPECT_TRUE(dialog->name_editbox->content->editing);
    EXPECT_TRUE(ui.ctx.text_entry_active);
    keys.type("my boat");
    keys.key(key_enter);
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{confirm_save_as_new}));
    EXPECT_STREQ(dialog->name_editbox->get_text().c_str(), "my boat");

    // Exactly one command is expected from each click, so a second one from the edit box losing
    // the keyboard would show up, unless it were the filtered 0.
    click_on(*dialog->confirm_button);
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{confirm_save_as_new}));
    click_on(*dialog->cancel_button);
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{close_dialog}));

    dialog->set_shown(false, true);
    step();
    // This time the dialog fades in, which must give the focus just as the immediate showing did.
    dialog->set_shown(true, false);
    step();
    EXPECT_EQ(ui.ctx.captured, name_entry()) << "each showing gives the focus again";
    EXPECT_STREQ(dialog->name_editbox->get_text().c_str(), "my boat");
}

// A field that was still being edited elsewhere ends its editing, and its end command still
// reaches the root, when the dialog takes the keyboard.
TEST_F(save_new_file_dialog_test, the_field_that_had_the_keyboard_ends_its_editing)
{
    // Must not be 0, or commands_taken would filter out the very command this test waits for.
    constexpr uint32_t search_ended = 42;
    auto* search = screen->add_child(ui.ctx, new c_ui_element_editbox(0.2f, -0.2f, 0.6f, 0.075f, 0, mm_string(), 0));
    search->content->end_command = search_ended;
    click_on(*search->content);
    ASSERT_EQ(ui.ctx.captured, search->content);
    ASSERT_TRUE(search->content->editing);
    // Throws away whatever the click into the search field pushed, so the last comparison holds
    // only the end command.
    commands_taken();
    dialog->set_shown(true, true);
    step();
    EXPECT_EQ(ui.ctx.captured, name_entry());
    EXPECT_FALSE(search->content->editing);
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{search_ended}));
}

// If the request outlived the hiding, an invisible dialog would take the keyboard at the next
// update. Both ways of hiding are tried, since a fading dialog is still on screen when that update
// runs.
TEST_F(save_new_file_dialog_test, hiding_before_the_update_drops_the_focus_request)
{
    for (const bool immediate : {true, false})
    {
        dialog->set_shown(true, true);
        dialog->set_shown(false, immediate);
        step();
        EXPECT_NE(ui.ctx.captured, name_entry()) << immediate;
        EXPECT_FALSE(dialog->name_editbox->content->editing) << immediate;
    }
}

} // namespace
