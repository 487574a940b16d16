/*
 * Tests two fading panels on a session screen root: the dialog that names a save, and the panel
 * shown while a multiplayer session waits. A test sets the shown state, directly on the dialog or
 * through fill on the waiting panel, and then runs steps until the fade has gone far enough to
 * check or click. Clicks go through the root, and the codes they push are read back with
 * drained_commands.
 */
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/session/ui/c_ui_element_save_game_dialog.h"
#include "game/session/ui/c_ui_pause_menu_multiplayer_waiting.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_refresh_multiplayer_ui.h"

#include "support/session_screen_root.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class save_dialog_test : public session_screen_root
{
protected:
    void SetUp() override
    {
        session_screen_root::SetUp();
        // The last two arguments are the codes for confirm, 3, and cancel, 10.
        dialog = screen->add_child(ui.ctx, new c_ui_element_save_game_dialog(0.0f, 0.0f, 0.8f, 0.8f, 4, 3, 10));
    }

    c_ui_element_save_game_dialog* dialog = nullptr;
};

TEST_F(save_dialog_test, starts_hidden_titled_save_game_with_my_save_and_takes_no_click)
{
    EXPECT_EQ(std::string(dialog->name_field->get_text().c_str()), "my save");
    EXPECT_EQ(std::string(dialog->title->text.c_str()), "SAVE GAME");
    EXPECT_FALSE(dialog->confirm_button->visible);
    // The steps prove that time alone does not bring the dialog in: shown is still 0, so the click
    // finds no button.
    steps(5);
    click_on(*dialog->confirm_button);
    EXPECT_TRUE(drained_commands().empty());
}

TEST_F(save_dialog_test, confirm_clicked_through_the_root_sends_the_code_the_state_wrote)
{
    dialog->shown = 1;
    // After 30 steps about 0.8^30, or 0.0012, of the fade is missing, and 0.9988 * 255 = 254.7 is
    // cut to 254.
    steps(30);
    EXPECT_GE(dialog->confirm_button->alpha, 254);

    click_on(*dialog->confirm_button);
    EXPECT_EQ(drained_commands(), std::vector<uint32_t>{3});

    // The owner of the dialog may change the code while it is open; the step lets an update run
    // before the next click.
    dialog->confirm_code = 14;
    step();
    click_on(*dialog->confirm_button);
    EXPECT_EQ(drained_commands(), std::vector<uint32_t>{14});

    click_on(*dialog->cancel_button);
    EXPECT_EQ(drained_commands(), std::vector<uint32_t>{10});
}

TEST_F(save_dialog_test, fades_by_a_fifth_of_the_way_each_step)
{
    dialog->shown = 1;
    step();
    EXPECT_NEAR(dialog->alpha, 0.2f, 1e-6f);
    step();
    // The step covers a fifth of what is left: 0.2 + 0.8 * 0.2 = 0.36. Going back, the same rule
    // leaves 0.36 * 0.8 = 0.288.
    EXPECT_NEAR(dialog->alpha, 0.36f, 1e-6f);
    EXPECT_EQ(dialog->rule_top->alpha, uint8_t(0.36f * 255.0f));
    dialog->shown = 0;
    step();
    EXPECT_NEAR(dialog->alpha, 0.288f, 1e-6f);
}

class waiting_panel_test : public session_screen_root
{
protected:
    void SetUp() override
    {
        session_screen_root::SetUp();
        panel = screen->add_child(ui.ctx, new c_ui_pause_menu_multiplayer_waiting());
    }

    // Builds the data of a shown refresh, with the icon and the quit button as separate flags, and
    // hands it to the panel.
    void fill(uint8_t icon, uint8_t button, const char* text = "Waiting for players")
    {
        multiplayer_ui_data data;
        data.shown = 1;
        data.text = mm_string(text);
        data.colour = 0xFF00FF00;
        data.show_icon = icon;
        data.show_quit_button = button;
        panel->fill(ui.ctx, data);
    }

    c_ui_pause_menu_multiplayer_waiting* panel = nullptr;
};

TEST_F(waiting_panel_test, fully_shown_without_the_icon_flag_the_icon_stays_invisible)
{
    fill(0, 0);
    steps(60);
    EXPECT_GE(panel->dim->alpha, 254);
    EXPECT_GE(panel->status_text->alpha, 254);
    // The icon has its own flag, so it must stay clear even when the rest of the panel is fully
    // faded in.
    EXPECT_EQ(panel->icon->alpha, 0);
    EXPECT_FALSE(panel->button->visible);
    // The row is as wide as its content, which keeps the text centred without an icon. With the
    // icon it grows by 0.125.
    EXPECT_NEAR(panel->row->width, panel->status_text->layout.measured_width, 1e-6f);

    fill(1, 0);
    // One step is enough here because the panel has already faded in and the icon takes over that
    // state.
    step();
    EXPECT_GE(panel->icon->alpha, 254);
    EXPECT_NEAR(panel->row->width, panel->status_text->layout.measured_width + 0.125f, 1e-6f);
}

TEST_F(waiting_panel_test, the_quit_button_shows_only_with_its_flag_and_sends_11)
{
    fill(1, 1);
    steps(60);
    ASSERT_TRUE(panel->button->visible);
    EXPECT_GE(panel->button->alpha, 254);
    click_on(*panel->button);
    EXPECT_EQ(drained_commands(), std::vector<uint32_t>{11});

    fill(1, 0);
    step();
    EXPECT_FALSE(panel->button->visible);
}

TEST_F(waiting_panel_test, the_refresh_sets_text_and_colour_and_a_hidden_refresh_fades_it_out)
{
    fill(1, 0, "Host left");
    EXPECT_EQ(std::string(panel->status_text->text.c_str()), "Host left");
    EXPECT_EQ(math_color8_to_u32(panel->status_text->color), 0xFF00FF00u);
    steps(60);

    // A default record is a hidden one. Its text must not replace the message on screen, or the
    // words would change while the panel is still fading out.
    multiplayer_ui_data hidden;
    panel->fill(ui.ctx, hidden);
    steps(60);
    EXPECT_EQ(panel->dim->alpha, 0);
    EXPECT_FALSE(panel->dim->visible);
    EXPECT_EQ(std::string(panel->status_text->text.c_str()), "Host left");
}

} // namespace
