/*
 * Exercises the pause menu: which child belongs to which view, how the menu fades, which command
 * codes its buttons push and how it exchanges volumes. show_view switches the shown flags at once,
 * while the fades need update steps, so tests that click first run 60 steps. Clicks pass through
 * the ui root, and drained_commands returns the codes they pushed and empties the list. The load
 * and settings screens come from a menus service; the fixture passes none, and one test supplies a
 * recording service instead.
 */
#include "engine/ui/widgets/buttons/c_ui_element_drag_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/session/states/c_game_state_menus.h"
#include "game/session/ui/c_ui_element_chat_box.h"
#include "game/session/ui/c_ui_element_save_game_dialog.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/c_ui_pause_menu_main_panel.h"

#include "support/host_flag.h"
#include "support/session_screen_root.h"
#include "support/ui_key_script.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class pause_menu_test : public session_screen_root
{
protected:
    void SetUp() override
    {
        session_screen_root::SetUp();
        // The null service leaves load_view and settings_view null, so views 3 and 5 have no
        // screen of their own in this menu. The cast is needed because add_leaf_child hands back a
        // base type.
        menu = static_cast<c_ui_pause_menu_interface*>(
            ui.add_leaf_child(ui.ctx, new c_ui_pause_menu_interface(ui.width, ui.height, pause_menu_codes{}, nullptr)));
    }

    c_ui_element_chat_box& chat() const { return *menu->main_panel->chat_box; }
    c_ui_element_slider& slider(uint32_t i) const { return *menu->main_panel->volume_sliders[i]; }

    c_ui_pause_menu_interface* menu = nullptr;
};

TEST_F(pause_menu_test, each_view_shows_its_own_children)
{
    struct row
    {
        int32_t view;
        bool backdrop, main, save, remove, quit, unsaved, editor, typing;
    };
    // View 0 is the closed menu and view 9 is chat typing, which has no backdrop because play
    // stays visible. Views 3 and 5 show the backdrop alone, since their screens would come from
    // the service.
    const row table[] = {
        {0, false, false, false, false, false, false, false, false},
        {1, true, true, false, false, false, false, false, false},
        {2, true, false, true, false, false, false, false, false},
        {3, true, false, false, false, false, false, false, false},
        {4, true, false, false, true, false, false, false, false},
        {5, true, false, false, false, false, false, false, false},
        {6, true, false, false, false, true, false, false, false},
        {7, true, false, false, false, false, true, false, false},
        {8, true, false, false, false, false, false, true, false},
        {9, false, false, false, false, false, false, false, true},
    };
    for (const row& r : table)
    {
        // The rows run on one menu in order, so a row also proves that the child of the view
        // before it was hidden again. No step runs in between: the flags have to change inside
        // show_view.
        menu->show_view(ui.ctx, nullptr, r.view);
        SCOPED_TRACE(r.view);
        EXPECT_EQ(menu->current_view, r.view);
        EXPECT_EQ(menu->background->shown != 0, r.backdrop);
        EXPECT_EQ(menu->main_panel->shown != 0, r.main);
        EXPECT_EQ(menu->save_dialog->shown != 0, r.save);
        EXPECT_EQ(menu->delete_dialog->shown, r.remove);
        EXPECT_EQ(menu->quit_dialog->shown, r.quit);
        EXPECT_EQ(menu->unsaved_progress_dialog->shown, r.unsaved);
        EXPECT_EQ(menu->return_to_editor_dialog->shown, r.editor);
        // Typing needs both the input capture and the editing flag. If leaving view 9 dropped just
        // one of them, keys could still end up in the chat.
        EXPECT_EQ(ui.ctx.captured == chat().input->content, r.typing);
        EXPECT_EQ(chat().input->content->editing != 0, r.typing);
    }
    // Without the menus service the borrowed screens are absent.
    EXPECT_EQ(menu->load_view, nullptr);
    EXPECT_EQ(menu->settings_view, nullptr);
}

TEST_F(pause_menu_test, the_quit_question_differs_for_host_and_client)
{
    {
        host_flag host(true);
        menu->show_view(ui.ctx, nullptr, 6);
        EXPECT_EQ(std::string(menu->quit_dialog->body_text->text.c_str()),
                  "Are you sure you want to quit to the main menu?");
        EXPECT_EQ(math_color8_to_u32(menu->quit_dialog->body_text->color), 0xFFE6E6E6u);
    }
    {
        host_flag client(false);
        // The menu is still in view 6 from the block above. Passing through view 1 makes the next
        // call a real change of view, which picks the question again for the new role.
        menu->show_view(ui.ctx, nullptr, 1);
        menu->show_view(ui.ctx, nullptr, 6);
        EXPECT_EQ(std::string(menu->quit_dialog->body_text->text.c_str()),
                  "Are you sure you want to disconnect from this server?");
        EXPECT_EQ(math_color8_to_u32(menu->quit_dialog->body_text->color), 0xFFE6E6E6u);
    }
}

