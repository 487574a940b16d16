/*
 * Drives the main menu in two ways, by handing it numeric commands and by moving and pressing a
 * simulated pointer over its elements, then reads what arrived in the application data, the views
 * and the audio output. A click passes through the menu's pointer handlers, one fixed step and
 * enough UI steps for a fade. Starting a game leaves the menu in fade_out, so a test that starts a
 * second one first sets fade_phase back to fade_shown. Game rules, world content flags and the
 * open network session are read through free functions, not from the menu.
 */
#include "main_menu_fixture.h"

#include "engine/audio/mm_audio_al.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/buttons/c_ui_element_drag_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "game/services/game_rules/game_settings.h"
#include "game/ui/addons/c_ui_element_env_mod_selector_controls.h"
#include "game/ui/addons/c_ui_env_mod_selector.h"
#include "game/ui/addons/c_ui_env_mod_selector_playlist.h"
#include "game/ui/addons/c_ui_env_mod_selector_tab.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_tab_host.h"
#include "game/ui/settings/c_ui_main_menu_settings_view.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_audio_tab.h"

#include "support/ui_pointer.h"
#include "support/world_content_flag.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using main_menu_commands = main_menu_fixture;
using views = c_ui_main_menu_interface;

// The menu's UI steps on a clock of the test's, so a view fades in without waiting.
uint32_t g_menu_clicks_now_ms = 0;
// The time is shared by the tests of this process and is only ever added to, so the UI never sees
// it run backwards.
uint32_t menu_clicks_clock()
{
    return g_menu_clicks_now_ms;
}

// The menu in a 1920 x 1080 window, taking the pointer's clicks at its root.
class main_menu_clicks : public main_menu_fixture
{
protected:
    // The window's size and aspect are set before the load and the fit to screen, because the
    // pointer positions are worked out from them. The opening fade is skipped by hand: the phase
    // is set to shown and the overlay hidden, so clicks meet a menu that is already up.
    void load_shown()
    {
        platform.window_width = 1920;
        platform.window_height = 1080;
        platform.framebuffer_width = 1920;
        platform.framebuffer_height = 1080;
        platform.aspect = 1920.0f / 1080.0f;
        load();
        menu->ui.fit_to_screen(platform.aspect);
        menu->ui.clock_ms = menu_clicks_clock;
        menu->fade_phase = c_application_state_menu::fade_shown;
        menu->fade_overlay->set_visible(false);
        settle();
    }

    // UI steps enough for a view to finish fading.
    void settle()
    {
        // Forty steps of 17 ms move the UI clock on by 680 ms. Only the UI is stepped here, so a
        // queued command still waits for the menu's next fixed step.
        for (int i = 0; i < 40; ++i)
        {
            g_menu_clicks_now_ms += 17;
            menu->ui.update(platform);
        }
    }

    // The pointer's window position over a point given from the root's lower-left corner.
    mm_platform_cursor cursor_at(mm_vec2 at) const { return ui_cursor_over(platform, menu->ui, at); }

    mm_vec2 centre(const mm_ui_element& e) const { return ui_element_middle(e); }

    // A click on the element's centre through the menu's pointer handlers; then the fixed
    // step that hands the queued commands to the menu.
    void click(const mm_ui_element& e)
    {
        // The move comes first so that the pointer is already over the element when the button
        // goes down. The last two arguments are the button, 0, and its state, 1 for down and 0 for
        // up.
        const mm_platform_cursor c = cursor_at(centre(e));
        menu->on_mouse_move(platform, data, c, 0.0f, 0.0f, 0);
        menu->on_mouse_button(platform, data, c, 0, 1);
        menu->on_mouse_button(platform, data, c, 0, 0);
        g_menu_clicks_now_ms += 17;
        steps(1);
        settle();
    }

