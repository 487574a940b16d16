#pragma once

#include "engine/ui/widgets/containers/c_ui_element_item_container.h"

#include <cstdint>

// Fills rows of equal cells from the top left, as many cells to a row as the width held
// when it was made, the spare width shared out as the gap between columns (also used
// between rows). A grid narrower than one cell has no columns: every item starts a row of
// its own, the first one too.
class c_ui_element_grid_container : public c_ui_element_item_container
{
public:
    float cell_width = 0.0f;
    float cell_height = 0.0f;
    float gap = 0.0f;
    uint32_t columns = 0;

    // Anchor 0, height 0; the columns and the gap come from this width only.
    c_ui_element_grid_container(float x_offset, float y_offset, float box_width, float cell_w, float cell_h);

    // Places the items cell by cell; the height covers the rows used.
    void layout(mm_ui_context& ctx) override;
};
