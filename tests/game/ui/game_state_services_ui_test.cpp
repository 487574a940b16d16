/*
 * Drives HUD and menu widgets through the two service objects, hud and menus, and checks the
 * fields of the widgets they change. Each test has a service make its widget under the root screen
 * and casts the result to the concrete type to reach its members. Button presses go through the
 * root after a step(), and the codes they queue in ui.commands are what the tests compare. Calls
 * that would come from the game, such as the reaction to a code, are made by the tests themselves.
 */
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/elements/mm_ui_element_image.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/services/c_game_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/ui/c_game_state_hud_ui.h"
#include "game/ui/c_game_state_menus_ui.h"
#include "game/ui/hud/c_ui_element_hud_stats_stat_bar.h"
#include "game/ui/hud/c_ui_element_incapacitated_menu.h"
#include "game/ui/hud/c_ui_element_rogue_mode_end_screen.h"
#include "game/ui/hud/c_ui_element_sleep_menu.h"
#include "game/ui/hud/c_ui_element_text_loading_icon.h"
#include "game/ui/hud/c_ui_element_time_date_panel.h"
#include "game/ui/overlays/c_ui_driving_controls.h"
#include "game/ui/overlays/c_ui_photo_mode.h"
#include "game/ui/overlays/c_ui_trim.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/clock/c_world_clock.h"
#include "game/world/environment/clock/world_date_time.h"

#include "tests/game/ui/hud/hud_fixture.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace
{

class services_ui_test : public test_hud_root
{
protected:
    // Presses the button through the root and takes the codes it queued.
    mm_queue<uint32_t> click(const mm_ui_element& button)
    {
        // Aims at the middle of the button, working from its corner on the screen. The position
        // must be up to date, which is why the tests run a step() between making a menu and the
        // first click.
        const mm_vec2 at = corner(button);
        click_at(at.x + button.width * 0.5f, at.y + button.height * 0.5f);
        mm_queue<uint32_t> codes;
        // The codes are copied out before the queue is cleared, so the next click starts from an
        // empty queue and a size of 0 means that this press sent nothing.
        for (uint32_t i = 0; i < ui.commands.size(); ++i)
            codes.push_back(ui.commands.get(i));
        ui.commands.clear();
        return codes;
    }

    c_game_state_hud_ui hud;
    c_game_state_menus_ui menus;
};

TEST_F(services_ui_test, the_sleep_menu_sends_sleep_then_wake)
{
    mm_ui_element* made = hud.make_sleep_menu(ui.ctx, *screen, 0.0f, 0.05f, 1.7f, 0.16f, 7);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent, screen);
    auto& menu = *static_cast<c_ui_element_sleep_menu*>(made);
    EXPECT_EQ(menu.anchor, 7u);
    EXPECT_FLOAT_EQ(menu.width, 1.7f);
    step();

    EXPECT_EQ(click(*menu.wake_button).size(), 0u) << "Wake starts disabled";
    mm_queue<uint32_t> codes = click(*menu.sleep_button);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes.get(0), 2u);
    // What the state does with code 2.
    hud.set_sleep_menu_panels(ui.ctx, menu, true, false);
    step();
    // The roles are now swapped: Wake sends 1, and a press on Sleep queues nothing.
    codes = click(*menu.wake_button);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes.get(0), 1u);
    EXPECT_EQ(click(*menu.sleep_button).size(), 0u);

    hud.set_sleep_menu_multiplayer_text(ui.ctx, menu, false);
    EXPECT_FALSE(menu.multiplayer_note->visible);
    // Day and month count from zero, so the 2 and the 0 show as 03 and 01, while the year shows as
    // given.
    hud.set_sleep_menu_time(ui.ctx, menu, std::numbers::pi_v<float>, world_date_time{0, 12, 2, 0, 2033});
    EXPECT_STREQ(menu.clock_panel->calendar->text.c_str(), "03/01/2033");
}

TEST_F(services_ui_test, the_incapacitated_menu_counts_down_in_red_when_urgent)
{
    // These settings are shared and not part of the fixture, so the test sets respawning itself
    // instead of relying on its current value.
    game_settings_get_game_mode_settings().respawning = true;
    auto& menu = *static_cast<c_ui_element_incapacitated_menu*>(
        hud.make_incapacitated_menu(ui.ctx, *screen, 0.0f, 0.05f, 0.84f, 0.28f, 4));
    EXPECT_EQ(menu.respawn_command, 3);
    // A new menu starts at 60 seconds. Below a minute the minutes are left out, as "9s" shows
    // further down.
    EXPECT_STREQ(menu.status_text->text.c_str(), "Incapacitated: 1m 0s");
    // The button sends the respawn code, and nothing while respawning is off.
    step();
    mm_queue<uint32_t> codes = click(*menu.respawn_button);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes.get(0), 3u);
    game_settings_get_game_mode_settings().respawning = false;
    // The step lets the menu take up the changed setting before the press.
    step();
    EXPECT_EQ(click(*menu.respawn_button).size(), 0u);
    game_settings_get_game_mode_settings().respawning = true;
    step();

    hud.set_incapacitated_menu(ui.ctx, menu, true, 60);
    EXPECT_TRUE(hud.is_incapacitated_menu_shown(menu));
    hud.set_incapacitated_timer(ui.ctx, menu, true, 9);
    EXPECT_STREQ(menu.status_text->text.c_str(), "Incapacitated: 9s");
    // Colours are packed with alpha in the top byte and red in the lowest, so 0xff0000dc is opaque
    // with red 220.
    EXPECT_EQ(math_color8_to_u32(menu.status_text->color), 0xff0000dcu);
    // With the flag off the text is "Deceased" in light grey, and the negative time does not
    // appear in it.
    hud.set_incapacitated_timer(ui.ctx, menu, false, -4);
    EXPECT_STREQ(menu.status_text->text.c_str(), "Deceased");
    EXPECT_EQ(math_color8_to_u32(menu.status_text->color), 0xffe6e6e6u);
    hud.set_incapacitated_menu(ui.ctx, menu, false, 0);
    EXPECT_FALSE(hud.is_incapacitated_menu_shown(menu));
}