    // Presses the element and moves the pointer by `dx` root units, holding it; the pointer's
    // place.
    mm_platform_cursor press_and_move(const mm_ui_element& e, float dx)
    {
        // The button is still down on return. The caller has to release it at the returned place,
        // as drag() does, or run steps first to see what a held drag does.
        const mm_vec2 from = centre(e);
        const mm_platform_cursor c = cursor_at(from);
        menu->on_mouse_move(platform, data, c, 0.0f, 0.0f, 0);
        menu->on_mouse_button(platform, data, c, 0, 1);
        const mm_platform_cursor to = cursor_at(mm_vec2{from.x + dx, from.y});
        // The motion is given divided by the aspect, unlike the position, which goes through
        // cursor_at. In the 1920 x 1080 window a drag of 2 root units arrives as 2 / 1.778 =
        // 1.125.
        menu->on_mouse_move(platform, data, to, dx / platform.aspect, 0.0f, 0);
        return to;
    }

    // Presses the element, moves the pointer by `dx` root units and lets go.
    void drag(const mm_ui_element& e, float dx)
    {
        // Unlike click(), this runs no fixed step after the release. What the menu itself takes
        // over in a fixed step is not there yet when drag() returns.
        const mm_platform_cursor to = press_and_move(e, dx);
        menu->on_mouse_button(platform, data, to, 0, 0);
        settle();
    }
};

// The output's voices at a master gain: an idle voice at its square, a playing one (the
// island's ambient loops) at the master times its own gain. The idle voices counted.
int expect_voices_at_master_gain(const mm_audio& audio, float master)
{
    // The count lets the caller insist on at least one idle voice; without it the check of the
    // squared gain could pass by never running. With a master of 0.5 an idle voice is expected at
    // 0.25, and a playing one with a gain of 0.8 at 0.4.
    int idle = 0;
    for (const mm_audio_source& voice : audio.voices)
    {
        ALfloat gain = -1.0f;
        alGetSourcef(voice.source, AL_GAIN, &gain);
        if (voice.playing)
            EXPECT_NEAR(gain, master * voice.gain, 1e-6f);
        else
        {
            EXPECT_FLOAT_EQ(gain, master * master);
            ++idle;
        }
    }
    return idle;
}

} // namespace

// The tutorial_completed flag decides what code 1 does. While it is false the code starts a game
// directly and sets the flag; once it is true the same code only opens the new game view.
TEST_F(main_menu_commands, the_first_new_game_starts_at_once_and_later_ones_open_the_new_game_view)
{
    load();
    // A file left in the working folder shows whether the start clears it.
    put_user_file("working/scene.xml", "<scene/>");
    data.persistent.tutorial_completed = false;
    command(1);
    EXPECT_TRUE(data.persistent.tutorial_completed);
    EXPECT_EQ(menu->fade_phase, c_application_state_menu::fade_out);
    EXPECT_FALSE(user_has("working/scene.xml"));
    EXPECT_TRUE(data.custom_game.save_name.empty());
    EXPECT_EQ(ui_interface().current_view, views::view_default);
    // Career, on the Career start location.
    EXPECT_EQ(game_settings_get_game_mode_settings().clear_fow, game_settings_get_game_mode_preset(0, false).clear_fow);
    EXPECT_STREQ(game_settings_get_game_mode_settings().base_island.c_str(), "data/tiles/arid_island_5_14.xml");

    // The first start left the menu fading out. With the phase back at shown, the check below can
    // tell that the second code 1 opened a view and started nothing.
    menu->fade_phase = c_application_state_menu::fade_shown;
    command(1);
    EXPECT_EQ(ui_interface().current_view, views::view_new_game);
    EXPECT_EQ(menu->fade_phase, c_application_state_menu::fade_shown);
    EXPECT_EQ(ui_interface().new_game_view->title_text, 14u);
    EXPECT_FALSE(ui_interface().new_game_view->multiplayer);
}

// Codes 1 and 23 open the new game view, for one player and for several, and clear the working
// folder as they do. Codes 2 and 5, which start the new game and the load, have to leave the
// folder's files alone.
TEST_F(main_menu_commands, new_games_delete_the_working_folder_and_starts_do_not)
{
    struct row
    {
        uint32_t code;
        bool deletes;
    };
    load();
    // With this flag false, code 1 would start a game at once and the row would test a different
    // path.
    data.persistent.tutorial_completed = true;
    choose_save("kept");
    for (const row r : {row{1, true}, row{23, true}, row{2, false}, row{5, false}})
    {
        SCOPED_TRACE(r.code);
        menu->fade_phase = c_application_state_menu::fade_shown;
        // The file is put back for every row, since the rows that delete would otherwise leave
        // nothing for the next one to keep.
        put_user_file("working/scene.xml", "<scene/>");
        command(r.code);
        EXPECT_EQ(user_has("working/scene.xml"), !r.deletes);
    }
    command(23);
    EXPECT_TRUE(ui_interface().new_game_view->multiplayer);
}

