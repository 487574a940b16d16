#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_rectangle;

// A horizontal row of tool buttons that grows to the right as items are appended
// (ui_row_append_element), with thin bars between groups. Owners fade the items
// themselves; the shelf fades only its bars.
class c_ui_element_tool_shelf : public c_ui_element_composite_ext
{
public:
    // The width of the row built so far.
    float running_width = 0.0f;
    // The bars, which are children; the queue only lists them.
    mm_queue<c_ui_element_rectangle*> separators;

    c_ui_element_tool_shelf(float x_offset, float y_offset, float box_height, uint32_t anchor_kind);

    // A bar in the middle of a gap of `gap`, vertically centred, 70 % of the shelf's height.
    void add_separator(mm_ui_context& ctx, float gap);
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};

// Attaches the element as add_child does and puts it at the end of the row, `gap_before`
// after the last item and keeping `gap_after` free behind it; the shelf takes the row's
// width and the tallest item's height. The element's anchor places it vertically.
template <class W>
W* ui_row_append_element(c_ui_element_tool_shelf& shelf, float gap_before, mm_ui_context& ctx, W* element,
                         float gap_after)
{
    if (shelf.add_child(ctx, element) == nullptr)
        return nullptr;
    shelf.running_width += gap_before;
    element->x = shelf.running_width;
    element->y = 0.0f;
    shelf.running_width += element->width + gap_after;
    shelf.width = shelf.running_width;
    if (element->height > shelf.height)
        shelf.height = element->height;
    return element;
}
