/*
 * Checks how the controls tab moves mouse values, selectors and key bindings between its widgets,
 * its working copy and the stored settings. The fixture resets the live binding table, stores
 * known mouse values, then populates and loads the tab, so shown and stored values agree at the
 * start. Tests change a widget or a working binding, watch has_changes, and call apply, which is
 * what carries the edits into the application data and the live table.
 */
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_controls_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_key_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_key_target.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_keybinder.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

namespace
{

using settings_view = c_ui_main_menu_settings_view;

// The controls tab populated from the live bindings, with "save.xml" going to a user folder
// of the test's own. The live bindings are the process's one table: put back afterwards.
class controls_tab_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        input_get_bindings().reset_to_defaults();
        // These have to be stored before load_from_settings below, which copies them to the
        // sliders.
        data.persistent.mouse_sensitivity = 0.1f;
        data.persistent.mouse_aspect = 1.0f;
        data.persistent.mouse_smoothing = true;
        tab = screen->add_child(ui.ctx, new settings_view::controls_tab(0.05f, -0.1f, 2.3f, 1.56f, 0));
        tab->populate(ui.ctx, data, pads);
        tab->load_from_settings(data, ui.ctx);
    }
    void TearDown() override
    {
        input_get_bindings().reset_to_defaults();
        widget_root_test::TearDown();
    }

    // Binds a key to an action of the working copy through the capture overlay.
    void bind_key(uint32_t index, uint32_t key)
    {
        auto* target = screen->add_child(ui.ctx, new settings_view::key_target(0.0f, 0.0f, 1000.0f, 1000.0f, 4));
        // The overlay writes into the tab's working copy, not the live table, so the new key stays
        // pending until apply.
        target->bindings = &tab->working_bindings;
        // The row is found by the address of its action, so this works only for rows built over
        // working_bindings.
        for (settings_view::key_table::action* row : tab->binder->table->rows)
            if (row->bound_action == &tab->working_bindings.actions[index])
                target->begin_capture(row, 0);
        ASSERT_EQ(target->mode, 1u);
        // Action 0 is the release, which is what binds the key and ends the capture.
        target->on_key(platform, ui.ctx, ui.commands, e_key_code(key), 0);
        ASSERT_EQ(target->mode, 0u);
    }

    // Declared before user_env, whose initialiser reads user.path().
    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path() + "/"};
    c_application_data data;
    mm_platform_pad pads[platform_pad_count];
    settings_view::controls_tab* tab = nullptr;
};

} // namespace

TEST_F(controls_tab_test, sliders_show_the_stored_mouse_values_and_store_what_they_show)
{
    // The slider shows a hundred times the stored sensitivity: 0.1 shows as 10, and 55 is stored
    // as 0.55 below.
    EXPECT_FLOAT_EQ(tab->sensitivity->slider->get_value(), 10.0f);
    EXPECT_FALSE(tab->has_changes(data));

    tab->sensitivity->slider->set_value(ui.ctx, 55.0f);
    // An aspect of 1.004 comes out of apply as 1.0, and the reload then shows exactly what is
    // stored.
    tab->aspect->slider->set_value(ui.ctx, 1.004f);
    EXPECT_TRUE(tab->has_changes(data));
    ASSERT_TRUE(tab->apply(platform, data));
    EXPECT_FLOAT_EQ(data.persistent.mouse_sensitivity, 0.55f);
    EXPECT_FLOAT_EQ(data.persistent.mouse_aspect, 1.0f);
    tab->load_from_settings(data, ui.ctx);
    EXPECT_FALSE(tab->has_changes(data));

    // Below the slider's range the least value shows.
    data.persistent.mouse_sensitivity = 0.005f;
    // 0.005 would show as 0.5, which is under the slider's least value of 1.
    tab->load_from_settings(data, ui.ctx);
    EXPECT_FLOAT_EQ(tab->sensitivity->slider->get_value(), 1.0f);
}

TEST_F(controls_tab_test, selectors_write_their_flags_and_modes)
{
    tab->invert_x->picker->set_value(1u, true);
    EXPECT_TRUE(tab->has_changes(data));
    // Putting the old value back clears the change, so the tab compares values and does not just
    // remember that something was touched.
    tab->invert_x->picker->set_value(0u, true);
    EXPECT_FALSE(tab->has_changes(data));

    tab->invert_y->picker->set_value(1u, true);
    tab->smoothing->picker->set_value(false, true);
    tab->camera_mode->picker->set_value(ui.ctx, 2);
    ASSERT_TRUE(tab->apply(platform, data));
    // Of the two low bits only the one worth 2 is set, by invert_y; invert_x went back to 0 above.
    EXPECT_EQ(data.persistent.flags & 3u, 2u);
    EXPECT_FALSE(data.persistent.mouse_smoothing);
    EXPECT_EQ(data.persistent.third_person_camera_mode, 2);
    EXPECT_FALSE(tab->has_changes(data));
}

TEST_F(controls_tab_test, a_new_binding_waits_in_the_working_copy_until_apply)
{
    const uint32_t walk = 18;
    // Guards the fixed index: if the action table is reordered, the test stops here and does not
    // bind some other action.
    ASSERT_TRUE(tab->working_bindings.actions[walk].name.equals_c_string("action_walk"));
    bind_key(walk, key_a + 6);
    EXPECT_TRUE(tab->has_changes(data));
    EXPECT_EQ(input_get_bindings().actions[walk].key, input_key_none);

    // Reopening the screen keeps the working copy and the row shows it.
    tab->load_from_settings(data, ui.ctx);
    EXPECT_EQ(tab->working_bindings.actions[walk].key, uint32_t(key_a + 6));
    EXPECT_TRUE(tab->has_changes(data));

    // An edit of another category goes along: apply copies every action.
    tab->working_bindings.actions[130].key = key_a + 25;
    ASSERT_TRUE(tab->apply(platform, data));
    EXPECT_EQ(input_get_bindings().actions[walk].key, uint32_t(key_a + 6));
    EXPECT_EQ(input_get_bindings().actions[130].key, uint32_t(key_a + 25));
    EXPECT_FALSE(tab->has_changes(data));

    // "save.xml" holds them: a fresh load reads them back into the live table.
    input_get_bindings().reset_to_defaults();
    // After the reset, the keys found in the live table can only come from the file. The object
    // itself is not inspected.
    c_persistent_data reread;
    reread.load(platform.file_system);
    EXPECT_EQ(input_get_bindings().actions[walk].key, uint32_t(key_a + 6));
    EXPECT_EQ(input_get_bindings().actions[130].key, uint32_t(key_a + 25));
}
