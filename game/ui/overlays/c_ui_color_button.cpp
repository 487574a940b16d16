/*
 * Builds a round colour button from two stacked children, a filled disc that carries the colour
 * and a clickable ring that carries the command, tooltip and selection mark. Colour, label and
 * command are read once while the children are built, and later colour changes go through
 * set_color to the disc. The ring styling is a free function because the picker's swatches use it
 * too.
 */
#include "game/ui/overlays/c_ui_color_button.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"

namespace
{

const mm_color8 clear{0, 0, 0, 0};
const mm_color8 white{255, 255, 255, 255};
const mm_color8 hover_color = math_color8_from_u32(0xffb49140);
const mm_color8 accent_color = math_color8_from_u32(0xff5678c0);

} // namespace

void c_ui_color_button::init(mm_ui_context& ctx)
{
    disc = add_child(ctx, new c_ui_element_circle(0.0f, 0.0f, 0.9f * width, 4, math_color8_from_u32(color),
                                                  c_ui_element_circle::style_disc, c_ui_element_circle::portion_whole));
    ring = add_child(ctx, new c_ui_element_point_button(0.0f, 0.0f, 0, width, command, mm_string("main_ui_circle")));
    ring->set_tooltip(ctx, ui_make_tooltip(ctx, 0, 0.07f, -0.021f, 0.42f, label));
    set_selected(ctx, false);
}

void c_ui_color_button::set_color(uint32_t colour)
{
    // Returning early is harmless before init as well, since init builds the disc from the stored
    // colour.
    if (colour == color)
        return;
    color = colour;
    if (disc != nullptr)
        disc->color = math_color8_from_u32(colour);
}

void c_ui_color_button::set_selected(mm_ui_context& ctx, bool selected)
{
    if (ring != nullptr)
        ui_color_ring_set_colors(ctx, *ring, selected ? accent_color : white);
}

void ui_color_ring_set_colors(mm_ui_context& ctx, c_ui_element_point_button& ring, mm_color8 normal_outline)
{
    // The three states are rest, hovered and pressed. Icon and background are transparent in each,
    // so the disc underneath stays visible and only the outline changes.
    for (uint32_t s = 0; s < 3; ++s)
    {
        ring.icon_colors[s] = clear;
        ring.background_colors[s] = clear;
    }
    ring.outline_colors[0] = normal_outline;
    ring.outline_colors[1] = hover_color;
    ring.outline_colors[2] = accent_color;
    // Called after the arrays are filled, so that the state colours are updated from the new
    // values.
    ring.update_state_colors(ctx);
}
