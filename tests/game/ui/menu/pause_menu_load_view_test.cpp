/*
 * Builds a pause menu over a menus service whose save folder is a temporary directory, and checks
 * the load screen that the service hands to the menu. A save is a plain directory under saves/, so
 * a test adds one by creating a directory and sees its tile only once the view has been listed
 * again. One test follows the load view from creation through a selection to the delete dialog;
 * the other leaves the service's file system unset, and the menu then has no load view.
 */
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/e_pause_menu_view.h"
#include "game/ui/c_game_state_menus_ui.h"
#include "game/ui/menu/c_ui_main_menu_load_game_view.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

// The pause menu as the running game builds it, its menus service listing the saves of a
// user folder of the test's own.
class pause_menu_load_view : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        add_save("harbour");
    }

    void add_save(const std::string& name) { std::filesystem::create_directories(user.file("saves/" + name)); }

    c_ui_pause_menu_interface* make_menu(c_game_state_menus_ui& service)
    {
        return screen->add_child(ui.ctx, new c_ui_pause_menu_interface(ui.width, ui.height, pause_menu_codes{},
                                                                       &service));
    }

    // Each name is followed by a space, the last one too, so a single save reads "harbour ".
    static std::string names_of(const c_ui_main_menu_load_game_view& view)
    {
        std::string names;
        for (const c_ui_element_file_thumbnail* tile : view.grid->entries)
            names += std::string(tile->name.c_str()) + " ";
        return names;
    }

    // Declared ahead of user_env, whose initialiser calls user.path(). Members are built in this
    // order and destroyed in reverse, so the folder object outlives the variable that points to
    // it.
    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path() + "/"};
    c_application_data data;
    c_game_state_menus_ui menus;
};

} // namespace

TEST_F(pause_menu_load_view, the_menus_make_the_main_menus_load_screen_with_the_pause_menus_codes)
{
    // Set before make_menu, because load_view is already decided when that returns.
    menus.file_system = &platform.file_system;
    c_ui_pause_menu_interface& menu = *make_menu(menus);
    auto* view = dynamic_cast<c_ui_main_menu_load_game_view*>(menu.load_view);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->open_command, 7u);
    EXPECT_EQ(view->delete_command, 4u);
    EXPECT_EQ(view->back_command, 10u);
    EXPECT_EQ(names_of(*view), "harbour ");
    EXPECT_FALSE(view->shown);

    menu.show_view(ui.ctx, &data, pause_menu_view_load);
    EXPECT_TRUE(view->shown);
    EXPECT_EQ(menus.get_pause_menu_selected_save(*view), nullptr);
    // The grid's handler is called directly, without a pointer position. Entry 0 is harbour, the
    // only save so far.
    view->grid->on_child_click(ui.ctx, view->grid->entries.get(0), 0);
    EXPECT_EQ(menus.get_pause_menu_selected_save(*view), view->grid->entries.get(0));

    // The delete dialog shows the save chosen; Back leaves the screen hidden.
    menu.show_view(ui.ctx, &data, pause_menu_view_delete_save);
    EXPECT_EQ(menu.delete_dialog->preview_source, view->grid->entries.get(0));
    EXPECT_FALSE(view->shown);

    // Listed again on request, as code 6 asks: a save made since shows.
    add_save("reef");
    EXPECT_EQ(names_of(*view), "harbour ");
    menus.refresh_pause_menu_load_view(ui.ctx, *view);
    // Only the presence of reef is checked, which leaves the order of the two tiles open.
    EXPECT_NE(names_of(*view).find("reef"), std::string::npos);
}

TEST_F(pause_menu_load_view, without_a_file_system_the_menu_has_no_load_screen)
{
    c_ui_pause_menu_interface& menu = *make_menu(menus);
    EXPECT_EQ(menu.load_view, nullptr);
    menu.show_view(ui.ctx, &data, pause_menu_view_load);
    menu.show_view(ui.ctx, &data, pause_menu_view_delete_save);
    EXPECT_EQ(menu.delete_dialog->preview_source, nullptr);
}