TEST_F(pause_menu_test, leaving_the_chat_input_empties_it_and_the_chat_then_fades_out)
{
    menu->show_view(ui.ctx, nullptr, 9);
    // The keys reach the chat because view 9 has given its input the capture.
    ui_key_script{ui, platform}.type("hello");
    EXPECT_EQ(std::string(chat().input->get_text().c_str()), "hello");
    steps(3);
    // The countdown stays at 300 while the player types, so the fade is timed from the moment the
    // input is left.
    EXPECT_EQ(menu->chat_countdown, 300u);

    menu->show_view(ui.ctx, nullptr, 0);
    // Closing discards the unsent text and gives up the capture at once, before a step has run.
    EXPECT_TRUE(chat().input->get_text().empty());
    EXPECT_EQ(ui.ctx.captured, nullptr);
    EXPECT_EQ(chat().input->content->editing, 0);

    // The countdown falls by one a step, from 300 to 60 in this loop, and the chat keeps its full
    // alpha throughout.
    for (int i = 1; i <= 240; ++i)
    {
        step();
        ASSERT_EQ(chat().background->alpha, 255) << "step " << i;
    }
    for (int i = 1; i <= 60; ++i)
    {
        step();
        // The last 60 steps fade with the countdown: 59 left gives 59 * 4.25 = 250.75, cut to 250,
        // and 0 left gives 0. The factor 4.25 is 255 / 60, so the fade starts without a jump.
        ASSERT_EQ(chat().background->alpha, uint8_t(float(60 - i) * 4.25f)) << "fade step " << i;
    }
    EXPECT_EQ(menu->chat_countdown, 0u);
}

TEST_F(pause_menu_test, the_menu_fades_in_when_opened_and_out_when_closed)
{
    menu->show_view(ui.ctx, nullptr, 1);
    step();
    // One step covers a fifth of the way from 0 to 1.
    EXPECT_NEAR(menu->alpha, 0.2f, 1e-6f);
    EXPECT_EQ(menu->background->counter, 1u);
    EXPECT_NEAR(menu->main_panel->alpha, 0.2f, 1e-6f);
    steps(60);
    // The fade closes in on 1 without quite arriving: after 60 steps about 0.8^60, or 0.0000015,
    // is missing. Cutting to a byte may therefore give 254, so 255 is not demanded here.
    EXPECT_GE(menu->main_panel->tool_buttons[0]->alpha, 254);
    EXPECT_NEAR(menu->main_panel->link_column->x, c_ui_pause_menu_main_panel::link_column_shown_x, 1e-3f);

    EXPECT_EQ(menu->background->rectangle->alpha, 255);

    menu->show_view(ui.ctx, nullptr, 0);
    steps(60);
    // Once faded out, the button and the backdrop must also turn invisible and not merely
    // transparent.
    EXPECT_FALSE(menu->main_panel->tool_buttons[0]->visible);
    EXPECT_FALSE(menu->background->visible);
    EXPECT_NEAR(menu->main_panel->link_column->x, c_ui_pause_menu_main_panel::link_column_hidden_x, 1e-3f);
}

TEST_F(pause_menu_test, the_tool_buttons_push_their_codes)
{
    menu->show_view(ui.ctx, nullptr, 1);
    steps(60);
    // Listed in the order of tool_buttons, so reordering the buttons or changing their number
    // means changing this list as well.
    const uint32_t expected[] = {1, 2, 6, 15, 8, 9, 25, 12};
    for (uint32_t i = 0; i < c_ui_pause_menu_main_panel::tool_button_count; ++i)
    {
        click_on(*menu->main_panel->tool_buttons[i]);
        // Draining after each click ties a code to its button, and comparing the whole list also
        // catches a button that pushes twice.
        EXPECT_EQ(drained_commands(), std::vector<uint32_t>{expected[i]}) << i;
    }
    // Closing the menu leaves none of them hovered.
    menu->show_view(ui.ctx, nullptr, 0);
    // The cursor still rests on the button clicked last. No step runs after closing, so show_view
    // itself has to clear the hover, both on the button and in the context.
    for (c_ui_element_point_button* button : menu->main_panel->tool_buttons)
        EXPECT_FALSE(button->is_hovered);
    EXPECT_EQ(ui.ctx.hovered, nullptr);
}

TEST_F(pause_menu_test, audio_volumes_read_back_snapped_and_report_a_held_slider)
{
    menu->show_view(ui.ctx, nullptr, 1);
    steps(60);
    // The sliders work in hundredths, so 0.374 comes back as 0.37 while the other values are
    // unchanged.
    menu->set_audio_volumes(ui.ctx, 0.5f, 0.374f, 1.0f, 0.0f, 0.25f);
    float v[5] = {};
    // The result says whether a slider is being held. The five volumes are written in either case.
    EXPECT_FALSE(menu->get_audio_volumes(v[0], v[1], v[2], v[3], v[4]));
    const float expected[5] = {0.5f, 0.37f, 1.0f, 0.0f, 0.25f};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(v[i], expected[i], 1e-6f) << i;

    // Grabbed through the root: held until the button comes up.
    const mm_vec2 at = middle(*slider(1).handle);
    const mm_platform_cursor c = cursor_at(at.x, at.y);
    // The cursor is moved onto the handle before the button goes down, as a real mouse would do
    // it. The last two arguments of the button call are the button and its state, 1 for down and 0
    // for up.
    ui.on_cursor_move(platform, c, 0.0f, 0.0f, 0);
    ui.on_mouse_button(platform, c, 0, 1);
    EXPECT_TRUE(menu->get_audio_volumes(v[0], v[1], v[2], v[3], v[4]));
    ui.on_mouse_button(platform, c, 0, 0);
    EXPECT_FALSE(menu->get_audio_volumes(v[0], v[1], v[2], v[3], v[4]));
}

