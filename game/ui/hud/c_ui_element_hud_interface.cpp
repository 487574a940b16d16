/*
 * Builds and places the HUD's widget tree in init, then runs the timed show and hide of the money
 * read-out. The amount and its visibility are handled apart: set_currency_display changes text and
 * colours, while show_currency_display raises the read-out and starts a countdown that update runs
 * down. init has to come before these methods, because they work on the currency child it creates.
 */
#include "game/ui/hud/c_ui_element_hud_interface.h"

#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/services/game_rules/game_settings.h"
#include "game/ui/hud/c_ui_element_hud_mask_image.h"
#include "game/ui/hud/c_ui_element_hud_stats.h"
#include "game/ui/hud/c_ui_element_inventory_bar.h"
#include "game/ui/hud/c_ui_element_minimap_notification_panel.h"
#include "game/ui/hud/c_ui_element_notification_system.h"
#include "game/ui/hud/c_ui_element_time_date_panel.h"

#include <algorithm>

namespace
{

constexpr float edge = 0.05f;
constexpr mm_color8 accent{192, 120, 86, 255};

c_ui_element_icon* make_status_icon(float y, const char* sprite)
{
    auto* icon =
        new c_ui_element_icon(-edge, y, 0.14f, 8, mm_string(sprite), accent, accent, c_ui_element_circle::style_none);
    return icon;
}

} // namespace

c_ui_element_hud_interface::c_ui_element_hud_interface()
    : c_ui_element_composite_ext(0.0f, 0.0f, -1.0f, -1.0f, 0, mm_color8{})
{
}

void c_ui_element_hud_interface::init(mm_ui_context& ctx)
{
    mask_image = add_child(ctx, new c_ui_element_hud_mask_image(0.0f, 0.0f, 0.0f, 0.0f, 4));
    // The constructor passes -1 as this element's height to follow the parent. If height is still
    // -1 here, the clamp hands the notification widget 0 instead of a negative size.
    notification_system =
        add_child(ctx, new c_ui_element_notification_system(-edge, 0.52f, 0.7f, std::max(height, 0.0f), 8));
    hud_stats = add_child(ctx, new c_ui_element_hud_stats(-edge, edge, 0.42f, 0.14f, 8));
    minimap_notification_panel =
        add_child(ctx, new c_ui_element_minimap_notification_panel(-edge, -0.01f, 0.06f, 0.06f, 8));
    time_date_panel = add_child(ctx, new c_ui_element_time_date_panel(-edge, -edge, 0.588f, 0.14f, 2));
    // The time and date panel must already be added, because its calendar gives the money read-out
    // its width and its height gives the vertical offset. With a panel 0.14 high the offset is
    // -0.05 - 0.14 = -0.19. Without a calendar the width passed on is 0.
    const float calendar_width = time_date_panel->calendar != nullptr ? time_date_panel->calendar->width : 0.0f;
    currency =
        add_child(ctx, new currency_display(-edge, -edge - time_date_panel->height, calendar_width, 0.14f, 2));
    controller_icon = add_child(ctx, make_status_icon(0.47f, "controller"));
    controller_icon->set_visible(false);
    speaker_icon = add_child(ctx, make_status_icon(0.365f, "speaker"));
    speaker_icon->set_visible(false);
    inventory_bar = add_child(ctx, new c_ui_element_inventory_bar(0.0f, 0.0f, 0.14f, 0.14f, 7));
}

void c_ui_element_hud_interface::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    // The timer is tested before it is decremented: started at 180, it takes 180 updates to reach
    // 0, and the next one hides the money. At 0 the hide is repeated on each step.
    if (currency_timer == 0)
        currency->set_shown(false, false);
    else
        --currency_timer;
}

void c_ui_element_hud_interface::show_currency_display()
{
    if (game_settings_get_game_mode_settings().infinite_money)
        return;
    // A repeated call restarts the countdown instead of adding to it, so with 100 steps left it
    // goes back to 180.
    currency_timer = currency_steps;
    currency->set_shown(true, false);
}

void c_ui_element_hud_interface::set_currency_display(mm_ui_context& ctx, int32_t amount)
{
    c_ui_element_text_icon& label = *currency->money_label;
    label.set_text(ctx, mm_string::construct_format_int(amount, "%d"));
    // An amount of 1 is the lowest that gets the normal colours; 0 and negative amounts turn both
    // text and coin red.
    const bool has_money = amount >= 1;
    const mm_color8 text_color = has_money ? mm_color8{230, 230, 230, 255} : mm_color8{220, 0, 0, 255};
    const mm_color8 coin_color = has_money ? mm_color8{60, 244, 130, 255} : mm_color8{220, 0, 0, 255};
    // Comparing the packed colours limits update_color to real changes, as this may be called
    // often with the same state.
    if (label.label != nullptr && math_color8_to_u32(label.label->color) != math_color8_to_u32(text_color))
    {
        label.label->color = text_color;
        label.label->update_color(ctx);
    }
    label.accent_color = coin_color;
    if (label.icon != nullptr)
        label.icon->set_colors(ctx, coin_color, mm_color8{});
}

c_ui_element_hud_interface::currency_display::currency_display(float x_offset, float y_offset, float box_width,
                                                               float box_height, uint32_t anchor_kind)
{
    // These fields belong to the base class, so they are assigned in the body and cannot stand in
    // the initialiser list.
    x = x_offset;
    y = y_offset;
    width = box_width;
    height = box_height;
    anchor = anchor_kind;
}

void c_ui_element_hud_interface::currency_display::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = {0.14f, 0.0f};
    set_shown(false, true);
    money_label = add_child(
        ctx, ui_make_text_icon(2, 0.0f, 0.0f, width, mm_string("money"), mm_string("0"), c_ui_element_circle::style_none));
    // The label's own height replaces the one given to the constructor, so it can be read only
    // after the label is added.
    height = money_label->height;
}

void c_ui_element_hud_interface::currency_display::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (money_label != nullptr)
        money_label->set_alpha(ctx, value);
}