TEST_F(services_ui_test, the_hud_makes_the_saving_icon_and_tooltip_bars)
{
    mm_ui_element* icon = hud.make_saving_icon(ui.ctx, *screen);
    ASSERT_NE(icon, nullptr);
    EXPECT_STREQ(static_cast<c_ui_element_text_loading_icon*>(icon)->text->text.c_str(), "LOADING");

    auto* list = screen->add_child(ui.ctx, new c_ui_element_list_container(0.0f, 0.0f, 0.49f, 0, 0.0f));
    c_ui_element_composite_ext* made = hud.make_tooltip_stat_bar(ui.ctx, *list, mm_string("cold"), 0.0375f, 1,
                                                                  mm_color8{60, 244, 244, 255},
                                                                  mm_color8{42, 41, 39, 255}, mm_color8{0, 0, 0, 64});
    auto& bar = *static_cast<c_ui_element_hud_stats::stat_bar*>(made);
    // The bar is 0.1 narrower than the list's 0.49.
    EXPECT_NEAR(bar.width, 0.39f, 1e-6f);
    // Of the three colours passed in, the last is the one for the background capsule.
    EXPECT_EQ(math_color8_to_u32(bar.background_capsule->color), math_color8_to_u32(mm_color8{0, 0, 0, 64}));
    EXPECT_NE(bar.icon, nullptr) << "the label names the sprite";
    hud.set_tooltip_bar_fill(ui.ctx, bar, 0.25f);
    EXPECT_FLOAT_EQ(bar.value, 0.25f);
    hud.set_tooltip_bar_color(ui.ctx, bar, 0xff0000dcu);
    EXPECT_EQ(math_color8_to_u32(bar.color), 0xff0000dcu);
}

TEST_F(services_ui_test, the_menus_make_and_drive_the_seat_panels_and_photo_mode)
{
    auto& controls = *static_cast<c_ui_driving_controls*>(menus.make_driving_controls(ui.ctx, *screen, 0.05f, 0.15f, 6));
    EXPECT_FLOAT_EQ(controls.x, 0.05f);
    EXPECT_FLOAT_EQ(controls.y, 0.15f);
    menus.set_driving_control_labels(ui.ctx, controls, mm_string("Cockpit"), mm_string("[w]/[s] throttle"));
    EXPECT_STREQ(controls.title->text.c_str(), "COCKPIT");
    menus.toggle_driving_controls_collapsed(ui.ctx, controls);
    EXPECT_TRUE(controls.collapsed);
    // No step runs between the two toggles, so the second arrives while the panel is still moving
    // and is ignored: collapsed stays true instead of flipping back.
    menus.toggle_driving_controls_collapsed(ui.ctx, controls);
    EXPECT_TRUE(controls.collapsed) << "still moving";

    auto& trim = *static_cast<c_ui_trim*>(menus.make_trim(ui.ctx, *screen, 0.0f, -0.75f, 4));
    // The 0.5 is the y1 value and gives highlight 10; the zero for x1 gives highlight 0.
    menus.set_trim_values(ui.ctx, trim, {0.0f, 0.5f, 0.0f, 0.0f});
    EXPECT_EQ(trim.highlight[c_ui_trim::value_y1], 10u);
    EXPECT_EQ(trim.highlight[c_ui_trim::value_x1], 0u);

    const int32_t codes[10] = {85, 86, 87, 88, 89, 90, 91, 92, 93, 94};
    auto& photo = *static_cast<c_ui_photo_mode*>(menus.make_photo_mode(ui.ctx, *screen, codes));
    // Checking the last of the ten codes shows that the array was taken to its end.
    EXPECT_EQ(photo.command_codes[9], 94);
    menus.reset_photo_mode(ui.ctx, photo, 1.22f, 0.5f);
    menus.show_photo_mode_page(ui.ctx, photo, 3);
    EXPECT_TRUE(photo.tab_pages[3]->visible);
    EXPECT_FALSE(photo.tab_pages[0]->visible);
    menus.set_photo_mode_logo(ui.ctx, photo, true, 8, -0.05f, 0.05f);
    menus.set_photo_mode_logo_color(ui.ctx, photo, 0xff5678c0u);
    EXPECT_EQ(photo.logo_image->anchor, 8u);
    EXPECT_EQ(math_color8_to_u32(photo.logo_image->color), 0xff5678c0u);
    // Rows are addressed by their text here and in get_photo_mode_value() below, so the string has
    // to match the name of the row.
    menus.set_photo_mode_row_visible(ui.ctx, photo, mm_string("Film Grain Strength"), true);
    EXPECT_TRUE(photo.film_grain_strength->visible);
    photo.border->picker->set_value(c_ui_photo_mode::border_letter_boxed, true);
    EXPECT_EQ(menus.get_photo_mode_value(photo, mm_string("Border")), 1);
    // The frame size is passed in: at 3.0 by 2.0, letter boxing makes the top bar 0.3 high.
    menus.apply_photo_mode_border(ui.ctx, photo, 3.0f, 2.0f);
    EXPECT_TRUE(photo.frame_container->visible);
    EXPECT_FLOAT_EQ(photo.black_bars[c_ui_photo_mode::side_top]->height, 0.3f);
}

