/*
 * Shows a colour as a disc beneath a see-through button and lets the disc pulse while flashing is
 * set. The pulse changes only the disc, never color, so update can return to the plain colour once
 * flashing ends. Its phase comes from the clock alone, which keeps swatches that flash together in
 * step.
 */
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_button.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "game/editors/vehicle/ui/toolbars/vehicle_editor_ui_colors.h"

#include <cmath>
#include <numbers>

namespace
{

constexpr float disc_share = 0.9f;
constexpr mm_color8 transparent{0, 0, 0, 0};

// f must lie within 0 to 1, which keeps the result between b and 255. The cast drops the fraction:
// b = 100 with f = 0.5 gives 177.5, stored as 177.
uint8_t toward_white(uint8_t b, float f)
{
    return uint8_t(float(b) + (255.0f - float(b)) * f);
}

} // namespace

mm_color8 paint_button_flash_color(mm_color8 color, uint32_t t_ms)
{
    // The clock wraps after 49 days; the pulse's phase only needs the time within a second.
    const float t = float(t_ms % 1000u);
    const float f = std::sin(t / 500.0f * std::numbers::pi_v<float>) * 0.5f + 0.5f;
    // Alpha rises as well, so a translucent colour is opaque at the peak of the pulse.
    return {toward_white(color.r, f), toward_white(color.g, f), toward_white(color.b, f), toward_white(color.a, f)};
}

c_ui_vehicle_editor_paint_button::c_ui_vehicle_editor_paint_button(float size, mm_color8 swatch_color,
                                                                   uint32_t click_command, uint32_t slot)
    : c_ui_element_composite_ext(0.0f, 0.0f, size, size, 0, mm_color8{}), color(swatch_color),
      command(click_command), index(slot)
{
}

void c_ui_vehicle_editor_paint_button::init(mm_ui_context& ctx)
{
    swatch_circle = add_child(ctx, new c_ui_element_circle(0.0f, 0.0f, disc_share * width, 4, color,
                                                           c_ui_element_circle::style_disc,
                                                           c_ui_element_circle::portion_whole));
    swatch_button = add_child(
        ctx, new c_ui_element_point_button(0.0f, 0.0f, 4, width, command, mm_string("main_ui_circle")));
    // With icon and background clear in the three states, the disc shows through and only the
    // outline marks a state.
    for (uint32_t s = 0; s < 3; ++s)
    {
        swatch_button->icon_colors[s] = transparent;
        swatch_button->background_colors[s] = transparent;
    }
    swatch_button->outline_colors[0] = mm_color8{255, 255, 255, 255};
    swatch_button->outline_colors[1] = mm_color8{64, 145, 180, 255};
    swatch_button->outline_colors[2] = vehicle_editor_ui_colors::accent;
    swatch_button->update_state_colors(ctx);
}

void c_ui_vehicle_editor_paint_button::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    const mm_color8 shown = flashing ? paint_button_flash_color(color, get_time_ms()) : color;
    // Comparing the packed bytes avoids rewriting an unchanged colour, and the first update after
    // flashing ends restores the plain one.
    if (math_color8_to_u32(swatch_circle->color) != math_color8_to_u32(shown))
        swatch_circle->color = shown;
}

void c_ui_vehicle_editor_paint_button::set_color(mm_ui_context&, mm_color8 value)
{
    color = value;
    // Before init there is no disc yet; init builds it from color, so an early value is not lost.
    if (swatch_circle != nullptr)
        swatch_circle->color = value;
}
