/*
 * Extends the same running_width that ui_row_append_element advances, so bars and items stand in
 * the order of the calls.
 */
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"

#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"

c_ui_element_tool_shelf::c_ui_element_tool_shelf(float x_offset, float y_offset, float box_height,
                                                 uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, 0.0f, box_height, anchor_kind, mm_color8{})
{
}

void c_ui_element_tool_shelf::add_separator(mm_ui_context& ctx, float gap)
{
    // Half the gap goes before the bar and half after it: from 0.42 with a gap of 0.05 the bar is
    // put at 0.445 and the row ends at 0.47.
    running_width += gap * 0.5f;
    auto* bar = add_child(ctx, new c_ui_element_rectangle(running_width, 0.0f, 0.0025f, 0.7f * height, 3,
                                                          mm_color8{42, 41, 39, 255}));
    separators.push_back(bar);
    running_width += gap * 0.5f;
    width = running_width;
}

void c_ui_element_tool_shelf::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    for (uint32_t i = 0; i < separators.size(); ++i)
        separators.get(i)->set_alpha(ctx, value);
}