// Text after the number is ignored, text without a number gives 0, and a number too large for 32
// bits stops at the limit instead of wrapping: 99999999999 becomes 2147483647.
TEST_F(main_menu_commands, the_world_seed_is_the_leading_signed_number_of_its_text)
{
    const struct
    {
        const char* text;
        int32_t seed;
    } rows[] = {{"123abc", 123}, {"", 0}, {"abc", 0}, {"-42", -42}, {"+7", 7}, {"99999999999", INT32_MAX}};
    load();
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.text);
        menu->fade_phase = c_application_state_menu::fade_shown;
        // No row expects 5, so a start that left the old seed in place would fail, even in the
        // rows that expect 0.
        data.custom_game.world_seed = 5;
        ui_interface().new_game_view->world_seed_box->editbox->content->set_text(menu->ui.ctx, mm_string(r.text));
        command(2);
        EXPECT_EQ(int32_t(data.custom_game.world_seed), r.seed);
    }
}

// The first switch stands for the weapons flag and the second for the arid one.
TEST_F(main_menu_commands, a_new_world_gets_the_expansions_switched_on_and_a_load_keeps_its_own)
{
    const world_content_flag kept(0);
    const struct
    {
        bool first;
        bool second;
        uint32_t flags;
    } rows[] = {{true, true, world_content_weapons | world_content_arid},
                {false, true, world_content_arid},
                {true, false, world_content_weapons},
                {false, false, 0}};
    load();
    c_ui_main_menu_new_game_view& view = *ui_interface().new_game_view;
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.flags);
        menu->fade_phase = c_application_state_menu::fade_shown;
        // Every bit is set beforehand, so the start has to replace the flags and not merely add to
        // them. In the second row, for example, the weapons bit must go and only the arid bit
        // remain.
        world_content_flags_set(~0u);
        view.first_expansion_switch->checkbox->checked = r.first ? 1 : 0;
        view.second_expansion_switch->checkbox->checked = r.second ? 1 : 0;
        command(2);
        EXPECT_EQ(world_content_flags_get(), r.flags);
    }
    // A load leaves them to the saved world, which sets its own as it loads.
    menu->fade_phase = c_application_state_menu::fade_shown;
    // The last row switched both expansions off, so a load that took its flags from the switches
    // would not end up with the weapons flag alone.
    world_content_flags_set(world_content_weapons);
    choose_save("harbour");
    command(5);
    EXPECT_EQ(world_content_flags_get(), world_content_weapons);
}

// The same code 5 starts both loads. What differs is the code that opened the view: 4 for a
// single-player game, which ignores the host tab, and 24 for a multiplayer one, which takes its
// password and player limit.
TEST_F(main_menu_commands, a_load_takes_the_host_tab_only_for_a_multiplayer_game)
{
    load();
    c_ui_main_menu_multiplayer_view::tab_host& host = *ui_interface().multiplayer_view->host_tab;
    host.password_switch->checkbox->checked = 1;
    host.password_box->editbox->content->set_text(menu->ui.ctx, mm_string("sesame"));
    // The value 9 differs from the limit of 1 that a single-player load sets and from the 6 that
    // an untouched list gives in the next test, so it can only have come from this list.
    host.max_players_list->picker->set_value(menu->ui.ctx, 9);
    choose_save("harbour");

    command(4);
    EXPECT_EQ(ui_interface().current_view, views::view_load_game);
    EXPECT_EQ(ui_interface().load_game_view->title_text, 15u);
    command(5);
    EXPECT_STREQ(data.custom_game.save_name.c_str(), "harbour");
    EXPECT_TRUE(data.network.password.empty());
    EXPECT_EQ(data.network.player_limit, 1u);
    EXPECT_FALSE(network_session_is_open());

    menu->fade_phase = c_application_state_menu::fade_shown;
    command(24);
    EXPECT_EQ(ui_interface().load_game_view->title_text, 17u);
    command(5);
    EXPECT_STREQ(data.network.password.c_str(), "sesame");
    EXPECT_EQ(data.network.player_limit, 9u);
    EXPECT_TRUE(network_session_is_open());
}

