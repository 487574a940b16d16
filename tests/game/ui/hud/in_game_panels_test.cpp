/*
 * Checks the panels that lie over the game: the loading icon, the incapacitated menu, the sleep
 * menu and the end screen of rogue mode. Tests build the panel under the fixture's screen, set its
 * state by a direct call and read its child elements, stepping where a change takes effect in the
 * update. Several panels read global state, namely the game mode settings and the registered
 * services, so that state has to be in place before the panel is built or stepped. Pointers to
 * laid-out geometry serve as a cheap sign of whether a text was built again.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/services/c_game_data.h"
#include "game/services/c_ui_services.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/input/c_input_bindings.h"
#include "game/ui/hud/c_ui_element_incapacitated_menu.h"
#include "game/ui/hud/c_ui_element_rogue_mode_end_screen.h"
#include "game/ui/hud/c_ui_element_sleep_menu.h"
#include "game/ui/hud/c_ui_element_text_loading_icon.h"
#include "game/world/environment/clock/c_world_clock.h"

#include "tests/game/ui/hud/hud_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using panels_test = test_hud_root;

TEST(in_game_panel_sprites, every_sprite_the_panels_name_is_drawn_into_the_build)
{
    mm_file_system files;
    mm_ui_context registry;
    build_ui_sprite_registry(files, registry);
    // The simulation loads the box icons for its menus' buttons.
    registry.load_atlas(files, mm_string("graphics/ui/boxes/atlas_box_icon.xml"));
    for (const char* name : {"snooze", "undo", "wake", "mainmenu", "loading", "action_cross", "main_ui_circle"})
    {
        SCOPED_TRACE(name);
        const mm_ui_sprite* sprite = registry.find_sprite(mm_string(name));
        ASSERT_NE(sprite, nullptr);
        EXPECT_GT(sprite->u_right, sprite->u_left);
    }
}

TEST_F(panels_test, the_loading_icon_keeps_its_spinner_behind_the_text)
{
    auto* icon = static_cast<c_ui_element_text_loading_icon*>(
        screen->add_leaf_child(ui.ctx, new c_ui_element_text_loading_icon()));
    EXPECT_STREQ(icon->text->text.c_str(), "LOADING");
    const float short_width = icon->width;
    EXPECT_GT(short_width, 0.05f);
    // The spinner starts 0.05 to the right of the text's end, so it has to move whenever the text
    // changes width.
    EXPECT_NEAR(icon->spinner->x, short_width + 0.05f, 1e-6f);
    EXPECT_FLOAT_EQ(icon->spinner->width, 0.075f);

    icon->set_text(ui.ctx, mm_string("Saving game..."));
    EXPECT_GT(icon->width, short_width);
    EXPECT_NEAR(icon->width, icon->text->layout.measured_width, 1e-6f);
    EXPECT_NEAR(icon->spinner->x, icon->width + 0.05f, 1e-6f);

    // The same geometry pointer after the second call means the layout was kept. Callers can
    // therefore repeat a text without paying for it.
    const mm_resource_geometry* laid_out = icon->text->layout.geometry;
    icon->set_text(ui.ctx, mm_string("Saving game..."));
    EXPECT_EQ(icon->text->layout.geometry, laid_out) << "the same text lays nothing out";
}

class incapacitated_menu_test : public test_hud_root
{
protected:
    void SetUp() override
    {
        test_hud_root::SetUp();
        // The setting is global and one test turns it off, so both set-up and tear-down force it
        // on.
        game_settings_get_game_mode_settings().respawning = true;
    }
    void TearDown() override
    {
        game_settings_get_game_mode_settings().respawning = true;
        test_hud_root::TearDown();
    }

    // Called by the tests rather than by SetUp, so that a test can change the respawning rule
    // before the menu exists. The last two arguments are the command of the respawn button, 3, and
    // the starting time in seconds, 60.
    c_ui_element_incapacitated_menu* make()
    {
        return static_cast<c_ui_element_incapacitated_menu*>(screen->add_leaf_child(
            ui.ctx, new c_ui_element_incapacitated_menu(0.0f, 0.05f, 0.84f, 0.28f, 4, 3, 60)));
    }
};

TEST_F(incapacitated_menu_test, the_count_down_reads_minutes_and_seconds_until_death)
{
    c_ui_element_incapacitated_menu* menu = make();
    // The starting 60 seconds are already in the text without a set_timer call. Minutes appear
    // once there is at least one, and the seconds are then written even when zero.
    EXPECT_STREQ(menu->status_text->text.c_str(), "Incapacitated: 1m 0s");
    const struct
    {
        uint32_t seconds;
        const char* text;
    } cases[] = {{59, "Incapacitated: 59s"}, {125, "Incapacitated: 2m 5s"}, {1, "Incapacitated: 1s"}};
    for (const auto& c : cases)
    {
        menu->set_timer(ui.ctx, c.seconds);
        EXPECT_STREQ(menu->status_text->text.c_str(), c.text) << c.seconds;
    }
    // The text changes inside set_timer, but the button and the background are read after a step.
    step();
    EXPECT_TRUE(menu->respawn_button->visible);
    EXPECT_FLOAT_EQ(menu->background->height, 0.28f);

    menu->set_timer(ui.ctx, 0);
    step();
    EXPECT_STREQ(menu->status_text->text.c_str(), "Deceased");
    EXPECT_FALSE(menu->respawn_button->visible);
    EXPECT_FLOAT_EQ(menu->background->width, 0.84f);
    // Without the button the background drops to half of its 0.28 height and keeps its width.
    EXPECT_FLOAT_EQ(menu->background->height, 0.14f);
}

TEST_F(incapacitated_menu_test, respawning_off_disables_the_button)
{
    game_settings_get_game_mode_settings().respawning = false;
    c_ui_element_incapacitated_menu* menu = make();
    step();
    EXPECT_STREQ(menu->respawn_button->text_icon->text.c_str(), "Respawning is Disabled");
    // The position is taken once and used for both clicks, so the two presses differ in the
    // setting and not in the place.
    const mm_vec2 at = corner(*menu->respawn_button);
    click_at(at.x + menu->respawn_button->width * 0.5f, at.y + menu->respawn_button->height * 0.5f);
    EXPECT_EQ(ui.commands.size(), 0u) << "a disabled button takes no press";

    game_settings_get_game_mode_settings().respawning = true;
    // The button picks the setting up again in a step, so the menu need not be rebuilt when the
    // rule changes.
    step();
    EXPECT_STREQ(menu->respawn_button->text_icon->text.c_str(), "Respawn");
    click_at(at.x + menu->respawn_button->width * 0.5f, at.y + menu->respawn_button->height * 0.5f);
    ASSERT_EQ(ui.commands.size(), 1u);
    // 3 is the command id handed to the constructor in make.
    EXPECT_EQ(ui.commands.get(0), 3u);
}

TEST_F(panels_test, the_sleep_hint_shows_the_bound_keys)
{
    c_ui_services services;
    // The hint takes its key names while the menu is being built, so the services are registered
    // around the constructor and can go right after it.
    ui_services_register(&services);
    auto* menu = static_cast<c_ui_element_sleep_menu*>(
        screen->add_leaf_child(ui.ctx, new c_ui_element_sleep_menu(0.0f, 0.05f, 1.7f, 0.16f, 7, 1, 2)));
    ui_services_register(nullptr);
    const c_input_bindings& bindings = input_get_bindings();
    // The expected keys come from the bindings themselves, so the test holds for other default
    // keys too.
    const std::string seat = bindings.find_by_name(mm_string("action_use_seat"))->get_binding_text().c_str();
    const std::string view = bindings.find_by_name(mm_string("action_camera_mode"))->get_binding_text().c_str();
    EXPECT_EQ(std::string(menu->key_hint->text.c_str()), "[" + seat + "] exit bed     [" + view + "] change view");
    EXPECT_FALSE(menu->wake_button->enabled);
    EXPECT_TRUE(menu->sleep_button->enabled);
    EXPECT_STREQ(menu->multiplayer_note->text.c_str(), "(all players must be sleeping to fast-forward)");
    // The hint gets what the rest of the row leaves: 1.7 - 0.598 - 0.01 - 0.28 = 0.812.
    EXPECT_FLOAT_EQ(menu->key_hint->width, 1.7f - (0.588f + 0.01f) - 0.01f - 0.28f);
}

class rogue_end_screen_test : public test_hud_root
{
protected:
    void SetUp() override
    {
        test_hud_root::SetUp();
        end_screen = static_cast<c_ui_element_rogue_mode_end_screen*>(
            screen->add_leaf_child(ui.ctx, new c_ui_element_rogue_mode_end_screen(11)));
        clock.reset(0);
        // Day and month count from zero here, so 4 and 2 are printed as 05/03.
        clock.set_date(4, 2, 2033);
        // Minutes come first. The summary rounds them down to a step of five, so 14:57 reads
        // 14:55.
        clock.set_time_of_day(57, 14);
        // 3725 seconds are 1 h 2 m 5 s, and the summary drops the seconds.
        data.total_playtime = 3725;
        data.total_missions_completed = 4;
        data.total_missions_failed = 1;
        data.total_loot_found = 12;
        data.currency = -50;
    }

    c_ui_element_rogue_mode_end_screen* end_screen = nullptr;
    c_world_clock clock;
    c_game_data data;
};

TEST_F(rogue_end_screen_test, showing_builds_the_summary_once_and_fades_in)
{
    EXPECT_EQ(end_screen->backdrop->alpha, 0);
    // Hiding a screen that was never shown must not build a summary.
    end_screen->set_shown(ui.ctx, data, clock, false, true);
    EXPECT_TRUE(end_screen->summary->text.empty());

    end_screen->set_shown(ui.ctx, data, clock, true, false);
    const std::string summary = end_screen->summary->text.c_str();
    EXPECT_EQ(summary, "<0>Your rogue mode game has ended.\n\n<1>End date : <2> 14:55, 05/03/2033\n<1>Total "
                       "playtime:<2> 1h 2m\n<1>Missions completed:<2> 4\n<1>Missions failed:<2> 1\n<1>Total loot "
                       "found:<2> 12\n<1>Final money:<2> -50\n\n<0>Your rogue mode save has been permanently deleted. "
                       "Click below to return to the main menu.");
    // y runs downward as negative values: title, summary and button follow each other with gaps of
    // 0.05, and the column ends at the foot of the 0.14 high button.
    EXPECT_NEAR(end_screen->summary->y, -(end_screen->title->height + 0.05f), 1e-6f);
    EXPECT_NEAR(end_screen->quit_button->y, end_screen->summary->y - (end_screen->summary->height + 0.05f), 1e-6f);
    EXPECT_NEAR(end_screen->column->height, std::fabs(end_screen->quit_button->y - 0.14f), 1e-6f);

    const mm_resource_geometry* laid_out = end_screen->summary->layout.geometry;
    // Changed while the screen is up, this must not reach the text. It appears only after the
    // screen was hidden and shown again.
    data.currency = 999;
    // Calling set_shown in each step repeats what a game loop would do, and 180 steps are enough
    // for the fade to end.
    for (uint32_t i = 0; i < 180; ++i)
    {
        end_screen->set_shown(ui.ctx, data, clock, true, false);
        step();
    }
    EXPECT_EQ(end_screen->summary->layout.geometry, laid_out) << "shown every frame, built once";
    EXPECT_EQ(end_screen->backdrop->alpha, 255);
    EXPECT_EQ(end_screen->summary->alpha, 255);

    // Hidden and shown again: the totals of the new moment.
    end_screen->set_shown(ui.ctx, data, clock, false, true);
    step();
    EXPECT_EQ(end_screen->backdrop->alpha, 0);
    end_screen->set_shown(ui.ctx, data, clock, true, false);
    EXPECT_NE(std::string(end_screen->summary->text.c_str()).find("Final money:<2> 999"), std::string::npos);
}

TEST_F(rogue_end_screen_test, a_playtime_beyond_the_tick_range_stays_positive)
{
    // The largest signed 32-bit value. The expected text fits a limit of 2147483647 / 60 =
    // 35791394 seconds, which is 414 days and a little over 6 hours, so a tick count of 60 per
    // second stops at its maximum instead of wrapping to a negative time.
    data.total_playtime = 2147483647;
    end_screen->set_shown(ui.ctx, data, clock, true, true);
    const std::string summary = end_screen->summary->text.c_str();
    EXPECT_NE(summary.find("Total playtime:<2> 414d 6h"), std::string::npos) << summary;
}

} // namespace
