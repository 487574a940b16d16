/*
 * Tests the settings view's own logic on a real UI root: which buttons a tab enables, what an
 * edit, Apply and a reset do to the live settings and to save.xml, and how the dialogs open and
 * close. Edits go into pickers, sliders or the working bindings first and reach the shared data on
 * apply. Button states are refreshed by update_buttons, which step() calls, so a test steps after
 * a change before it looks at them.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_audio_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_controls_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_general_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_graphics_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_key_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_keybinder.h"

#include "settings_view_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using view_t = c_ui_main_menu_settings_view;

class settings_view_test : public settings_view_fixture
{
protected:
    bool apply_enabled() const { return view->apply_button->enabled != 0; }
    bool note_shown() const { return view->note_text->visible != 0; }

    // The key row of a binding of the working copy, made the selected row.
    view_t::key_table::key_action* select_row(uint32_t index)
    {
        // Rows are matched by the address of their action in working_bindings, so an index into
        // that array finds its row. Axis rows are passed over, which the cast below also relies
        // on. Null means the binding has no such row, and the old selection is then left as it
        // was.
        view_t::key_table& table = *view->controls->binder->table;
        for (view_t::key_table::action* row : table.rows)
            if (row->bound_action == &view->controls->working_bindings.actions[index] && row->is_axis == 0)
            {
                table.selected = row;
                return static_cast<view_t::key_table::key_action*>(row);
            }
        return nullptr;
    }
};

} // namespace

TEST_F(settings_view_test, benchmark_shows_only_on_the_main_menus_graphics_tab)
{
    make_view(true);
    EXPECT_TRUE(view->benchmark_button->visible);
    EXPECT_TRUE(view->divider->visible);
    view->show_tab(view_t::tab_audio);
    step();
    EXPECT_FALSE(view->benchmark_button->visible);
    EXPECT_FALSE(view->divider->visible);

    // The running game's instance: the transition kind is the game's.
    data.loading_screen_kind = 2;
    // Back on the graphics tab, where the button was visible above, so the loading screen kind is
    // the one difference that can hide it.
    view->show_tab(view_t::tab_graphics);
    step();
    EXPECT_FALSE(view->benchmark_button->visible);
}

TEST_F(settings_view_test, apply_follows_the_unsaved_edits_and_the_note_only_graphics_and_controls)
{
    make_view(true);
    EXPECT_FALSE(apply_enabled());

    view->show_tab(view_t::tab_general);
    view->general->wildlife->picker->set_value(false, true);
    step();
    EXPECT_TRUE(apply_enabled());
    EXPECT_FALSE(note_shown());
    // Putting the old value back disables Apply again: the state comes from comparing values, not
    // from a flag set by the first edit.
    view->general->wildlife->picker->set_value(true, true);
    step();
    EXPECT_FALSE(apply_enabled());

    view->show_tab(view_t::tab_controls);
    // The slider works in percent, the setting in fractions: 55 is stored as 0.55 once apply has
    // run.
    view->controls->sensitivity->slider->set_value(ui.ctx, 55.0f);
    step();
    EXPECT_TRUE(apply_enabled());
    EXPECT_TRUE(note_shown());
    view->apply(platform, ui.ctx, data);
    step();
    EXPECT_FALSE(apply_enabled());
    EXPECT_FLOAT_EQ(data.persistent.mouse_sensitivity, 0.55f);

    view->show_tab(view_t::tab_audio);
    view->audio->master->slider->set_value(ui.ctx, 40.0f);
    step();
    EXPECT_TRUE(apply_enabled());
    EXPECT_FALSE(note_shown());
}

TEST_F(settings_view_test, reset_on_the_language_tab_only_in_the_main_menu)
{
    for (bool main_menu : {true, false})
    {
        SCOPED_TRACE(main_menu);
        make_view(main_menu);
        view->show_tab(view_t::tab_language);
        step();
        EXPECT_EQ(view->reset_button->enabled != 0, main_menu);
        view->show_tab(view_t::tab_general);
        step();
        EXPECT_TRUE(view->reset_button->enabled);
        // Each pass adds its own view to the same screen, so this one has to leave before the next
        // is made.
        screen->remove_child(ui.ctx, view);
    }
}

TEST_F(settings_view_test, an_audio_reset_saves_full_volumes_and_asks_its_own_question)
{
    data.persistent.volume_master = 0.3f;
    data.persistent.volume_music = 0.2f;
    make_view(false);
    view->show_tab(view_t::tab_audio);
    view->ask_reset(ui.ctx);
    EXPECT_TRUE(view->dialog_open);
    // The question is worded by tab, so the audio tab has to be in view when ask_reset runs.
    EXPECT_STREQ(view->reset_dialog->text.c_str(), localisation_get_text(565).c_str());

    view->reset_to_defaults(platform, ui.ctx, data);
    EXPECT_FALSE(view->dialog_open);
    for (c_ui_element_named_slider* s : {view->audio->master, view->audio->sounds, view->audio->environment,
                                         view->audio->music, view->audio->voice})
        EXPECT_FLOAT_EQ(s->slider->get_value(), 100.0f);
    // Read back from disk into a fresh object, which shows that the reset saved and did not just
    // change data. A slider at 100 is stored as 1.0.
    c_persistent_data stored;
    stored.load(files);
    for (float v : {stored.volume_master, stored.volume_sounds, stored.volume_environment, stored.volume_music,
                    stored.volume_voice})
        EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(settings_view_test, a_general_reset_keeps_palette_blood_and_particles)
{
    data.graphics.color_palette = 3;
    data.graphics.blood_level = 2;
    data.graphics.particles_level = 1;
    data.persistent.hud_pinned_clock = false;
    data.persistent.physics_timestep = 120.0f;
    make_view(true);
    view->show_tab(view_t::tab_general);
    // The palette picker sits on the General tab, but its value lives in data.graphics. Clock and
    // timestep go back to true and 0 while the graphics values stay, so the reset must not be
    // widened to that structure.
    view->reset_to_defaults(platform, ui.ctx, data);
    EXPECT_TRUE(data.persistent.hud_pinned_clock);
    EXPECT_EQ(data.persistent.physics_timestep, 0.0f);
    EXPECT_EQ(data.graphics.color_palette, 3);
    EXPECT_EQ(data.graphics.blood_level, 2);
    EXPECT_EQ(data.graphics.particles_level, 1);
    EXPECT_EQ(view->general->color_palette->picker->get_value(), accessibility_palette_protanopia);
    EXPECT_TRUE(view->general->clock->picker->get_value());
}

TEST_F(settings_view_test, clearing_a_binding_asks_with_the_upper_cased_name)
{
    make_view(true);
    c_input_bindings& working = view->controls->working_bindings;
    // Looks for an action with both a key and a gamepad button, so that clearing one can be seen
    // to leave the other. Axis actions and ones a gamepad cannot bind are skipped, and the
    // assertion after the loop stops the test before an index past the end is used.
    uint32_t index = 0;
    while (index < input_action_count &&
           (working.actions[index].is_axis || !working.actions[index].gamepad_bindable ||
            working.actions[index].key == input_key_none || working.actions[index].gamepad_button == input_gamepad_button_none))
        ++index;
    ASSERT_LT(index, input_action_count);
    c_input_action& action = working.actions[index];
    ASSERT_NE(select_row(index), nullptr);

    view_t::on_clear_pad_clicked(ui.ctx, view);
    EXPECT_TRUE(view->dialog_open);
    const mm_string name = ui_ascii_upper(action.display_text);
    EXPECT_NE(std::string(view->clear_pad_dialog->text.c_str()).find(name.c_str()), std::string::npos);
    const uint32_t key = action.key;
    view_t::on_clear_pad_confirmed(ui.ctx, view);
    EXPECT_FALSE(view->dialog_open);
    EXPECT_EQ(action.gamepad_button, uint32_t(input_gamepad_button_none));
    EXPECT_EQ(action.key, key);

    // Clearing the key changes the mouse button with it, so both are checked below.
    view_t::on_clear_key_clicked(ui.ctx, view);
    view_t::on_clear_key_confirmed(ui.ctx, view);
    EXPECT_EQ(action.key, 106u);
    EXPECT_EQ(action.mouse_button, 9u);
    // An edit of the copy only, until Apply.
    EXPECT_NE(input_get_bindings().actions[index].key, 106u);
    view->show_tab(view_t::tab_controls);
    step();
    EXPECT_TRUE(apply_enabled());

    // Without a selected row nothing opens.
    view->controls->binder->table->selected = nullptr;
    view_t::on_clear_key_clicked(ui.ctx, view);
    EXPECT_FALSE(view->dialog_open);
}

TEST_F(settings_view_test, back_closes_every_dialog)
{
    make_view(true);
    view->ask_reset(ui.ctx);
    view->open_new_language_dialog(ui.ctx);
    // One dialog_open flag covers two open dialogs, so the shown state of each is checked as well.
    view->close_dialogs();
    EXPECT_FALSE(view->dialog_open);
    EXPECT_FALSE(view->reset_dialog->shown);
    EXPECT_FALSE(view->new_language_dialog->shown);
}

TEST_F(settings_view_test, the_reset_button_asks_first_and_back_answers_as_soon_as_the_question_is_cancelled)
{
    make_view(true);
    step(30);
    // The owner's part, as the main menu maps the view's codes; every code is noted.
    std::vector<uint32_t> codes;
    // The view puts codes in ui.commands and leaves acting on them to whoever reads the list. It
    // is cleared after the loop, or a code from one click would run again on the next.
    const auto run_codes = [&] {
        for (const uint32_t code : ui.commands)
        {
            codes.push_back(code);
            if (code == view->reset_command)
                view->ask_reset(ui.ctx);
            else if (code == view->reset_cancel_command)
                view->close_dialog(view->reset_dialog);
            else if (code == view->reset_confirm_command)
                view->reset_to_defaults(platform, ui.ctx, data);
        }
        ui.commands.clear();
    };
    const auto click = [&](const mm_ui_element& e) {
        const mm_vec2 at = ui_element_middle(e);
        click_at(at.x, at.y);
        run_codes();
    };

    // The cross asks; the pointer that clicked it now lies under the question, so the cross
    // loses its hover and its tooltip.
    click(*view->reset_button);
    EXPECT_EQ(codes, std::vector<uint32_t>{view->reset_command});
    EXPECT_TRUE(view->dialog_open);
    EXPECT_TRUE(view->reset_dialog->shown);
    step(30);
    EXPECT_EQ(view->reset_button->is_hovered, 0);
    EXPECT_EQ(view->reset_button->tooltip_shown, 0);

    // Cancelled, nothing is reset, and Back answers while the backdrop still fades out.
    click(*view->reset_dialog->cancel_button);
    EXPECT_FALSE(view->dialog_open);
    // One step is just 17 ms of test time; waiting longer here could let the fade end, and the
    // test would no longer show that Back works during it.
    step();
    click(*view->back_button);
    // The whole list is compared, so a confirm code sent by mistake would fail the test.
    EXPECT_EQ(codes, (std::vector<uint32_t>{view->reset_command, view->reset_cancel_command, view->back_command}));
}

TEST_F(settings_view_test, a_settings_file_that_cannot_be_written_keeps_apply_usable)
{
    make_view(true);
    // A folder where the file goes: no write succeeds, whoever runs the test.
    std::filesystem::create_directories(user.file("save.xml"));
    view->show_tab(view_t::tab_general);
    view->general->clock->picker->set_value(!data.persistent.hud_pinned_clock, true);
    step();
    ASSERT_TRUE(apply_enabled());
    view->apply(platform, ui.ctx, data);
    step();
    // Two separate states: apply has taken the edit over, so the tab has no changes left, yet the
    // failed save keeps the button enabled so that it can be tried again.
    EXPECT_FALSE(view->general->has_changes());
    EXPECT_TRUE(apply_enabled());

    // The folder is empty, so remove can delete it. The second apply has no new edit to take over,
    // just the save still owed.
    std::filesystem::remove(user.file("save.xml"));
    view->apply(platform, ui.ctx, data);
    step();
    EXPECT_FALSE(apply_enabled());
}
