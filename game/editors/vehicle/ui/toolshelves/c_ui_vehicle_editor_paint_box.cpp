/*
 * Builds the paint column, places its parts and slides it in and out. init creates the children
 * and ends with layout, which stacks them downward from the top, where y is 0 and falls below
 * zero, and takes the box's size from theirs. update sets the x positions on each call, while
 * layout sets the y positions. The inner grid arranges its own swatches and turns a swatch's click
 * into picked_color and a message to its handler. Adding a swatch resizes the grid alone, so the
 * box's layout has to follow.
 */
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_box.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/containers/c_ui_element_group.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_basic_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/ui_vehicle_editor_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/vehicle_editor_ui_colors.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_button.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_slideout_toolshelf.h"
#include "game/editors/vehicle/ui/toolshelves/paint_slider_toolshelf.h"
#include "game/editors/vehicle/ui/toolshelves/paint_toolshelf.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr uint32_t toggle_paint_toolshelf = 49;
constexpr uint32_t toggle_paint_slider_toolshelf = 50;
// The grid's swatches share this command, so the colour that was clicked is found in picked_color
// and not in the command.
constexpr uint32_t set_paint_color = 68;
// The box's own width, also how far the background reaches past the left edge.
constexpr float box_width = 0.14f;
constexpr float top_margin = 0.025f;
// The share of the remaining way covered by one update, not by a unit of time: after ten updates
// about 0.8^10, or 11 percent, of the distance is left.
constexpr float slide_rate = 0.2f;
constexpr mm_color8 first_paint_color{255, 0, 0, 255};

} // namespace

c_ui_vehicle_editor_paint_box::c_ui_vehicle_editor_paint_box(float x_offset, float y_offset, uint32_t anchor_kind,
                                                             uint32_t grid_columns)
    : c_ui_element_clip_container(x_offset, y_offset, box_width, 0.0f, anchor_kind, mm_color8{}),
      columns(grid_columns)
{
}

void c_ui_vehicle_editor_paint_box::init(mm_ui_context& ctx)
{
    background = add_child(ctx, new c_ui_element_rounded_rectangle(-box_width, 0.0f, 2.0f * width, height, 0,
                                                                   vehicle_editor_ui_colors::panel, mm_string("main_ui_circle")));
    paint_toolshelf = add_child(ctx, new ::paint_toolshelf(0.0f, -0.15666667f, 0.16f, 0,
                                                           c_ui_vehicle_editor_slideout_toolshelf::slide_left));
    custom_colors_toolshelf = add_child(
        ctx, new paint_slider_toolshelf(0.0f, 0.0f, 0.0f, 6, c_ui_vehicle_editor_slideout_toolshelf::slide_left));
    paint_tool_button = add_child(
        ctx, ui_make_icon_toggle_button(0, 0.0f, -0.05f, mm_string("paint_mode"), toggle_paint_toolshelf, 2, nullptr));
    // Pointing left at the button from the right, where the paint tools slide out.
    ui_vehicle_editor_set_tool_tooltip(ctx, *paint_tool_button, tool_tooltip_left_edge_x, tool_tooltip_y, 3,
                                       new c_ui_vehicle_editor_basic_tool_tooltip(
                                           mm_string("PAINT MODE"), mm_string("Change paint mode settings."),
                                           tool_tooltip_width));
    // The grid has no height until its first add_swatch, so the layout at the end of init stacks
    // the current colour directly under the tool button.
    swatch_grid = add_child(ctx, new paint_box(0.0f, -0.05f, width, 0, columns));
    current_color_button = add_child(
        ctx, new c_ui_vehicle_editor_paint_button(ui_icon_button_diameter, first_paint_color, 0, 0));
    current_color_button->y = -0.05f;
    current_color_button->command = toggle_paint_slider_toolshelf;
    // The button's init has already run inside add_child and handed the old command, 0, to the
    // inner button, so the new command must be written in both places.
    current_color_button->swatch_button->release_command = toggle_paint_slider_toolshelf;
    layout(ctx);
}