// A password is demanded but none is typed. Both ways of hosting, a new game with code 2 and a
// load with code 5, must then return to the host tab and mark the missing password instead of
// fading out.
TEST_F(main_menu_commands, a_hosted_start_requiring_a_password_without_one_is_refused_on_the_host_tab)
{
    load();
    data.persistent.tutorial_completed = true;
    c_ui_main_menu_multiplayer_view& multiplayer = *ui_interface().multiplayer_view;
    c_ui_main_menu_multiplayer_view::tab_host& host = *multiplayer.host_tab;
    host.password_switch->checkbox->checked = 1;
    choose_save("harbour");
    for (const uint32_t start : {2u, 5u})
    {
        SCOPED_TRACE(start);
        command(13);
        command(19);
        // The view that matches the start is opened in its multiplayer form, 23 before code 2 and
        // 24 before code 5; a single-player start would not look at the host tab.
        command(start == 2 ? 23 : 24);
        command(start);
        EXPECT_NE(menu->fade_phase, c_application_state_menu::fade_out) << "nothing starts";
        EXPECT_EQ(ui_interface().current_view, views::view_multiplayer);
        EXPECT_EQ(multiplayer.selected_tab, c_ui_main_menu_multiplayer_view::selected_host);
        EXPECT_TRUE(host.password_missing);
    }

    // The switch stays on and only the text is added, so the empty password was the one thing
    // holding the start back.
    host.password_box->editbox->content->set_text(menu->ui.ctx, mm_string("sesame"));
    command(23);
    command(2);
    EXPECT_EQ(menu->fade_phase, c_application_state_menu::fade_out);
    EXPECT_STREQ(data.network.password.c_str(), "sesame");
    // This test never touches the player list, so 6 is the value the list holds by itself.
    EXPECT_EQ(data.network.player_limit, 6u);
}

TEST_F(main_menu_commands, back_goes_where_each_view_says)
{
    // Each row gives the view shown, its multiplayer flag and the view Back must lead to. The new
    // game and load views appear twice because their flag changes the answer.
    struct row
    {
        uint32_t view;
        bool multiplayer;
        uint32_t back_to;
    };
    const row rows[] = {
        {views::view_settings, false, views::view_default},   {views::view_new_game, false, views::view_default},
        {views::view_new_game, true, views::view_multiplayer}, {views::view_base_chooser, false, views::view_new_game},
        {views::view_addons, false, views::view_new_game},     {views::view_load_game, false, views::view_default},
        {views::view_load_game, true, views::view_multiplayer}, {views::view_delete_confirmation, false, views::view_load_game},
        {views::view_joining, false, views::view_multiplayer}, {views::view_password, false, views::view_multiplayer},
        {views::view_multiplayer, false, views::view_default}, {views::view_message, false, views::view_default},
    };
    load();
    for (const row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.view << " " << r.multiplayer);
        ui_interface().show_view(menu->ui.ctx, data, r.view);
        // Both views get the flag, though it matters only for the one being shown; setting both
        // also clears what an earlier row left behind.
        ui_interface().new_game_view->multiplayer = r.multiplayer;
        ui_interface().load_game_view->multiplayer = r.multiplayer;
        command(30);
        EXPECT_EQ(ui_interface().current_view, r.back_to);
        EXPECT_EQ(ui_interface().default_view->shown, r.back_to == views::view_default);
    }

    // A settings dialog closes first.
    ui_interface().show_view(menu->ui.ctx, data, views::view_settings);
    // With a dialog open, code 30 is used up by closing it and the settings view stays. Without
    // one, the first row shows that it leads to the default view.
    menu->settings_view->open_new_language_dialog(menu->ui.ctx);
    command(30);
    EXPECT_EQ(ui_interface().current_view, views::view_settings);
    EXPECT_FALSE(menu->settings_view->dialog_open);

    // Leaving the password view leaves the session the join opened.
    data.network.start_server();
    data.network.start_local();
    // The session has to be active here, or its being inactive after Back would prove nothing.
    ASSERT_TRUE(data.network.active);
    ui_interface().show_view(menu->ui.ctx, data, views::view_password);
    command(30);
    EXPECT_FALSE(data.network.active);
}

