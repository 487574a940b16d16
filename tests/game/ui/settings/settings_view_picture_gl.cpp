/*
 * Draws the main menu's whole settings view and compares it with judged pictures, one for each tab
 * and one for the reset question. The view is built once from fixed settings; the test then
 * switches tabs on that same view, lets each settle for 40 steps and draws it. The language tab
 * lists files from the user folder, so the folder and its environment value are set up before
 * make_view runs.
 */
#include "game/services/c_application_data.h"
#include "game/services/input/c_input_bindings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_language_tab.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/judged_picture.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The main menu's settings view drawn as the game draws it: a 16:9 target over the menu's
// dark backdrop, the view at its 2.4 x 1.8 size; its files in a user folder of the test's own.
class settings_view_picture : public ui_picture_fixture
{
protected:
    static constexpr int target_width = 960;
    static constexpr int target_height = 540;

    settings_view_picture() : ui_picture_fixture(target_width, target_height, mm_color8{30, 32, 34, 255}) {}

    void SetUp() override
    {
        ui_picture_fixture::SetUp();
        // Assertions in the base return from the base's SetUp alone; going on after one would use
        // a ui that may not be ready.
        if (HasFatalFailure())
            return;
        localisation_register_builtin_texts(files);
        screen = static_cast<c_ui_element_composite_ext*>(
            ui.add_leaf_child(ui.ctx, new c_ui_element_composite_ext(0.0f, 0.0f, 2.4f, 1.8f, 4, {})));
    }

    void TearDown() override
    {
        input_get_bindings().reset_to_defaults();
        ui_picture_fixture::TearDown();
    }

    // The language rows' icons.
    void register_sprites() override { ui.ctx.load_atlas(files, mm_string("graphics/ui/boxes/atlas_box_icon.xml")); }

    // The main menu's view, loaded and shown, on one tab.
    c_ui_main_menu_settings_view* make_view()
    {
        // Set by hand so that a changed default does not change the judged pictures.
        input_get_bindings().reset_to_defaults();
        data.persistent.mouse_sensitivity = 0.1f;
        data.persistent.mouse_aspect = 1.0f;
        data.persistent.wildlife = true;
        data.persistent.fish_spawn_rate = 2;
        data.persistent.hud_pinned_data_labels = 1;
        data.persistent.volume_master = 0.8f;
        data.graphics.resolution_x = 1280;
        data.graphics.resolution_y = 720;
        data.loading_screen_kind = 1;
        auto* view = new c_ui_main_menu_settings_view(54, 30, 55, 56, 57, 58, 59, 60, 61, 62, 63, true);
        screen->add_child(ui.ctx, view);
        view->load_settings(platform, data, ui.ctx, pads);
        view->languages->refresh_list(files, ui.ctx, data);
        view->set_shown(ui.ctx, data, true);
        return view;
    }

    // Steps with the buttons as the owner updates them.
    void settle(c_ui_main_menu_settings_view& view, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            // Button states follow from update_buttons, so it runs before each step; steps() alone
            // could leave them as they were on the last tab.
            view.update_buttons(ui.ctx, data);
            steps(1);
        }
    }

    mm_platform_pad pads[platform_pad_count];
    c_ui_element_composite_ext* screen = nullptr;
    c_application_data data;
};

TEST_F(settings_view_picture, each_tab_and_the_reset_question)
{
    // Destroyed in reverse order: the environment value is put back before the folder goes.
    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path() + "/"};
    c_ui_main_menu_settings_view* view = make_view();
    // Indexed by tab number, so the order has to match the view's tab constants, and a further tab
    // needs a name here too or the loop reads past the end.
    const char* names[] = {"settings_view_graphics.png", "settings_view_audio.png", "settings_view_controls.png",
                           "settings_view_general.png", "settings_view_language.png"};
    for (uint32_t tab = 0; tab < c_ui_main_menu_settings_view::tab_count; ++tab)
    {
        SCOPED_TRACE(names[tab]);
        view->show_tab(tab);
        settle(*view, 40);
        expect_judged_picture(draw(), target_width, target_height, names[tab]);
    }
    // The question depends on the tab in view, so General is chosen instead of the tab the loop
    // ended on.
    view->show_tab(c_ui_main_menu_settings_view::tab_general);
    view->ask_reset(ui.ctx);
    settle(*view, 40);
    expect_judged_picture(draw(), target_width, target_height, "settings_view_reset_dialog.png");
}

} // namespace