void c_ui_vehicle_editor_paint_box::layout(mm_ui_context& ctx)
{
    paint_tool_button->y = -top_margin;
    paint_toolshelf->y = -top_margin;
    float y = -top_margin - paint_tool_button->height;
    swatch_grid->y = y;
    y -= swatch_grid->height;
    current_color_button->y = y;
    // y is negative here, and fabs turns the bottom edge into a height. With buttons 0.12 high and
    // a grid of 0.3, y is -0.445 and the height 0.445 + 0.12 + 0.025 = 0.59.
    height = std::fabs(y - (current_color_button->height + top_margin));
    width = std::max(custom_colors_toolshelf->width, paint_toolshelf->width) + swatch_grid->width;
    background->set_size(ctx, swatch_grid->width + box_width, height);
}

void c_ui_vehicle_editor_paint_box::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_clip_container::update(platform, ctx);
    // The background is box_width wider than the grid, so the difference is the grid's width: a
    // grid of 0.18 has the target -0.18 and reaches -0.036 after the first collapsing update.
    const float target = expanded ? 0.0f : -(background->width - box_width);
    slide_x += (target - slide_x) * slide_rate;
    swatch_grid->x = slide_x;
    background->x = slide_x - box_width;
    // Centred over the grid: a button of 0.12 on a grid of 0.18 starts 0.03 from the grid's left
    // edge.
    paint_tool_button->x = (swatch_grid->width - paint_tool_button->width) / 2.0f + slide_x;
    current_color_button->x = (swatch_grid->width - current_color_button->width) / 2.0f + swatch_grid->x;
    paint_toolshelf->x = swatch_grid->width + slide_x;
    custom_colors_toolshelf->x = swatch_grid->width + slide_x;
}

c_ui_vehicle_editor_paint_box::paint_box::paint_box(float x_offset, float y_offset, float box_width_value,
                                                    uint32_t anchor_kind, uint32_t grid_columns)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width_value, 0.0f, anchor_kind, mm_color8{}),
      columns(grid_columns)
{
}

void c_ui_vehicle_editor_paint_box::paint_box::init(mm_ui_context& ctx)
{
    swatch_group = add_child(ctx, new c_ui_element_group(0.01f, 0.0f, 0.0f, 0.0f, 3, mm_color8{}));
}

void c_ui_vehicle_editor_paint_box::paint_box::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender,
                                                              uint32_t)
{
    // A sender that is not one of the swatches leaves picked_color as it was, but the handler is
    // still called.
    for (c_ui_vehicle_editor_paint_button* swatch : swatches)
        if (swatch == sender)
            picked_color = swatch->color;
    // The handler sees the grid as the sender, not the swatch, and gets 1 in place of the swatch's
    // own argument.
    if (handler != nullptr)
        handler->on_child_click(ctx, this, 1);
}

void c_ui_vehicle_editor_paint_box::paint_box::add_swatch(mm_ui_context& ctx, mm_color8 color)
{
    swatches.push_back(
        swatch_group->add_child(ctx, new c_ui_vehicle_editor_paint_button(swatch_size, color, set_paint_color, 0)));
    layout();
}

void c_ui_vehicle_editor_paint_box::paint_box::layout()
{
    // A grid of no columns would divide by zero; it shows its swatches in one column.
    const uint32_t c = columns > 0 ? columns : 1;
    const uint32_t n = swatches.size();
    const float s = swatch_size + swatch_gap;
    for (uint32_t i = 0; i < n; ++i)
    {
        c_ui_vehicle_editor_paint_button* swatch = swatches.get(i);
        // Rows fill from the left and grow downward: with two columns and a pitch of 0.075, swatch
        // 3 lands at x = 0.075, y = -0.075.
        swatch->x = float(i % c) * s;
        swatch->y = -float(i / c) * s;
    }
    // The n + 1 keeps an empty grid one swatch wide; from c - 1 swatches on, the group has the
    // width of a full row.
    swatch_group->width = float(std::min(n + 1, c)) * s - swatch_gap;
    // The division rounds up to whole rows: 5 swatches in two columns give (5 + 1) / 2 = 3 rows,
    // 0.225 high without a gap.
    swatch_group->height = float((n + c - 1) / c) * s - swatch_gap;
    height = swatch_group->height;
    width = swatch_group->width + 0.03f;
}
