#pragma once

#include "game/services/c_application_data.h"
#include "game/services/input/c_input_bindings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/settings/color_palettes.h"
#include "game/ui/settings/c_ui_main_menu_settings_view.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/widget_root_fixture.h"

#include <filesystem>
#include <fstream>
#include <string>

// A settings view on a real root with the game's font and built-in texts, its files in a
// user folder of the test's own. The live bindings and the palette in use are the
// process's: put back afterwards.
class settings_view_fixture : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        input_get_bindings().reset_to_defaults();
        color_palettes_select(0);
        data.persistent.mouse_sensitivity = 0.1f;
        data.persistent.mouse_aspect = 1.0f;
        data.persistent.wildlife = true;
        data.persistent.fish_spawn_rate = 2;
        data.persistent.hud_pinned_data_labels = 1;
        data.loading_screen_kind = 1;
    }
    void TearDown() override
    {
        input_get_bindings().reset_to_defaults();
        color_palettes_select(0);
        widget_root_test::TearDown();
    }

    // The main menu's instance (codes 54 ...) or the pause menu's (17, 10, 0, 18, 19, 20).
    void make_view(bool main_menu)
    {
        view = main_menu ? new c_ui_main_menu_settings_view(54, 30, 55, 56, 57, 58, 59, 60, 61, 62, 63, true)
                         : new c_ui_main_menu_settings_view(17, 10, 0, 18, 19, 20, 0, 0, 0, 0, 0, false);
        screen->add_child(ui.ctx, view);
        view->load_settings(platform, data, ui.ctx, pads);
        view->set_shown(ui.ctx, data, true);
        view->update_buttons(ui.ctx, data);
    }

    // Update steps of the root, with the buttons as the owner updates them.
    void step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            view->update_buttons(ui.ctx, data);
            g_test_ui_now_ms += 17;
            ui.update(platform);
        }
        view->update_buttons(ui.ctx, data);
    }

    std::string read_user(const std::string& name) const
    {
        std::ifstream in(user.file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void write_user(const std::string& name, const std::string& text) const
    {
        std::filesystem::create_directories(std::filesystem::path(user.file(name)).parent_path());
        std::ofstream(user.file(name), std::ios::binary) << text;
    }

    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path() + "/"};
    c_application_data data;
    mm_platform_pad pads[platform_pad_count];
    c_ui_main_menu_settings_view* view = nullptr;
};
