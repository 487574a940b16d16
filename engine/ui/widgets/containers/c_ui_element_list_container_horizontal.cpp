#include "engine/ui/widgets/containers/c_ui_element_list_container_horizontal.h"

#include <algorithm>

void c_ui_element_list_container_horizontal::layout(mm_ui_context&)
{
    height = 0.0f;
    float next_x = 0.0f;
    for (c_ui_element_composite_ext* item : items)
    {
        item->x = next_x;
        height = std::max(height, item->height);
        next_x += item->width + spacing;
    }
    width = std::max(0.0f, next_x - spacing);
}
