/*
 * Shows one value as a fill and remembers for a while that it changed. set_value stores the value
 * and starts show_timer, which update counts down; the bar does not choose its own visibility
 * after init, but leaves that to the owning block, which reads both fields. init builds one of two
 * layouts, depending on whether a sprite name was given.
 */
#include "game/ui/hud/c_ui_element_hud_stats_stat_bar.h"

#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_percent_bar.h"

#include <algorithm>

c_ui_element_hud_stats::stat_bar::stat_bar(float x_offset, float y_offset, float box_width, float box_height,
                                           uint32_t anchor_kind, const mm_string& sprite, mm_color8 bar_color,
                                           mm_color8 back_color)
    : color(bar_color),
      background_color(back_color),
      sprite_name(sprite)
{
    x = x_offset;
    y = y_offset;
    width = box_width;
    height = box_height;
    anchor = anchor_kind;
}

void c_ui_element_hud_stats::stat_bar::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = {};
    const float w = width;
    const float h = height;
    background_capsule = add_child(
        ctx, new c_ui_element_capsule(0.0f, 0.0f, w, h, 0, background_color, mm_string("main_ui_circle")));
    if (!sprite_name.empty())
    {
        auto* icon_box = add_child(ctx, new c_ui_element_composite_ext(0.01f, 0.0f, h - 0.01f, h, 0, mm_color8{}));
        icon = icon_box->add_child(ctx, new c_ui_element_icon(0.0f, 0.0f, 1.5f * h, 4, sprite_name, color, color,
                                                              c_ui_element_circle::style_none));
        // The fill takes what the sprite leaves. For a bar of 0.42 by 0.075 this box starts at
        // 0.085 and is 0.325 wide, so it ends at 0.41, 0.01 short of the right edge.
        auto* bar_box =
            add_child(ctx, new c_ui_element_composite_ext(h + 0.01f, 0.0f, w - h - 0.02f, h, 0, mm_color8{}));
        fill_bar = bar_box->add_child(
            ctx, new c_ui_element_percent_bar(0.0f, 0.0f, w - h - 0.02f, h - 0.02f, 3, mm_color8{}, color));
    }
    else
    {
        fill_bar = add_child(ctx, new c_ui_element_percent_bar(0.0f, 0.0f, w - 0.02f, h - 0.02f, 4, mm_color8{}, color));
    }
    // This agrees with the initial value of 1: set_value(1.0f) returns early on a new bar, so the
    // fill has to be full already.
    fill_bar->fraction = 1.0f;
    set_shown(false, true);
}

void c_ui_element_hud_stats::stat_bar::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    // The timer is unsigned, so decrementing it at 0 would wrap round and hold the bar up.
    if (show_timer > 0)
        --show_timer;
}

void c_ui_element_hud_stats::stat_bar::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    background_capsule->set_alpha(ctx, value);
    fill_bar->set_alpha(ctx, value);
    if (icon != nullptr)
        icon->set_alpha(ctx, value);
}

void c_ui_element_hud_stats::stat_bar::set_value(float new_value)
{
    // An exact comparison means that even a tiny change restarts the timer, while repeated reports
    // of the same value let it run out.
    if (new_value == value)
        return;
    // The value is kept as given and only the fill is limited: 1.2 is stored as 1.2 but drawn as
    // 1.0.
    value = new_value;
    if (fill_bar != nullptr)
        fill_bar->fraction = std::clamp(new_value, 0.0f, 1.0f);
    show_timer = c_ui_element_hud_stats::show_steps;
}

void c_ui_element_hud_stats::stat_bar::set_color(mm_ui_context& ctx, mm_color8 bar_color)
{
    if (math_color8_to_u32(bar_color) == math_color8_to_u32(color))
        return;
    color = bar_color;
    // The percent bar keeps its colour even when it has no fill object; an existing fill needs
    // recolouring separately.
    fill_bar->fill_color = bar_color;
    if (fill_bar->fill != nullptr)
        fill_bar->fill->set_color(ctx, bar_color);
    if (icon != nullptr)
        icon->set_colors(ctx, bar_color, bar_color);
}
