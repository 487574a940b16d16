/*
 * Checks how the graphics tab edits a working copy of the graphics settings and writes it to the
 * stored data on apply. The fixture stores a known state, copies it into the working copy, fills
 * the size list and loads the widgets. Some tests set widgets directly, others click through the
 * root so that input handling is covered as well. After an apply or a reset followed by a load,
 * has_changes must be false again.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_graphics_tab.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

namespace
{

// The graphics tab without a window: the window operations find none and change nothing,
// the files go to a user folder of the test's own.
class graphics_tab_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        // 1600 x 900 is left out of the list that open() offers, which gives the first test its
        // unlisted size.
        data.graphics.resolution_x = 1600;
        data.graphics.resolution_y = 900;
        data.graphics.window_mode = window_mode_windowed;
        data.graphics.flags |= c_persistent_data_graphics::flag_bloom;
        data.persistent.flags |= 4;
        tab = screen->add_child(ui.ctx, new c_ui_main_menu_settings_view::graphics_tab(0.05f, -0.1f, 2.3f, 1.56f, 0));
        open();
    }

    // As the settings screen loads the tab.
    void open()
    {
        // The working copy is filled before the widgets are loaded, as has_changes would otherwise
        // compare the stored data with an unset copy.
        graphics_copy_settings(tab->working, data.graphics);
        mm_queue<window_resolution> sizes;
        sizes.push_back({640, 360});
        sizes.push_back({1280, 720});
        // The index 1 goes with the second entry, 1280 x 720.
        tab->populate(ui.ctx, sizes, 1, data);
        tab->load_from_settings(data, ui.ctx);
    }

    // Clicks the left arrow of a selector through the root.
    void click_on_left_arrow(c_ui_element_named_selector<unsigned int>* selector)
    {
        const c_ui_element_point_button& arrow = *selector->picker->left_arrow;
        const mm_vec2 at = corner(arrow);
        // Half the width and height are added to reach the arrow's centre, and the step after it
        // runs a frame on the click.
        click_at(at.x + arrow.width * 0.5f, at.y + arrow.height * 0.5f);
        step();
    }

    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path() + "/"};
    c_application_data data;
    c_ui_main_menu_settings_view::graphics_tab* tab = nullptr;
};

} // namespace

TEST_F(graphics_tab_test, an_unlisted_size_shows_the_last_and_is_kept_on_apply)
{
    EXPECT_EQ(tab->resolution->picker->get_value(), (window_resolution{1280, 720}));
    EXPECT_FALSE(tab->has_changes(data));
    // The picker shows 1280 x 720 only for want of a match. Showing it is not a choice, so apply
    // must leave 1600 x 900 stored.
    tab->apply(platform, data);
    EXPECT_EQ(data.graphics.resolution_x, 1600u);
    EXPECT_EQ(data.graphics.resolution_y, 900u);

    // Picking a size writes the copy at once.
    tab->resolution->picker->select_previous(ui.ctx, ui.commands);
    EXPECT_EQ(tab->working.resolution_x, 640u);
    EXPECT_TRUE(tab->has_changes(data));
}

TEST_F(graphics_tab_test, sliders_store_whole_steps)
{
    struct slider_case
    {
        float shown;
        uint32_t stored;
    };
    // The distance is rounded to whole thousands and kept to a least value: 8400 gives 8000, 8600
    // gives 9000, and 3000 is raised to 4000.
    for (const slider_case c : {slider_case{8400.0f, 8000}, slider_case{8600.0f, 9000}, slider_case{3000.0f, 4000}})
    {
        tab->view_distance->slider->set_value(ui.ctx, c.shown);
        // A change is demanded only if the rounded value differs from the stored one, since a
        // slider moved within the same step may have nothing to report.
        EXPECT_TRUE(c.stored == data.graphics.view_distance || tab->has_changes(data)) << c.shown;
        tab->apply(platform, data);
        EXPECT_EQ(data.graphics.view_distance, c.stored) << c.shown;
        tab->load_from_settings(data, ui.ctx);
        EXPECT_FALSE(tab->has_changes(data)) << c.shown;
    }
    // The field of view goes to whole degrees, 95.4 to 95, and is stored in the persistent data,
    // not with the graphics settings.
    tab->fov_third_person->slider->set_value(ui.ctx, 95.4f);
    EXPECT_TRUE(tab->has_changes(data));
    tab->apply(platform, data);
    EXPECT_EQ(data.persistent.fov_third_person, 95u);
}

TEST_F(graphics_tab_test, a_selector_step_writes_its_flag_into_the_copy)
{
    const uint32_t before = tab->working.flags;
    // Bloom has to be on to begin with, or the step to the left would have nothing to clear.
    ASSERT_NE(before & c_persistent_data_graphics::flag_bloom, 0u);
    // The right arrow steps Bloom from Enabled to nothing further, the left one to Disabled.
    click_on_left_arrow(tab->bloom);
    // Comparing the whole flag word shows that the bloom bit went and no other bit moved.
    EXPECT_EQ(tab->working.flags, before & ~c_persistent_data_graphics::flag_bloom);
    EXPECT_TRUE(tab->has_changes(data));
    tab->apply(platform, data);
    EXPECT_EQ(data.graphics.flags & c_persistent_data_graphics::flag_bloom, 0u);
    EXPECT_EQ(data.persistent.flags & 64u, 0u);
}

TEST_F(graphics_tab_test, without_shadows_the_shadow_resolution_cannot_open)
{
    // Steps down to the first entry from wherever the default stands, so the test does not depend
    // on that default.
    while (tab->shadow_quality->picker->selected_index > 0)
        tab->shadow_quality->picker->select_previous(ui.ctx, ui.commands);
    EXPECT_EQ(tab->working.shadow_quality, 0);
    // A frame runs between the choice and the look at the button's enabled state.
    step();
    c_ui_element_dropdown_list_base* list = tab->shadow_resolution->picker;
    EXPECT_FALSE(list->button->enabled);
    const mm_vec2 at = corner(*list->button);
    // The click is sent as well, to show that the disabled button really refuses input and is not
    // just marked.
    click_at(at.x + list->button->width * 0.5f, at.y + list->button->height * 0.5f);
    step();
    EXPECT_FALSE(list->is_open());
}

TEST_F(graphics_tab_test, reset_puts_the_defaults_back_and_keeps_vehicle_foam)
{
    data.graphics.view_distance = 12000;
    data.graphics.camera_shake = 30;
    data.graphics.antialiasing_mode = 2;
    data.persistent.fov_first_person = 90;
    // The fixture set this bit. It is cleared here and must still be clear after the reset, which
    // restores the other values but leaves this one as the player had it.
    data.persistent.flags &= ~4u;
    tab->reset_to_defaults(platform, data);
    EXPECT_EQ(data.graphics.view_distance, 8000u);
    EXPECT_EQ(data.graphics.camera_shake, 100u);
    EXPECT_EQ(data.graphics.antialiasing_mode, 1);
    EXPECT_EQ(data.graphics.window_mode, window_mode_fullscreen);
    EXPECT_EQ(data.persistent.fov_first_person, 70u);
    EXPECT_EQ(data.persistent.fov_first_person_vehicle, 70u);
    EXPECT_EQ(data.persistent.fov_third_person, 70u);
    EXPECT_EQ(data.persistent.flags & 4u, 0u);
    // The working copy has to be reset along with the stored data; otherwise the tab would report
    // a change straight after the reset.
    EXPECT_EQ(tab->working.view_distance, 8000u);
    tab->load_from_settings(data, ui.ctx);
    EXPECT_FALSE(tab->has_changes(data));
}
