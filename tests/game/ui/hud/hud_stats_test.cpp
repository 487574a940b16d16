/*
 * Drives the health, oxygen, air and temperature bars and the row of debuff icons through
 * apply_health, then checks what shows, where and in which colour. The default arguments of report
 * describe a healthy state, so a test spells out little more than what it changes. Bars react
 * during a step, so tests step before looking at them, while the debuff row has already changed
 * when the report returns.
 */
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_percent_bar.h"
#include "game/services/game_rules/game_settings.h"
#include "game/ui/hud/c_ui_element_hud_stats.h"
#include "game/ui/hud/c_ui_element_hud_stats_debuff_icon_container.h"
#include "game/ui/hud/c_ui_element_hud_stats_stat_bar.h"

#include "tests/game/ui/hud/hud_fixture.h"

#include <gtest/gtest.h>

namespace
{

// The bit number is also the index into the row's icons: bit 0 is icons[0] and bit 10 is
// icons[10].
constexpr uint32_t debuff_fire = 1u << 0;
constexpr uint32_t debuff_radiation = 1u << 10;

class hud_stats : public test_hud_root
{
protected:
    void SetUp() override
    {
        test_hud_root::SetUp();
        saved_damage = game_settings_get_difficulty_settings().player_damage;
        // With player damage off the bars hide at once, so the rule has to be on before the first
        // step. It is global, hence the saved value.
        game_settings_get_difficulty_settings().player_damage = true;
        stats = screen->add_child(ui.ctx, new c_ui_element_hud_stats(-0.05f, 0.05f, 0.42f, 0.14f, 8));
        // Past the air bar's first change, with every value full.
        steps(61);
    }

    void TearDown() override
    {
        game_settings_get_difficulty_settings().player_damage = saved_damage;
        test_hud_root::TearDown();
    }

    // Air counts only while breathing is true; the same air value with breathing false shows no
    // bar.
    void report(float health, float oxygen, bool breathing = false, float air = 0.0f, float temperature = 1.0f,
                uint32_t debuffs = 0)
    {
        stats->apply_health(ui.ctx, debuffs, health, oxygen, breathing, air, temperature);
    }

