/*
 * Implements the swatch boxes of the colour picker. Adding or clearing swatches ends in a layout,
 * which places them in rows, resizes the box and makes sure a box with swatches has a selection. A
 * click travels from swatch to box to the box's handler, while select_color works the other way
 * and marks the swatch that matches a colour chosen elsewhere. The box's toggle group keeps at
 * most one ring on.
 */
#include "game/ui/overlays/c_ui_color_picker.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/containers/c_ui_element_group.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "game/ui/overlays/c_ui_color_button.h"

#include <algorithm>

c_ui_color_picker::paint_button::paint_button(float x_offset, float y_offset, float size, uint32_t swatch_color,
                                              c_ui_toggle_group* group)
    : c_ui_element_composite_ext(x_offset, y_offset, size, size, 0, mm_color8{}), color(swatch_color),
      toggle_group(group)
{
}

void c_ui_color_picker::paint_button::init(mm_ui_context& ctx)
{
    disc = add_child(ctx, new c_ui_element_circle(0.0f, 0.0f, 0.9f * width, 4, math_color8_from_u32(color),
                                                  c_ui_element_circle::style_disc, c_ui_element_circle::portion_whole));
    // The selection shows as the toggle's bar along the bottom edge.
    ring = add_child(ctx, new c_ui_element_point_button_toggle(0.0f, 0.0f, 0, width, 0, mm_string("main_ui_circle"), 1,
                                                               toggle_group));
    ui_color_ring_set_colors(ctx, *ring, mm_color8{255, 255, 255, 255});
}

c_ui_color_picker::paint_box::paint_box(float x_offset, float y_offset, float box_width, float size, float spacing)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, 0.0f, 0, mm_color8{}), swatch_size(size),
      swatch_spacing(spacing)
{
    toggle_group.exclusive = 1;
}

void c_ui_color_picker::paint_box::init(mm_ui_context& ctx)
{
    swatch_group = add_child(ctx, new c_ui_element_group(0.01f, 0.0f, 0.0f, 0.0f, 3, mm_color8{}));
    layout(ctx);
}

void c_ui_color_picker::paint_box::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t)
{
    auto* swatch = dynamic_cast<paint_button*>(sender);
    if (swatch == nullptr)
        return;
    selected_color = swatch->color;
    selected_swatch = swatch;
    // The swatch is passed on as sender instead of the box, because the picker reads the colour
    // from it.
    if (handler != nullptr)
        handler->on_child_click(ctx, swatch, 1);
}

void c_ui_color_picker::paint_box::layout(mm_ui_context& ctx)
{
    const uint32_t n = swatches.size();
    // Guards the division and remainder below against a column count of 0.
    const uint32_t c = columns > 0 ? columns : 1;
    const float p = swatch_size + swatch_spacing;
    for (uint32_t i = 0; i < n; ++i)
    {
        paint_button* swatch = swatches.get(i);
        // With eight columns and a pitch of 0.075, swatch 9 lands in column 1 of row 1, at x 0.075
        // and y -0.075.
        swatch->x = float(i % c) * p;
        swatch->y = -float(i / c) * p;
    }
    // One pitch more than the swatches while a row has room (a box of three is four wide).
    const float group_width = float(std::min(n + 1, c)) * p - swatch_spacing;
    // The row count is rounded up: ten swatches in eight columns give (10 + 7) / 8 = 2 rows.
    const float group_height = float((n + c - 1) / c) * p - swatch_spacing;
    if (swatch_group != nullptr)
    {
        swatch_group->width = group_width;
        swatch_group->height = group_height;
    }
    width = group_width + 0.03f;
    height = group_height + 0.05f;
    // Happens only while nothing is selected, so adding further swatches leaves an existing
    // selection alone.
    if (selected_swatch == nullptr && n > 0)
    {
        selected_swatch = swatches.get(0);
        selected_color = selected_swatch->color;
        toggle_group.set_toggled(ctx, selected_swatch->ring, true);
    }
}

void c_ui_color_picker::paint_box::select_color(mm_ui_context& ctx, uint32_t colour)
{
    // Stops at the first match, so of two swatches with the same colour only the earlier one is
    // ever marked here.
    for (paint_button* swatch : swatches)
        if (swatch->color == colour)
        {
            toggle_group.set_toggled(ctx, swatch->ring, true);
            selected_color = colour;
            selected_swatch = swatch;
            return;
        }
    // selected_swatch is kept too, so a later layout does not jump back to the first swatch.
    toggle_group.set_toggled(ctx, nullptr, false);
}

void c_ui_color_picker::paint_box::add_palette_color(mm_ui_context& ctx, uint32_t colour)
{
    // Before init there is no group to hold swatches, so the colour is dropped; a box can be
    // filled only after it has been added.
    if (swatch_group == nullptr)
        return;
    // Added as a child before the layout, which may toggle the swatch's ring, and that ring is
    // created by the swatch's own init.
    paint_button* swatch =
        swatch_group->add_child(ctx, new paint_button(0.0f, 0.0f, swatch_size, colour, &toggle_group));
    swatches.push_back(swatch);
    layout(ctx);
}

void c_ui_color_picker::paint_box::clear(mm_ui_context& ctx)
{
    // Each ring leaves the group as it is released.
    for (paint_button* swatch : swatches)
        swatch_group->remove_child(ctx, swatch);
    swatches.clear();
    // Must be reset before the layout and before new swatches arrive, otherwise it would point at
    // a removed swatch and the first new one would not be selected.
    selected_swatch = nullptr;
    layout(ctx);
}

bool c_ui_color_picker::paint_box::has_color(uint32_t colour) const
{
    for (const paint_button* swatch : swatches)
        if (swatch->color == colour)
            return true;
    return false;
}
