#include "engine/ui/mm_ui_services.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "support/widget_context.h"

#include <gtest/gtest.h>

namespace
{

// "action_ui_back" is button 1 of pad 0.
class back_on_pad_button_1 final : public mm_ui_services
{
public:
    mm_string get_text(uint32_t id) const override { return mm_string(id == 433 ? "Cancel" : "Confirm"); }
    bool get_action_binding_text(const mm_string&, mm_string&) const override { return false; }
    bool is_action_pad_button(const mm_string& name, int32_t pad, uint32_t button) const override
    {
        return name.equals_c_string("action_ui_back") && pad == 0 && button == 1;
    }
};

class confirm_dialog : public widget_context_test
{
protected:
    confirm_dialog() { ui_services_register(&services); }
    // The destructor's body runs before the members are destroyed, so the global registration is
    // dropped while services still exists.
    ~confirm_dialog() override { ui_services_register(nullptr); }

    // The flags come in the order cancel, confirm, but the two commands the other way round: 99
    // goes to the confirm button and 100 to the cancel button.
    c_ui_element_confirm_cancel_dialog_basic* basic(const char* message, bool cancel, bool confirm)
    {
        return made(new c_ui_element_confirm_cancel_dialog_basic(mm_string("TITLE"), mm_string(message), cancel,
                                                                  confirm, 99, 100));
    }

