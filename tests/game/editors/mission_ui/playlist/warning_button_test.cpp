/*
 * Checks the warning button's badge, whose colour pulses with time while its alpha and visibility
 * follow the button's, and that the sprites used by the cards and this button are registered. Time
 * comes from a settable clock in place of the real one, so each step shows the pulse at an exact
 * millisecond.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_warning_button.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

namespace
{

// Global because the button's clock is a plain function without arguments. `badge_alpha_at` sets
// it before each step it runs.
uint32_t g_warning_now_ms = 0;
uint32_t warning_clock()
{
    return g_warning_now_ms;
}

class warning_button : public widget_root_test
{
protected:
    c_ui_mission_editor_warning_button* make(bool active)
    {
        // The fields are filled in before the button joins the screen, so it enters the tree with
        // its command, warning state and clock in place.
        auto* button = new c_ui_mission_editor_warning_button(0.0f, 0.0f, 0.14f, 0);
        button->icon = mm_string("vehicle_control");
        button->tooltip = mm_string("Parent to Vehicle");
        button->command = 53;
        button->warning_active = active;
        button->clock_ms = warning_clock;
        return screen->add_child(ui.ctx, button);
    }

    uint8_t badge_alpha_at(c_ui_mission_editor_warning_button& button, uint32_t ms)
    {
        g_warning_now_ms = ms;
        step();
        return button.badge->color.a;
    }
};

} // namespace

TEST_F(warning_button, the_badge_pulses_while_the_warning_is_on)
{
    c_ui_mission_editor_warning_button& button = *make(true);
    EXPECT_EQ(button.button->release_command, 53u);
    EXPECT_NEAR(button.badge->width, 0.07f, 1e-6f);
    EXPECT_EQ(button.badge->color.r, 244);
    EXPECT_EQ(button.badge->color.g, 226);
    EXPECT_EQ(button.badge->color.b, 60);
    const struct
    {
        uint32_t ms;
        uint8_t alpha;
    } cases[] = {{0, 128}, {314, 1}, {942, 255}, {1257, 128}};
    for (const auto& c : cases)
        EXPECT_EQ(badge_alpha_at(button, c.ms), c.alpha) << c.ms << " ms";
    // `set_alpha` reaches the badge's own `alpha`, which is separate from the pulsing `color.a`.
    button.set_alpha(ui.ctx, 200);
    EXPECT_EQ(button.badge->alpha, 200);
    EXPECT_TRUE(button.badge->visible);
}

TEST_F(warning_button, without_the_warning_the_badge_stays_hidden_whatever_the_alpha)
{
    c_ui_mission_editor_warning_button& button = *make(false);
    for (uint8_t alpha : {uint8_t(255), uint8_t(90), uint8_t(0)})
    {
        button.set_alpha(ui.ctx, alpha);
        for (uint32_t ms : {0u, 314u, 942u})
            EXPECT_EQ(badge_alpha_at(button, ms), 0) << ms;
        // Both alphas of the badge stay at 0, while the inner button still takes the value given.
        EXPECT_EQ(button.badge->alpha, 0);
        EXPECT_FALSE(button.badge->visible);
        EXPECT_EQ(button.button->alpha, alpha);
    }
    // Switched on, the badge shows again at the next alpha change.
    button.warning_active = true;
    button.set_alpha(ui.ctx, 255);
    EXPECT_EQ(button.badge->alpha, 255);
    EXPECT_EQ(badge_alpha_at(button, 0), 128);
}

// The sprites of the overview's cards and of the warning button are among the build's.
TEST(mission_ui_sprites, the_cards_and_the_warning_button_find_their_sprites)
{
    mm_file_system files;
    mm_ui_context registry;
    build_ui_sprite_registry(files, registry);
    // EXPECT lets the loop go on, so one run names each sprite that is not found.
    for (const char* name : {"vehicle_control", "warning", "new", "trash", "action_dots", "mission", "arrow_right",
                             "arrow_left"})
        EXPECT_NE(registry.find_sprite(mm_string(name)), nullptr) << name;
}