// The request for the quit state is already there after the one command, with no fade_out before
// it as there is when a game starts.
TEST_F(main_menu_commands, quit_asks_for_no_state_at_once)
{
    load();
    command(9);
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_quit));
    EXPECT_NE(menu->fade_phase, c_application_state_menu::fade_out);
}

TEST_F(main_menu_clicks, the_addon_rows_entry_switch_and_slider_are_clicked_and_their_values_reach_the_new_game)
{
    using entry_t = c_ui_env_mod_selector::playlist_list::playlist;
    // Without this flag the button would start the first game at once and the new game view would
    // never open.
    data.persistent.tutorial_completed = true;
    load_shown();
    click(*ui_interface().default_view->new_game_button);
    ASSERT_EQ(ui_interface().current_view, views::view_new_game);
    click(*ui_interface().new_game_view->addons_row->button);
    ASSERT_EQ(ui_interface().current_view, views::view_addons) << "code 33";

    c_ui_env_mod_selector& addons = *ui_interface().addon_selector;
    entry_t* rescue = nullptr;
    // The entry is looked up by its path and not by its place, so other addons in the official
    // list do not disturb the test.
    for (c_ui_element_composite_ext* item : addons.list->tabs[c_ui_env_mod_selector::tab_official]->entries->items)
        if (static_cast<entry_t*>(item)->path.equals_c_string("data/missions/rescue_at_sea"))
            rescue = static_cast<entry_t*>(item);
    ASSERT_NE(rescue, nullptr);
    ASSERT_NE(rescue->property_list, nullptr);
    click(*rescue->select_button);
    EXPECT_TRUE(rescue->property_scroll->visible) << "code 34 shows its panel";

    auto& controls = rescue->property_list->items;
    // The three controls are the checkbox, the slider's label and the slider, which is why the
    // slider is at index 2.
    ASSERT_EQ(controls.size(), 3u);
    auto* marks = static_cast<c_ui_element_env_mod_selector_named_checkbox*>(controls.get(0));
    auto* minutes = static_cast<c_ui_element_env_mod_selector_slider*>(controls.get(2));
    click(*marks->checkbox->checkbox);
    EXPECT_FALSE(marks->is_checked());
    // Two root units are more than the slider's remaining room, so the value has to stop at its
    // maximum, 30.
    drag(*minutes->slider->handle, 2.0f);
    EXPECT_FLOAT_EQ(minutes->value(), 30.0f) << "dragged past the end";

    click(*addons.back_button);
    ASSERT_EQ(ui_interface().current_view, views::view_new_game) << "code 36";
    click(*ui_interface().new_game_view->confirm_button);
    EXPECT_EQ(menu->fade_phase, c_application_state_menu::fade_out) << "code 2 started the game";
    const env_mod_addon_choice* choice = nullptr;
    for (const env_mod_addon_choice& values : data.addon_property_values)
        if (values.path.equals(rescue->resolved_path()))
            choice = &values;
    ASSERT_NE(choice, nullptr);
    // The label holds no value of its own, so three controls give two values and the slider's
    // moves from index 2 to index 1.
    ASSERT_EQ(choice->values.size(), 2u);
    EXPECT_FALSE(choice->values.get(0).checked);
    EXPECT_FLOAT_EQ(choice->values.get(1).value, 30.0f);
}

