#include "engine/ui/widgets/containers/c_ui_element_list_container.h"

#include <algorithm>
#include <cmath>

c_ui_element_list_container::c_ui_element_list_container(float x_offset, float y_offset, float box_width,
                                                         uint32_t anchor_kind, float gap)
    : c_ui_element_item_container(x_offset, y_offset, box_width, 0.0f, anchor_kind, mm_color8{}), spacing(gap)
{
}

void c_ui_element_list_container::layout(mm_ui_context&)
{
    float next_y = 0.0f;
    for (c_ui_element_composite_ext* item : items)
    {
        if (!item->visible)
            continue;
        item->y = next_y;
        next_y -= item->height + spacing;
    }
    height = std::max(0.0f, std::fabs(next_y) - spacing);
}

c_ui_element_composite_ext* c_ui_element_list_container::add_spacer(mm_ui_context& ctx, float spacer_height)
{
    return add_element(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, 0.0f, spacer_height, 0, mm_color8{}));
}
