/*
 * Slides a sheet of stacked rows in and out by easing `slide_offset` towards 0 or minus the width
 * and copying it to `x`. `init` makes the scroll list that `add_row` and `clear` work on; before
 * it they do nothing.
 */
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"

#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"

namespace
{

constexpr float row_height = 0.075f;
constexpr float slide_rate = 0.2f;

} // namespace

c_ui_component_properties_drawer::c_ui_component_properties_drawer(float box_width, float box_height)
    : c_ui_element_composite_ext(0.0f, 0.0f, box_width, box_height, 3, mm_color8{})
{
}

void c_ui_component_properties_drawer::init(mm_ui_context& ctx)
{
    background = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, width + 0.14f, height, 2,
                                                           mm_color8{22, 22, 20, 235}));
    scroll_container = add_child(ctx, new c_ui_element_scroll_container(0.01f, -0.05f, width - 0.07f, height - 0.2f,
                                                                        1, 0.025f));
    shown = 0;
    slide_offset = -width;
}

void c_ui_component_properties_drawer::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    const float target = shown ? 0.0f : -width;
    // Covers a fifth of the remaining way per update, fast at first and then slower. A sheet 0.84
    // wide goes from -0.84 to -0.672, then to about -0.538.
    slide_offset += (target - slide_offset) * slide_rate;
    x = slide_offset;
    if (shown && scroll_container != nullptr)
        scroll_container->layout(ctx);
}

void c_ui_component_properties_drawer::add_row(mm_ui_context& ctx, c_ui_element_composite_ext* row)
{
    if (row == nullptr || scroll_container == nullptr)
        return;
    // The drawer sets the row's size itself, overriding what the row came with, and does so before
    // the list stacks it.
    row->height = row_height;
    row->width = scroll_container->width - 0.04f;
    scroll_container->add_item(ctx, row);
    scroll_container->layout(ctx);
}

void c_ui_component_properties_drawer::clear(mm_ui_context& ctx)
{
    if (scroll_container != nullptr)
        scroll_container->clear(ctx);
}