// The addon chooser's tabs are clicked: each shows its own list and is marked selected.
TEST_F(main_menu_clicks, the_addon_choosers_tabs_each_show_their_list_when_clicked)
{
    using selector = c_ui_env_mod_selector;
    data.persistent.tutorial_completed = true;
    load_shown();
    click(*ui_interface().default_view->new_game_button);
    click(*ui_interface().new_game_view->addons_row->button);
    ASSERT_EQ(ui_interface().current_view, views::view_addons);
    selector::playlist_list& list = *ui_interface().addon_selector->list;
    // The row holds Official, Saved and Workshop in that order.
    for (const auto& [tab, place] : {std::pair{selector::tab_saved, 1u}, std::pair{selector::tab_workshop, 2u},
                                     std::pair{selector::tab_official, 0u}})
    {
        // The tab value picks the list and the place picks the button in the row. Official comes
        // last, when Workshop is selected, so its click too has to change the tab.
        SCOPED_TRACE(tab);
        // The tab's button is taller than the tab shows it while the tab is not selected: the
        // click goes to the middle of what shows.
        click(*list.tab_row->tabs.get(place));
        EXPECT_EQ(list.current_tab, tab);
        EXPECT_EQ(list.tab_row->tabs.get(place)->selected, 1);
        // Going over all the tabs also catches a list that stays shown after another tab was
        // selected.
        for (uint32_t other = 0; other < selector::tab_count; ++other)
            EXPECT_EQ(list.tabs[other]->shown, other == tab);
    }
}

TEST_F(main_menu_commands, a_game_addon_switched_on_goes_to_the_new_game_with_its_resolved_folder_and_values)
{
    using entry_t = c_ui_env_mod_selector::playlist_list::playlist;
    load();
    data.persistent.tutorial_completed = true;
    c_ui_env_mod_selector& addons = *ui_interface().addon_selector;
    command(33);
    EXPECT_EQ(ui_interface().current_view, views::view_addons);
    entry_t* rescue = nullptr;
    for (c_ui_element_composite_ext* item : addons.list->tabs[c_ui_env_mod_selector::tab_official]->entries->items)
        if (static_cast<entry_t*>(item)->path.equals_c_string("data/missions/rescue_at_sea"))
            rescue = static_cast<entry_t*>(item);
    ASSERT_NE(rescue, nullptr);
    EXPECT_TRUE(rescue->enabled);
    ASSERT_NE(rescue->property_list, nullptr) << "code 33 builds every panel";
    // The new game is given this resolved path, not the entry's own, so the searches below compare
    // with it.
    const mm_string resolved = rescue->resolved_path();
    EXPECT_NE(resolved.rfind("data/missions/rescue_at_sea", 0), -1) << resolved.c_str();

    // The game's rescue script offers its switch and its minutes (a label and a slider).
    auto& controls = rescue->property_list->items;
    ASSERT_EQ(controls.size(), 3u);
    auto* marks = static_cast<c_ui_element_env_mod_selector_named_checkbox*>(controls.get(0));
    auto* minutes = static_cast<c_ui_element_env_mod_selector_slider*>(controls.get(2));
    ASSERT_EQ(marks->get_type(), c_ui_element_env_mod_selector_base::type_checkbox);
    ASSERT_EQ(minutes->get_type(), c_ui_element_env_mod_selector_base::type_slider);
    EXPECT_STREQ(marks->label.c_str(), "Mark rescues on the map");
    EXPECT_TRUE(marks->is_checked());
    EXPECT_FLOAT_EQ(minutes->value(), 5.0f);
    // Both controls are moved off their starting values, on and 5 minutes, so that defaults cannot
    // pass for the chosen values at the end.
    marks->checkbox->checkbox->checked = 0;
    minutes->place_value(menu->ui.ctx, 12.0f);

    // Off, kept off through Back and a rescan, then on again.
    addons.list->tabs[c_ui_env_mod_selector::tab_official]->entries->clicked_entry = rescue;
    command(35);
    command(36);
    EXPECT_EQ(ui_interface().current_view, views::view_new_game);
    // The test goes on using the same pointer after the rescan, so the entry itself has to survive
    // it, together with its switched-off state.
    addons.refresh_list(platform, menu->ui.ctx, true);
    EXPECT_FALSE(rescue->enabled);
    command(2);
    for (const c_new_game_playlist& chosen : data.new_game_playlists)
        EXPECT_FALSE(chosen.name.equals(resolved));

    // The second code 35 switches the addon back on. The values set before it was switched off
    // must still be there when this start collects them.
    menu->fade_phase = c_application_state_menu::fade_shown;
    command(35);
    command(36);
    command(2);
    bool listed = false;
    for (const c_new_game_playlist& chosen : data.new_game_playlists)
        listed = listed || chosen.name.equals(resolved);
    EXPECT_TRUE(listed);
    const env_mod_addon_choice* choice = nullptr;
    for (const env_mod_addon_choice& values : data.addon_property_values)
        if (values.path.equals(resolved))
            choice = &values;
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->values.size(), 2u);
    EXPECT_FALSE(choice->values.get(0).checked);
    EXPECT_FALSE(choice->values.get(1).checked);
    EXPECT_FLOAT_EQ(choice->values.get(1).value, 12.0f);
}

