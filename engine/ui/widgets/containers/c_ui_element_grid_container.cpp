#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"

#include <cmath>

namespace
{

// The whole cells that fit; 0 when none does or the sizes make no sense.
uint32_t whole_cells(float box_width, float cell_w)
{
    if (!(cell_w > 0.0f))
        return 0;
    const float cells = std::floor(box_width / cell_w);
    if (!(cells >= 1.0f))
        return 0;
    return cells < 4294967295.0f ? uint32_t(cells) : UINT32_MAX;
}

} // namespace

c_ui_element_grid_container::c_ui_element_grid_container(float x_offset, float y_offset, float box_width,
                                                         float cell_w, float cell_h)
    : c_ui_element_item_container(x_offset, y_offset, box_width, 0.0f, 0, mm_color8{}), cell_width(cell_w),
      cell_height(cell_h), columns(whole_cells(box_width, cell_w))
{
    gap = columns > 1 ? std::fmod(box_width, cell_width) / float(columns - 1) : 0.0f;
}

void c_ui_element_grid_container::layout(mm_ui_context&)
{
    if (items.empty())
    {
        height = 0.0f;
        return;
    }
    uint32_t column = 0;
    uint32_t rows = 1;
    float cell_x = 0.0f;
    float row_y = 0.0f;
    for (c_ui_element_composite_ext* item : items)
    {
        if (column >= columns)
        {
            column = 0;
            cell_x = 0.0f;
            row_y += cell_height + gap;
            ++rows;
        }
        item->x = cell_x;
        item->y = -row_y;
        ++column;
        cell_x += gap + cell_width;
    }
    height = float(rows) * cell_height + float(rows - 1) * gap;
}
