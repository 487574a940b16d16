/*
 * Tests the settings view inside the pause menu, where the menu builds the view and
 * c_game_state_menus_ui acts on it. Settings are read again when the page is entered, copied from
 * the pickers to the live data by the per-frame update, and written to save.xml on a reset. The
 * tests follow values along that path and check which steps touch the file.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/e_pause_menu_view.h"
#include "game/ui/c_game_state_menus_ui.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_audio_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_general_tab.h"

#include "settings_view_fixture.h"

#include <gtest/gtest.h>

namespace
{

// The pause menu with the in-game menus service, as the running game builds it.
class pause_menu_settings_test : public settings_view_fixture
{
protected:
    // The view is taken from the menu instead of made with make_view, so its codes are the menu's
    // own. It has to be found before load_pause_menu_settings, which is handed the dereferenced
    // pointer.
    void SetUp() override
    {
        settings_view_fixture::SetUp();
        menu = screen->add_child(ui.ctx, new c_ui_pause_menu_interface(ui.width, ui.height, pause_menu_codes{},
                                                                       &menus));
        view = dynamic_cast<c_ui_main_menu_settings_view*>(menu->settings_view);
        ASSERT_NE(view, nullptr);
        menus.load_pause_menu_settings(platform, ui.ctx, *view, data, pads);
    }

    c_game_state_menus_ui menus;
    c_ui_pause_menu_interface* menu = nullptr;
};

} // namespace

TEST_F(pause_menu_settings_test, the_menus_own_view_takes_its_codes_and_follows_the_settings_page)
{
    EXPECT_FALSE(view->is_main_menu);
    EXPECT_EQ(view->apply_command, 17u);
    EXPECT_EQ(view->back_command, 10u);
    EXPECT_EQ(view->benchmark_command, 0u);
    EXPECT_EQ(view->reset_confirm_command, 18u);
    EXPECT_EQ(view->reset_command, 19u);
    EXPECT_EQ(view->reset_cancel_command, 20u);
    EXPECT_EQ(view->select_language_command, 0u);

    // Entering the page reads the settings again; edits left from before are dropped.
    view->general->wildlife->picker->set_value(false, true);
    // Wildlife is true in the fixture's data and false in the picker; reloading makes the picker
    // true again.
    menu->show_view(ui.ctx, &data, pause_menu_view_settings);
    EXPECT_TRUE(view->shown);
    EXPECT_TRUE(view->general->wildlife->picker->get_value());

    // Every frame: the general values reach the live settings, unsaved.
    view->general->clock->picker->set_value(!data.persistent.hud_pinned_clock, true);
    const bool clock = view->general->clock->picker->get_value();
    menus.update_pause_menu_settings(ui.ctx, *view, data);
    EXPECT_EQ(data.persistent.hud_pinned_clock, clock);
    EXPECT_FALSE(std::filesystem::exists(user.file("save.xml")));

    // The pause menu's own volume sliders reach the audio tab.
    menu->set_audio_volumes(ui.ctx, 0.5f, 0.25f, 1.0f, 0.0f, 0.75f);
    // Volumes from 0 to 1 become percent on the sliders: 0.5 shows as 50, and the last argument,
    // 0.75, as 75 on voice.
    EXPECT_FLOAT_EQ(view->audio->master->slider->get_value(), 50.0f);
    EXPECT_FLOAT_EQ(view->audio->voice->slider->get_value(), 75.0f);

    menu->show_view(ui.ctx, &data, pause_menu_view_main);
    EXPECT_FALSE(view->shown);
}

TEST_F(pause_menu_settings_test, codes_18_to_20_reset_ask_and_close)
{
    menu->show_view(ui.ctx, &data, pause_menu_view_settings);
    // A reset works on the tab in view, so General has to be chosen before its fish spawn rate can
    // go from 0 back to 2.
    view->show_tab(c_ui_main_menu_settings_view::tab_general);
    data.persistent.fish_spawn_rate = 0;
    menus.ask_reset_pause_menu_settings(ui.ctx, *view);
    EXPECT_TRUE(view->dialog_open);
    menus.close_pause_menu_settings_dialog(ui.ctx, *view);
    EXPECT_FALSE(view->dialog_open);
    menus.reset_pause_menu_settings(platform, ui.ctx, *view, data);
    EXPECT_EQ(data.persistent.fish_spawn_rate, 2u);
    EXPECT_TRUE(std::filesystem::exists(user.file("save.xml")));
}