TEST_F(main_menu_clicks, master_dragged_to_50_on_the_audio_tab_halves_the_output_in_that_step_and_reset_restores_it)
{
    using settings = c_ui_main_menu_settings_view;
    // The master is still at its full 1.0, so the UI starts at 1.0 * 0.8 = 0.8. A sounds volume
    // other than 1 makes the product differ from the master alone.
    data.persistent.volume_sounds = 0.8f;
    load_shown();
    EXPECT_FLOAT_EQ(menu->ui.opacity, 0.8f) << "the UI's sound volume is master x sounds from the load on";

    click(*ui_interface().default_view->settings_button);
    ASSERT_EQ(ui_interface().current_view, views::view_settings);
    // The next fixed step shows the view, which then fades in.
    steps(1);
    settle();
    settings& view = *menu->settings_view;
    click(*view.tab_buttons->tabs.get(settings::tab_audio));
    ASSERT_EQ(view.active_tab, uint32_t(settings::tab_audio));

    // Held at 50 through one fixed step.
    c_ui_element_slider& master = *view.audio->master->slider;
    // The handle's own width is taken off because its position can only travel over what is left
    // of the slider.
    const float room = master.width - master.handle->width;
    // The drag is the distance from the handle's present place to its place for 50 on a scale of 0
    // to 100. The master starts at its maximum, so the pointer moves left.
    const mm_platform_cursor held =
        press_and_move(*master.handle, ui_slider_handle_x(0.0f, 100.0f, 50.0f, room) - master.handle->x);
    ASSERT_FLOAT_EQ(master.get_value(), 50.0f);
    // The slider already reads 50, but the gain changes only when a fixed step passes the value
    // on.
    EXPECT_FLOAT_EQ(menu->scene.audio.master_gain, 1.0f) << "nothing before the step";
    steps(1);
    // Idle voices are now expected at 0.5 * 0.5 = 0.25, and at least one must have been found.
    EXPECT_GT(expect_voices_at_master_gain(platform.audio, 0.5f), 0);
    EXPECT_FLOAT_EQ(data.persistent.volume_master, 0.5f);
    EXPECT_FLOAT_EQ(data.persistent.volume_sounds, 0.8f);
    // The new product, 0.5 * 0.8 = 0.4, must reach elements inside the settings view and those of
    // the default view, which is not the current one.
    EXPECT_FLOAT_EQ(view.audio->master->opacity, 0.4f);
    EXPECT_FLOAT_EQ(ui_interface().default_view->settings_button->opacity, 0.4f);
    menu->on_mouse_button(platform, data, held, 0, 0);
    settle();

    // Reset, asked and confirmed, is heard at once.
    click(*view.reset_button);
    ASSERT_TRUE(view.dialog_open);
    // click() runs a fixed step of its own, so the restored volumes can be checked without another
    // one.
    click(*view.reset_dialog->confirm_button);
    EXPECT_FLOAT_EQ(view.audio->get_master_volume(), 1.0f);
    EXPECT_GT(expect_voices_at_master_gain(platform.audio, 1.0f), 0);
    // A full 1.0 shows that the reset also raised the sounds volume from 0.8; the master alone
    // would give 0.8 again.
    EXPECT_FLOAT_EQ(menu->ui.opacity, 1.0f);
}