// The render pass's two photo-mode calls: the grading while on, then the visibilities and
// the frame after a resize of the window.
TEST_F(services_ui_test, photo_mode_grades_the_frame_and_follows_the_mode)
{
    const int32_t codes[10] = {85, 86, 87, 88, 89, 90, 91, 92, 93, 94};
    auto& photo = *static_cast<c_ui_photo_mode*>(menus.make_photo_mode(ui.ctx, *screen, codes));
    menus.reset_photo_mode(ui.ctx, photo, 1.22f, 0.5f);
    photo.color_mode->picker->set_value(3, true);
    photo.border->picker->set_value(c_ui_photo_mode::border_letter_boxed, true);
    photo.logo->picker->set_value(1, true);

    render_colour_grading grading;
    // A marker value: update_photo_mode() writes the panel's settings into a grading that also
    // holds other fields, and those must come back unchanged.
    grading.exposure = 2.5f;
    menus.update_photo_mode(ui.ctx, photo, grading);
    EXPECT_EQ(grading.color_mode, 3);
    EXPECT_FLOAT_EQ(grading.color_mode_factor, 1.0f);
    EXPECT_FLOAT_EQ(grading.exposure, 2.5f) << "not the panel's field";

    struct row
    {
        bool on;
        bool hidden;
        bool panel;
        bool frame;
    };
    // The panel shows when the mode is on and not hidden. The frame and the logo follow the mode
    // alone, so the second row, on and hidden, loses just the panel.
    for (const row& r : {row{true, false, true, true}, row{true, true, false, true}, row{false, false, false, false}})
    {
        menus.refresh_photo_mode(ui.ctx, photo, r.on, r.hidden, false);
        EXPECT_EQ(photo.panel->visible != 0, r.panel) << r.on << r.hidden;
        EXPECT_EQ(photo.frame_container->visible != 0, r.frame) << r.on << r.hidden;
        EXPECT_EQ(photo.logo_image->visible != 0, r.on) << r.on << r.hidden;
    }

    // A resized window: the frame is laid out for the root's new size, still hidden while off.
    screen->width = 3.0f;
    screen->height = 2.0f;
    menus.refresh_photo_mode(ui.ctx, photo, false, false, true);
    EXPECT_FLOAT_EQ(photo.width, 3.0f);
    EXPECT_FALSE(photo.frame_container->visible);
    // This refresh reports no resize, so the bar width of 3.0 must come from the layout done by
    // the previous call, while the mode was off.
    menus.refresh_photo_mode(ui.ctx, photo, true, false, false);
    EXPECT_FLOAT_EQ(photo.black_bars[c_ui_photo_mode::side_top]->width, 3.0f);
}

TEST_F(services_ui_test, the_rogue_end_screen_shows_the_run_and_hides_at_once)
{
    mm_ui_element* made = hud.make_rogue_end_screen(ui.ctx, *screen, 11);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent, screen);
    auto& end = *static_cast<c_ui_element_rogue_mode_end_screen*>(made);
    EXPECT_EQ(end.quit_event_id, 11);
    c_world_clock clock;
    clock.reset(0);
    c_game_data game;
    // 3725 seconds are 3600 + 120 + 5, so the summary has to contain "1h 2m".
    game.total_playtime = 3725;
    hud.set_rogue_end_screen_shown(ui.ctx, end, game, clock, true);
    EXPECT_NE(std::string(end.summary->text.c_str()).find("1h 2m"), std::string::npos);
    // The backdrop fades in over many steps, and 180 are enough to reach full alpha. Hiding has no
    // such fade, so a single step below must bring it to 0.
    steps(180);
    EXPECT_EQ(end.backdrop->alpha, 255);
    hud.set_rogue_end_screen_shown(ui.ctx, end, game, clock, false);
    step();
    EXPECT_EQ(end.backdrop->alpha, 0) << "hidden at once";
}

} // namespace
