/*
 * Applies graphics changes to a real window and asks GLFW for the outcome. open() creates the
 * window, makes the stored settings agree with it and builds the tab on a bare root element. Each
 * test then changes pickers, applies, lets the window system catch up with settle() and compares
 * position, size, monitor and swap interval. Skipping settle() would mean reading the window
 * before the change has arrived.
 */
#include "engine/platform/mm_platform.h"
#include "engine/ui/mm_ui_context.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_graphics_tab.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{

// The graphics tab changing a real window on the test display (1280 x 720), the sizes
// (640 x 360, 1280 x 720) in its list.
class graphics_window : public testing::Test
{
protected:
    void open(int32_t mode, int32_t width, int32_t height, bool vsync)
    {
        // A false result means that the window opened.
        ASSERT_FALSE(platform.open_window(mode, width, height, vsync));
        platform.check_client_size();
        // The stored mode, size and vsync flag repeat what the window was opened with, so that
        // only what a test changes afterwards differs.
        data.graphics.window_mode = mode;
        data.graphics.resolution_x = uint32_t(width);
        data.graphics.resolution_y = uint32_t(height);
        if (vsync)
            data.graphics.flags |= c_persistent_data_graphics::flag_vsync;
        else
            data.graphics.flags &= ~c_persistent_data_graphics::flag_vsync;
        localisation_register_builtin_texts(platform.file_system);
        // There is no widget fixture here to supply a font, so the context gets one before any
        // element is added.
        ui.font.reset(new mm_font);
        ui.font.get()->load_bmfont(platform.file_system, mm_file_path(mm_file_root_system, "small.xml"));
        root = new c_ui_element_composite_ext(0.0f, 0.0f, 3.0f, 2.0f, 6, {});
        tab = root->add_child(ui, new c_ui_main_menu_settings_view::graphics_tab(0.05f, -0.1f, 2.3f, 1.56f, 0));
        graphics_copy_settings(tab->working, data.graphics);
        mm_queue<window_resolution> sizes;
        sizes.push_back({640, 360});
        sizes.push_back({1280, 720});
        // Mode 1 starts on the second size, 1280 x 720, the others on 640 x 360. This matches the
        // sizes the tests open with.
        tab->populate(ui, sizes, mode == 1 ? 1 : 0, data);
        tab->load_from_settings(data, ui);
    }

    void TearDown() override
    {
        // root stays null if open() stopped early. Otherwise it is released while the ui context
        // still exists, and only then deleted.
        if (root != nullptr)
        {
            root->release(ui);
            delete root;
        }
    }

    // Lets the window system answer for a moment.
    void settle()
    {
        // Forty rounds of 10 ms give the window system at least 400 ms, with events handled in
        // between.
        for (int i = 0; i < 40; ++i)
        {
            platform.update_input();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Members are built in this order: the folder, then the variable naming it, then the platform,
    // which so finds the variable already set.
    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path() + "/"};
    mm_platform platform;
    mm_ui_context ui;
    c_application_data data;
    c_ui_element_composite_ext* root = nullptr;
    c_ui_main_menu_settings_view::graphics_tab* tab = nullptr;
};

} // namespace

TEST_F(graphics_window, windowed_from_fullscreen_centres_the_window_at_its_new_size)
{
    open(1, 1280, 720, false);
    tab->window_mode->picker->set_value(window_mode_windowed, true);
    // Setting the picker's value does not by itself tell the tab of a choice, so the choice is
    // passed on by hand.
    tab->take_choice(c_ui_main_menu_settings_view::graphics_tab::choice_window_mode);
    mm_ui_command_queue commands;
    tab->resolution->picker->select_previous(ui, commands);
    ASSERT_EQ(tab->working.resolution_x, 640u);
    tab->apply(platform, data);
    settle();

    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    glfwGetWindowPos(platform.window, &x, &y);
    glfwGetWindowSize(platform.window, &w, &h);
    // GLFW gives a null monitor for a window that is not full screen.
    EXPECT_EQ(glfwGetWindowMonitor(platform.window), nullptr);
    // Centred on the 1280 x 720 display: (1280 - 640) / 2 = 320 and (720 - 360) / 2 = 180.
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 180);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);

    // Both files hold the applied values.
    c_persistent_data_graphics reread;
    reread.load(platform.file_system, platform.desktop);
    EXPECT_EQ(reread.window_mode, window_mode_windowed);
    EXPECT_EQ(reread.resolution_x, 640u);
    c_persistent_data persistent;
    persistent.load(platform.file_system);
    EXPECT_EQ(persistent.fov_first_person, data.persistent.fov_first_person);
}

TEST_F(graphics_window, a_vsync_change_sets_the_interval_and_moves_nothing)
{
    open(0, 640, 360, false);
    settle();
    int x0 = 0;
    int y0 = 0;
    // The starting place is the window system's choice, so it is noted after settling and compared
    // later, with no fixed numbers.
    glfwGetWindowPos(platform.window, &x0, &y0);
    EXPECT_EQ(platform.swap_interval, 0);

    tab->vsync->picker->set_value(1u, true);
    tab->take_choice(c_ui_main_menu_settings_view::graphics_tab::choice_vsync);
    tab->apply(platform, data);
    settle();
    EXPECT_EQ(platform.swap_interval, 1);
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    glfwGetWindowPos(platform.window, &x, &y);
    glfwGetWindowSize(platform.window, &w, &h);
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y, y0);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);

    // Reset leaves the interval alone and goes full screen at the monitor's mode.
    tab->reset_to_defaults(platform, data);
    settle();
    EXPECT_EQ(platform.swap_interval, 1);
    EXPECT_NE(glfwGetWindowMonitor(platform.window), nullptr);
    glfwGetWindowSize(platform.window, &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
}
