/*
 * Decides at each update which condition bars show and stacks the visible ones next to the debuff
 * icons. Data comes in through apply_health, which passes values to the bars and flags to the icon
 * row; update later turns those values and the bars' show timers into visibility and positions.
 * Both rely on the children that init creates.
 */
#include "game/ui/hud/c_ui_element_hud_stats.h"

#include "game/services/game_rules/game_settings.h"
#include "game/ui/hud/c_ui_element_hud_stats_debuff_icon_container.h"
#include "game/ui/hud/c_ui_element_hud_stats_stat_bar.h"

#include <cmath>

namespace
{

constexpr float bar_height = 0.075f;
constexpr mm_color8 bar_background{42, 41, 39, 255};
constexpr mm_color8 temperature_color{60, 244, 244, 255};
constexpr mm_color8 freezing_color{220, 0, 0, 255};

} // namespace

c_ui_element_hud_stats::c_ui_element_hud_stats(float x_offset, float y_offset, float box_width, float box_height,
                                               uint32_t anchor_kind)
{
    x = x_offset;
    y = y_offset;
    width = box_width;
    height = box_height;
    anchor = anchor_kind;
}

void c_ui_element_hud_stats::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    set_shown(true, true);
    hidden_offset = {0.0f, -0.14f};
    debuff_icons = add_child(ctx, new debuff_icon_container(0.0f, 0.0f, 0.14f, 0.14f, 2));
    // Rows are negative offsets that grow in size. With icons 0.14 high and bars 0.075 high,
    // temperature sits at -0.14, oxygen and air at -0.215 and health at -0.29, which makes the
    // block 0.365 high.
    float row = -debuff_icons->height;
    temperature_bar = add_child(ctx, new stat_bar(0.0f, row, width, bar_height, 0, mm_string("cold"),
                                                  temperature_color, bar_background));
    row -= temperature_bar->height;
    oxygen_bar = add_child(ctx, new stat_bar(0.0f, row, width, bar_height, 0, mm_string(),
                                             mm_color8{54, 106, 163, 255}, bar_background));
    air_bar = add_child(
        ctx, new stat_bar(0.0f, row, width, bar_height, 0, mm_string(), mm_color8{160, 210, 240, 255}, mm_color8{}));
    // A bar starts with value 1, so this counts as a change and starts its show timer. The air bar
    // still stays hidden, because breathing_equipment is 0 until a report sets it.
    air_bar->set_value(0.0f);
    row -= oxygen_bar->height;
    health_bar = add_child(ctx, new stat_bar(0.0f, row, width, bar_height, 0, mm_string(), mm_color8{220, 0, 0, 255},
                                             bar_background));
    row -= health_bar->height;
    health_bar->set_shown(false, true);
    oxygen_bar->set_shown(false, true);
    air_bar->set_shown(false, true);
    height = std::fabs(row);
}

void c_ui_element_hud_stats::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    if (!game_settings_get_difficulty_settings().player_damage)
    {
        for (stat_bar* bar : {health_bar, oxygen_bar, air_bar, temperature_bar})
            bar->set_shown(false, true);
        return;
    }
    // Each rule reads the others' last targets, so health follows them one step later.
    const auto wants = [](const stat_bar* bar) { return bar->value < 1.0f || bar->show_timer > 0; };
    health_bar->set_shown(wants(health_bar) || oxygen_bar->shown || temperature_bar->shown, false);
    // Air is decided before oxygen so that the oxygen bar under it appears in the same step. The
    // test is for above 0, not below full: a full supply stays visible, and an empty one goes when
    // its timer ends.
    air_bar->set_shown((air_bar->value > 0.0f || air_bar->show_timer > 0) && breathing_equipment != 0, false);
    oxygen_bar->set_shown(wants(oxygen_bar) || air_bar->shown, false);
    temperature_bar->set_shown(wants(temperature_bar), false);
    temperature_bar->set_color(ctx, temperature_bar->value <= 0.0f ? freezing_color : temperature_color);

    debuff_icons->y = 0.0f;
    float row = -debuff_icons->height;
    for (stat_bar* bar : {temperature_bar, oxygen_bar, health_bar})
    {
        // A bar gives up its row only when its fade has reached 0, so one that is fading out keeps
        // its place. With temperature visible and oxygen gone, health moves from -0.29 to -0.215.
        if (bar->fade == 0.0f)
            continue;
        bar->y = row;
        if (bar == oxygen_bar)
            air_bar->y = row;
        row -= bar->height;
    }
    height = std::fabs(row);
}

void c_ui_element_hud_stats::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The air bar keeps its own alpha.
    for (stat_bar* bar : {health_bar, oxygen_bar, temperature_bar})
        if (bar != nullptr)
            bar->set_alpha(ctx, value);
    if (debuff_icons != nullptr)
        debuff_icons->set_alpha(ctx, value);
}

void c_ui_element_hud_stats::apply_health(mm_ui_context&, uint32_t debuff_flags, float health, float oxygen,
                                          bool breathing, float air, float temperature)
{
    // The order matters, since icons line up in the order they are activated: if bits 0 and 1 are
    // both new, icon 1 comes before icon 0. Flags of 0x12 activate indices 1 and 4.
    for (uint32_t index : {1u, 2u, 0u, 4u, 5u, 6u, 10u})
        debuff_icons->set_debuff_active(index, (debuff_flags >> index & 1u) != 0);
    health_bar->set_value(health);
    oxygen_bar->set_value(oxygen);
    breathing_equipment = breathing ? 1 : 0;
    air_bar->set_value(air);
    temperature_bar->set_value(temperature);
}