TEST_F(pause_menu_test, save_and_quit_makes_the_dialog_confirm_send_14)
{
    menu->show_view(ui.ctx, nullptr, 2);
    steps(60);
    click_on(*menu->save_dialog->confirm_button);
    EXPECT_EQ(drained_commands(), std::vector<uint32_t>{3});

    // Writing the code on the dialog is enough to turn a plain save, 3, into save and quit, 14. A
    // step runs before the click so that an update has seen the new code.
    menu->save_dialog->confirm_code = 14;
    step();
    click_on(*menu->save_dialog->confirm_button);
    EXPECT_EQ(drained_commands(), std::vector<uint32_t>{14});
}

// The borrowed screens go through the menus service: it makes them, shows them and gets
// the volumes.
class recording_menus : public c_game_state_menus
{
public:
    c_ui_element_composite_ext* make_pause_menu_load_view(mm_ui_context& ctx, c_ui_element_composite_ext& parent,
                                                          int32_t load, int32_t remove, int32_t back) override
    {
        // Kept in the order of the parameters, so the test can tell if the menu passes two codes
        // the wrong way round.
        load_codes = {load, remove, back};
        // The view is added under the parent handed in, so it joins the tree of the menu that
        // asked for it. The pointer is kept for the checks.
        load_view = parent.add_child(ctx, new c_ui_element_composite_ext(0, 0, 1, 1, 4, mm_color8{}));
        return load_view;
    }
    c_ui_element_composite_ext* make_pause_menu_settings_view(mm_ui_context& ctx, c_ui_element_composite_ext& parent,
                                                              int32_t apply, int32_t back, int32_t a, int32_t b,
                                                              int32_t c) override
    {
        settings_codes = {apply, back, a, b, c};
        settings_view = parent.add_child(ctx, new c_ui_element_composite_ext(0, 0, 1, 1, 4, mm_color8{}));
        return settings_view;
    }
    void set_pause_menu_view_shown(mm_ui_context&, c_ui_element_composite_ext& view, bool shown) override
    {
        view.visible = shown ? 1 : 0;
    }
    void reload_pause_menu_settings(mm_ui_context&, c_ui_element_composite_ext&, c_application_data*) override
    {
        ++reloads;
    }
    // The reference to an array of exactly five floats keeps the length in the type, so copying up
    // to v + 5 stays inside it.
    void set_pause_menu_settings_volumes(mm_ui_context&, c_ui_element_composite_ext&, const float (&v)[5]) override
    {
        volumes.assign(v, v + 5);
    }

    std::vector<int32_t> load_codes;
    std::vector<int32_t> settings_codes;
    c_ui_element_composite_ext* load_view = nullptr;
    c_ui_element_composite_ext* settings_view = nullptr;
    int reloads = 0;
    std::vector<float> volumes;
};

TEST_F(pause_menu_test, the_borrowed_screens_are_made_and_driven_through_the_menus_service)
{
    recording_menus menus;
    // This is a second pause menu next to the one from SetUp, built with the recording service.
    auto* with = static_cast<c_ui_pause_menu_interface*>(
        ui.add_leaf_child(ui.ctx, new c_ui_pause_menu_interface(ui.width, ui.height, pause_menu_codes{}, &menus)));
    // These are the defaults of pause_menu_codes. Both screens share 10 as their way back.
    EXPECT_EQ(menus.load_codes, (std::vector<int32_t>{7, 4, 10}));
    EXPECT_EQ(menus.settings_codes, (std::vector<int32_t>{17, 10, 18, 19, 20}));
    ASSERT_EQ(with->load_view, menus.load_view);

    with->show_view(ui.ctx, nullptr, 3);
    EXPECT_TRUE(menus.load_view->visible);
    EXPECT_FALSE(menus.settings_view->visible);
    with->show_view(ui.ctx, nullptr, 5);
    // Asking again for the view already on screen must not reload the settings, which could throw
    // away changes the player has not applied.
    with->show_view(ui.ctx, nullptr, 5);
    EXPECT_EQ(menus.reloads, 1);
    EXPECT_TRUE(menus.settings_view->visible);
    EXPECT_FALSE(menus.load_view->visible);

    with->set_audio_volumes(ui.ctx, 0.5f, 0.374f, 1.0f, 0.0f, 0.25f);
    // The service gets percentages where the caller gave fractions, rounded to whole numbers:
    // 0.374 arrives as 37.
    EXPECT_EQ(menus.volumes, (std::vector<float>{50.0f, 37.0f, 100.0f, 0.0f, 25.0f}));
}

} // namespace
