/*
 * Checks the general tab inside the whole settings view, including the values it shares with the
 * graphics tab. Tests set the stored data first, build the view from it with make_view, then
 * change pickers and apply or reset. Results are read from the application data, from the files in
 * the user folder and from the palette in use.
 */
#include "engine/ui/widgets/inputs/c_ui_element_selector_base.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/settings/c_persistent_data_graphics.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_general_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_graphics_tab.h"

#include "settings_view_fixture.h"

#include <gtest/gtest.h>

namespace
{

using view_t = c_ui_main_menu_settings_view;

class general_tab_test : public settings_view_fixture
{
protected:
    // Dereferences view, so make_view has to come first in each test.
    view_t::general_tab& tab() { return *view->general; }

    // Loads the graphics settings afresh from disk, so it shows what was written and not what
    // data.graphics holds in memory.
    c_persistent_data_graphics stored_graphics()
    {
        c_persistent_data_graphics g;
        g.load(files, mm_video_mode{1280, 720, 60});
        return g;
    }
};

} // namespace

TEST_F(general_tab_test, selectors_store_their_tabled_values)
{
    make_view(true);
    tab().new_chat_messages->picker->set_index(0);
    EXPECT_FALSE(tab().current().hide_chat);
    tab().new_chat_messages->picker->set_index(1);
    EXPECT_TRUE(tab().current().hide_chat);

    const char* palettes[] = {"Classic", "Deuteranopia", "Protanopia", "Tritanopia", "Unambiguous"};
    ASSERT_EQ(tab().color_palette->picker->values.size(), 5u);
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_STREQ(color_palettes_get_name(tab().color_palette->picker->values.get(i)).c_str(), palettes[i]);
    tab().color_palette->picker->set_index(4);
    ASSERT_TRUE(tab().apply(platform, data));
    // The list position is not the stored value: index 4, "Unambiguous", is stored as 1. Apply
    // also switches the palette in use to that entry.
    EXPECT_EQ(data.graphics.color_palette, 1);
    EXPECT_EQ(color_palettes_get().current.load(), &color_palettes_get().palettes[1]);
}

TEST_F(general_tab_test, a_stored_value_no_option_holds_is_a_change_at_once)
{
    // No option holds 90, so the picker shows 0 instead, and that differs from the stored value
    // before anyone touches the tab.
    data.persistent.physics_timestep = 90.0f;
    make_view(true);
    EXPECT_EQ(tab().physics_detail->picker->get_value(), 0.0f);
    EXPECT_TRUE(tab().has_changes());
}

TEST_F(general_tab_test, a_hud_flag_applied_writes_both_files)
{
    make_view(true);
    view->show_tab(view_t::tab_general);
    // Negating the stored flag makes this a real change whatever the default is.
    tab().keybind_hints->picker->set_value(!data.persistent.hud_pinned_keybind_hints, true);
    view->apply(platform, ui.ctx, data);
    EXPECT_TRUE(std::filesystem::exists(user.file("save.xml")));
    EXPECT_TRUE(std::filesystem::exists(user.file("graphics_config.xml")));
    EXPECT_FALSE(tab().has_changes());
}

TEST_F(general_tab_test, a_palette_applied_here_survives_a_graphics_apply)
{
    make_view(true);
    view->show_tab(view_t::tab_general);
    tab().color_palette->picker->set_value(accessibility_palette_deuteranopia, true);
    view->apply(platform, ui.ctx, data);
    view->show_tab(view_t::tab_graphics);
    // The graphics tab applies from a working copy of its own. If that copy still held the old
    // palette, this second apply would overwrite the choice just made.
    view->apply(platform, ui.ctx, data);
    EXPECT_EQ(stored_graphics().color_palette, 2);
}

TEST_F(general_tab_test, a_graphics_reset_shows_the_stored_defaults_here)
{
    // Values other than the defaults, stored before the view is built, give the reset something to
    // undo in both pickers.
    data.graphics.color_palette = 2;
    data.graphics.blood_level = 1;
    make_view(true);
    view->show_tab(view_t::tab_graphics);
    view->reset_to_defaults(platform, ui.ctx, data);
    EXPECT_EQ(tab().color_palette->picker->get_value(), accessibility_palette_classic);
    EXPECT_EQ(tab().blood_effects->picker->get_value(), 0);
    EXPECT_FALSE(tab().has_changes());
    EXPECT_EQ(color_palettes_get().current.load(), &color_palettes_get().palettes[0]);
}