    back_on_pad_button_1 services;
    mm_ui_command_queue commands;
};

TEST_F(confirm_dialog, the_rows_follow_the_message_and_the_buttons_present)
{
    auto* both = basic("One line.", true, true);
    EXPECT_FALSE(both->shown);
    EXPECT_FLOAT_EQ(both->width, 0.8f);
    EXPECT_FLOAT_EQ(both->cancel_button->x, -0.21f);
    EXPECT_FLOAT_EQ(both->confirm_button->x, 0.14f);
    EXPECT_EQ(both->confirm_button->release_command, 99u);
    EXPECT_EQ(both->cancel_button->release_command, 100u);
    // Measured, not written as a number, so that the expectations hold for whatever line height
    // the font gives.
    const float line = both->body_text->height;
    // Offsets run down from the dialog's top as negative numbers: 0.265 before the message, the
    // message itself, then 0.1.
    EXPECT_FLOAT_EQ(both->separator_bottom->y, -0.265f - (line + 0.1f));
    EXPECT_FLOAT_EQ(both->confirm_button->y, both->separator_bottom->y - 0.025f);
    EXPECT_FLOAT_EQ(both->height, 0.265f + line + 0.1f + 0.025f + 0.14f);

    auto* cross_only = basic("One line.", true, false);
    EXPECT_EQ(cross_only->confirm_button, nullptr);
    // A lone button moves to the middle, and the row takes the same height as with two.
    EXPECT_FLOAT_EQ(cross_only->cancel_button->x, 0.0f);
    EXPECT_FLOAT_EQ(cross_only->height, both->height);

    auto* none = basic("One line.", false, false);
    // Without buttons the 0.14 of their row falls away, but the 0.025 under the separator stays.
    EXPECT_FLOAT_EQ(none->height, -(none->separator_bottom->y - 0.025f));

    // Wrapped over several lines.
    auto* three = basic("A message long enough to fill more than one line of the dialog, wrapping at its width, "
                        "and then going on for a while longer still, so that it needs several lines. It says the "
                        "same again: a message long enough to fill more than one line of the dialog, wrapping at "
                        "its width, and then going on for a while longer still, so that it needs several lines.",
                        true, true);
    // Only the message grows, so everything below it must move down by exactly this much.
    const float extra = three->body_text->height - line;
    EXPECT_GT(extra, 0.0f);
    EXPECT_FLOAT_EQ(three->confirm_button->y, both->confirm_button->y - extra);
    EXPECT_FLOAT_EQ(three->height, both->height + extra);

    // The same text and colour change nothing but the rows are laid out again.
    three->set_text(ctx, mm_string("One line."), three->body_text->color);
    // The dialog shrinks again too: its height follows the current text, not the tallest so far.
    EXPECT_FLOAT_EQ(three->height, both->height);
}

TEST_F(confirm_dialog, the_pads_back_action_closes_the_shown_modal_dialog_only)
{
    auto* dialog = basic("Sure?", true, true);
    dialog->update(platform, ctx);
    EXPECT_EQ(ctx.modal, nullptr);

    dialog->set_shown(true, true);
    ctx.modal = nullptr; // the root clears it before every step
    dialog->update(platform, ctx);
    // The claim comes from update and is renewed there, since whatever set_shown left in ctx.modal
    // was cleared above.
    EXPECT_EQ(ctx.modal, dialog);

    // The last three arguments are the pad, the button and its state, 1 for a press.
    EXPECT_FALSE(dialog->on_gamepad_button(ctx, commands, 0, 2, 1)); // another button
    EXPECT_FALSE(dialog->on_gamepad_button(ctx, commands, 0, 1, 0)); // a release
    EXPECT_TRUE(dialog->shown);
    // The result is false even for the press that closes the dialog, so only the state below tells
    // that it worked.
    EXPECT_FALSE(dialog->on_gamepad_button(ctx, commands, 0, 1, 1));
    EXPECT_FALSE(dialog->shown);
    EXPECT_TRUE(dialog->visible); // fading out
    // The modal claim is given up at once, without waiting for the next update.
    EXPECT_EQ(ctx.modal, nullptr);
    // Closing by the back action queues nothing, not even the cancel button's release command.
    EXPECT_TRUE(commands.empty());

    // While it fades out it is no longer modal, and the back action does nothing.
    dialog->update(platform, ctx);
    EXPECT_EQ(ctx.modal, nullptr);
    // Kept to show that a second press neither restarts the fade nor moves it.
    const float fade = dialog->fade;
    EXPECT_FALSE(dialog->on_gamepad_button(ctx, commands, 0, 1, 1));
    EXPECT_FLOAT_EQ(dialog->fade, fade);
    EXPECT_FALSE(dialog->shown);
}

TEST_F(confirm_dialog, a_file_dialog_replaces_its_preview_and_grows_with_it)
{
    auto* dialog = made(new c_ui_element_confirm_cancel_dialog(mm_string("DELETE VEHICLE"), mm_string("Sure?"), 10, 12));
    auto* tile = made(new c_ui_element_file_thumbnail(0, 0, 0.4f, 0.55f, 0, &files, mm_string("boat"), 0,
                                                      mm_string("boat.xml"), mm_string("boat.png"), 3, 4, 1));
    // No source means no preview, and the height is that of a plain dialog with a button row.
    dialog->set_preview(ctx, nullptr);
    const float without = dialog->height;
    EXPECT_FLOAT_EQ(without, 0.265f + dialog->body_text->height + 0.1f + 0.025f + 0.14f);

    dialog->set_preview(ctx, tile);
    c_ui_element_image* first = dialog->preview;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->path, mm_string("boat.png"));
    EXPECT_EQ(first->root_kind, 1u);
    // The preview adds 0.05 and 0.4, so the growth is not the tile's height of 0.55.
    EXPECT_FLOAT_EQ(dialog->height, without + 0.05f + 0.4f);
    // The same tile again must not add a second image. The pointer in first is not used from here
    // on, as its image may have been replaced.
    dialog->set_preview(ctx, tile);
    // Counted among the children, because an old image left behind would not show in
    // dialog->preview.
    uint32_t images = 0;
    for (mm_ui_element* child : dialog->children)
        images += dynamic_cast<c_ui_element_image*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(images, 1u);
    EXPECT_EQ(dialog->preview_source, tile);
    EXPECT_FLOAT_EQ(dialog->height, without + 0.45f);
    EXPECT_FALSE(dialog->shown);
}

} // namespace
