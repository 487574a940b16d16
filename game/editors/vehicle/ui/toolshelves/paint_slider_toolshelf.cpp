/*
 * Runs a slide-out panel for custom colours: a heading, a grid with an add button and colour
 * swatches, and three sliders. It replaces the base class's row with its own content block, so
 * sliding, showing and fitting are overridden to include that block. A click on a swatch is copied
 * into the selected colour and slot before the handler is told. Edit mode makes the swatches flash
 * and changes the add button's icon, and it ends when the panel is hidden.
 */
#include "game/editors/vehicle/ui/toolshelves/paint_slider_toolshelf.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_button.h"

#include <cmath>

namespace
{

constexpr uint32_t use_custom_color_slot = 69;
constexpr uint32_t toggle_add_custom_color = 70;
constexpr float content_width = 0.7f;
constexpr float cell = 0.075f;
constexpr float margin = 0.05f;
constexpr mm_color8 empty_slot_color{62, 61, 59, 255};

} // namespace

paint_slider_toolshelf::paint_slider_toolshelf(float x_offset, float y_offset, float box_height,
                                               uint32_t anchor_kind, uint32_t direction)
    : c_ui_vehicle_editor_slideout_toolshelf(x_offset, y_offset, box_height, anchor_kind, direction)
{
}

void paint_slider_toolshelf::init(mm_ui_context& ctx)
{
    c_ui_vehicle_editor_slideout_toolshelf::init(ctx);
    // The base init also makes its button row, but this panel leaves that empty and puts its
    // widgets here. The block must exist before set_shown below, whose immediate move reaches
    // apply_offset and writes to it.
    content = add_child(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, 0.0f, 0.0f, 4, mm_color8{}));
    heading =
        content->add_child(ctx, new c_ui_element_heading(content_width, mm_string("Custom Colors"), 0.0005f, 0.05f));
    custom_grid = content->add_child(ctx, new c_ui_element_grid_container(0.0f, 0.0f, content_width, cell, cell));
    add_button = custom_grid->add_element(
        ctx, ui_make_icon_button_with_tooltip(ctx, 0, 0.0f, 0.0f, mm_string("new"), mm_string("Add To Custom Color"),
                                              0, toggle_add_custom_color, 0.42f, cell));
    for (uint32_t i = 0; i < custom_swatch_count; ++i)
        custom_swatches.push_back(custom_grid->add_element(
            ctx, new c_ui_vehicle_editor_paint_button(cell, empty_slot_color, use_custom_color_slot, i)));
    // One slider for each colour channel, from 0 to 255 and shown as a whole number.
    auto slider = [&]() {
        return content->add_child(
            ctx, new c_ui_element_slider(0.0f, 0.0f, content_width, cell, 0, 0.0f, 255.0f, 1.0f, mm_string("%.0f")));
    };
    red_slider = slider();
    green_slider = slider();
    blue_slider = slider();
    fit_width(ctx);
    set_shown(false, true);
}

void paint_slider_toolshelf::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_vehicle_editor_slideout_toolshelf::update(platform, ctx);
    if (!shown)
        return;
    // The icon follows edit_mode here rather than in set_edit_mode, which has no UI context to set
    // it with. Comparing the sprite names first avoids setting the same icon on every update.
    // While hidden this is skipped, and the icon catches up on the first update after showing.
    const mm_string sprite(edit_mode ? "action_cross" : "new");
    if (add_button->icon != nullptr && add_button->icon->sprite_name.not_equals(sprite))
        add_button->set_icon(ctx, sprite);
}

void paint_slider_toolshelf::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t)
{
    // The grid remembers its clicked item until the next click on one; a click elsewhere
    // (a slider) must not select that item again.
    if (sender == content && custom_grid->clicked_item != nullptr)
    {
        // The add button sits in the same grid but matches no swatch, so pressing it leaves the
        // earlier selection as it was.
        for (c_ui_vehicle_editor_paint_button* swatch : custom_swatches)
            if (swatch == custom_grid->clicked_item)
            {
                selected_color = swatch->color;
                selected_index = swatch->index;
            }
        custom_grid->clicked_item = nullptr;
    }
    // Runs for slider and add button clicks too, so a call to the handler doesn't mean that a new
    // swatch was selected.
    if (handler != nullptr)
        handler->on_child_click(ctx, this, 1);
}

void paint_slider_toolshelf::apply_offset()
{
    c_ui_vehicle_editor_slideout_toolshelf::apply_offset();
    content->x = offset_x;
    content->y = offset_y;
}

// Hiding, whether immediate or sliding, ends edit mode; showing leaves the mode as it is.
void paint_slider_toolshelf::set_shown(bool value, bool immediate)
{
    c_ui_vehicle_editor_slideout_toolshelf::set_shown(value, immediate);
    if (!value)
        set_edit_mode(false);
}

void paint_slider_toolshelf::fit_width(mm_ui_context& ctx)
{
    heading->y = 0.0f;
    float y = -heading->height;
    custom_grid->y = y;
    // The grid's width and height are read below, so it has to be laid out first.
    custom_grid->layout(ctx);
    y -= custom_grid->height + 0.025f;
    red_slider->y = y;
    y -= red_slider->height;
    green_slider->y = y;
    y -= green_slider->height;
    blue_slider->y = y;
    content->width = custom_grid->width;
    content->height = std::fabs(y - blue_slider->height);
    width = content->width + 2.0f * margin;
    height = content->height + 2.0f * margin;
    background->set_size(ctx, width, height);
}

// Only sets flags: each swatch flashes while the mode is on, and update changes the add button's
// icon.
void paint_slider_toolshelf::set_edit_mode(bool flag)
{
    edit_mode = flag;
    for (c_ui_vehicle_editor_paint_button* swatch : custom_swatches)
        swatch->flashing = flag;
}

// A slot that no swatch has changes nothing. selected_color is a copy taken at the click, so
// recolouring the selected slot doesn't alter it.
void paint_slider_toolshelf::set_swatch_color(mm_ui_context& ctx, uint32_t slot, mm_color8 color)
{
    for (c_ui_vehicle_editor_paint_button* swatch : custom_swatches)
        if (swatch->index == slot)
            swatch->set_color(ctx, color);
}
