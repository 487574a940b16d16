/*
 * Shows the time of day as a dial and the date as text beside it. init creates both children;
 * set_alpha copes without them, but set_time_and_date needs them, so init comes first.
 */
#include "game/ui/hud/c_ui_element_time_date_panel.h"

#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/ui/hud/c_ui_element_map_sun_moon.h"
#include "game/world/environment/clock/world_date_time.h"

c_ui_element_time_date_panel::c_ui_element_time_date_panel(float x_offset, float y_offset, float box_width,
                                                           float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

void c_ui_element_time_date_panel::init(mm_ui_context& ctx)
{
    // The dial is a square of the panel's height and the date gets the rest: a panel 0.5 by 0.1
    // leaves 0.4 for it.
    dial = add_child(ctx, new c_ui_element_map_sun_moon(0.0f, 0.0f, height, height));
    calendar = add_child(ctx, ui_make_text_icon(0, height, 0.0f, width - height, mm_string("calendar"),
                                                mm_string("dd/mm/yyyy"), 0));
}

void c_ui_element_time_date_panel::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (dial != nullptr)
        dial->set_alpha(ctx, value);
    if (calendar != nullptr)
        calendar->set_alpha(ctx, value);
    // Visibility follows the alpha alone, so even 1 shows a hidden panel again.
    visible = value != 0;
}

void c_ui_element_time_date_panel::set_time_and_date(mm_ui_context& ctx, const world_date_time& date,
                                                     float day_fraction)
{
    dial->set_day_fraction(day_fraction);
    calendar->set_text(ctx, world_date_time::format_date(date));
}