    bool saved_damage = false;
    c_ui_element_hud_stats* stats = nullptr;
};

TEST_F(hud_stats, full_values_show_no_bar_and_the_block_shrinks_to_the_icon_row)
{
    report(1.0f, 1.0f);
    steps(3);
    for (const auto* bar : {stats->health_bar, stats->oxygen_bar, stats->air_bar, stats->temperature_bar})
    {
        EXPECT_FALSE(bar->shown);
        EXPECT_FALSE(bar->visible);
    }
    // 0.14 is the height given to the constructor, which is the icon row alone.
    EXPECT_FLOAT_EQ(stats->height, 0.14f);
}

TEST_F(hud_stats, falling_oxygen_shows_its_bar_and_health_one_step_later)
{
    report(1.0f, 0.9f);
    step();
    EXPECT_TRUE(stats->oxygen_bar->shown);
    EXPECT_FALSE(stats->health_bar->shown);
    EXPECT_FALSE(stats->temperature_bar->shown);
    EXPECT_FLOAT_EQ(stats->oxygen_bar->fill_bar->fraction, 0.9f);
    // Health follows the oxygen bar's shown state from the step before, even though health itself
    // is full.
    step();
    EXPECT_TRUE(stats->health_bar->shown);
    steps(30);
    // Health sits below oxygen, right under the icon row; the temperature bar takes no room.
    EXPECT_NEAR(stats->oxygen_bar->y, -0.14f, 1e-6f);
    // One bar row is 0.075 high: -0.14 - 0.075 = -0.215, and the block grows to 0.14 + 2 * 0.075 =
    // 0.29.
    EXPECT_NEAR(stats->health_bar->y, -0.215f, 1e-6f);
    EXPECT_NEAR(stats->height, 0.29f, 1e-6f);
    // Oxygen back to full: after the change's hold both bars leave again.
    report(1.0f, 1.0f);
    steps(61);
    EXPECT_FALSE(stats->oxygen_bar->shown);
    // Leaving keeps the order of arriving: oxygen goes first and health one step after it.
    step();
    EXPECT_FALSE(stats->health_bar->shown);
}

TEST_F(hud_stats, breathing_equipment_air_keeps_the_oxygen_row_shown)
{
    report(1.0f, 1.0f, true, 0.4f);
    // A hundred steps are more than the hold after a change, so it is the air that keeps the
    // oxygen row up, not a recent report.
    steps(100);
    EXPECT_TRUE(stats->air_bar->shown);
    EXPECT_TRUE(stats->oxygen_bar->shown) << "full oxygen, but the air lies on its row";
    EXPECT_FLOAT_EQ(stats->air_bar->y, stats->oxygen_bar->y);
    // The same air without the equipment shows nothing.
    report(1.0f, 1.0f, false, 0.4f);
    steps(2);
    EXPECT_FALSE(stats->air_bar->shown);
    EXPECT_FALSE(stats->oxygen_bar->shown);
}

TEST_F(hud_stats, freezing_turns_the_temperature_bar_and_its_sprite_red)
{
    const auto bar_colors = [&] {
        const c_ui_element_hud_stats::stat_bar& bar = *stats->temperature_bar;
        // Fill and sprite are read together, so a change that recolours just one of them fails.
        return std::pair(math_color8_to_u32(bar.fill_bar->fill->color), math_color8_to_u32(bar.icon->color));
    };
    const uint32_t red = math_color8_to_u32(mm_color8{220, 0, 0, 255});
    const uint32_t cyan = math_color8_to_u32(mm_color8{60, 244, 244, 255});
    report(1.0f, 1.0f, false, 0.0f, 0.0f);
    step();
    EXPECT_TRUE(stats->temperature_bar->shown);
    EXPECT_EQ(bar_colors(), std::pair(red, red));
    report(1.0f, 1.0f, false, 0.0f, 0.3f);
    step();
    EXPECT_EQ(bar_colors(), std::pair(cyan, cyan));
}

TEST_F(hud_stats, debuff_icons_line_up_in_showing_order_and_close_gaps)
{
    auto& row = *stats->debuff_icons;
    auto* fire = row.icons[0];
    auto* radiation = row.icons[10];
    report(1.0f, 1.0f, false, 0.0f, 1.0f, debuff_fire);
    report(1.0f, 1.0f, false, 0.0f, 1.0f, debuff_fire | debuff_radiation);
    report(1.0f, 1.0f, false, 0.0f, 1.0f, debuff_fire | debuff_radiation);
    ASSERT_EQ(row.shown_icons.size(), 2u) << "a second activation adds no entry";
    EXPECT_FLOAT_EQ(fire->x, 0.0f);
    // Entries are 0.14 apart and run to the left, so the second icon starts at -0.14.
    EXPECT_FLOAT_EQ(radiation->x, -0.14f);
    EXPECT_TRUE(radiation->shown);
    report(1.0f, 1.0f, false, 0.0f, 1.0f, debuff_radiation);
    EXPECT_FALSE(fire->shown);
    ASSERT_EQ(row.shown_icons.size(), 1u);
    step();
    // The gap closes by a fifth of the remaining distance per step: -0.14 * 0.8 = -0.112.
    EXPECT_NEAR(radiation->x, -0.112f, 1e-6f);
    steps(60);
    EXPECT_NEAR(radiation->x, 0.0f, 1e-5f);
    // Bits without an icon change nothing.
    report(1.0f, 1.0f, false, 0.0f, 1.0f, debuff_radiation | 1u << 3 | 1u << 8);
    // Radiation stays the single entry, although bits 3 and 8 are set as well.
    EXPECT_EQ(row.shown_icons.size(), 1u);
}

TEST_F(hud_stats, without_player_damage_every_bar_hides_at_once)
{
    report(0.2f, 0.3f, true, 0.5f, 0.0f);
    steps(10);
    // Guards the test itself: if the bars had never come up, the checks for hidden bars below
    // would prove nothing.
    ASSERT_TRUE(stats->health_bar->visible);
    game_settings_get_difficulty_settings().player_damage = false;
    step();
    for (const auto* bar : {stats->health_bar, stats->oxygen_bar, stats->air_bar, stats->temperature_bar})
    {
        EXPECT_FALSE(bar->shown);
        EXPECT_FALSE(bar->visible);
        // The fade is cut to zero within one step instead of running out.
        EXPECT_FLOAT_EQ(bar->fade, 0.0f);
    }
}

} // namespace
