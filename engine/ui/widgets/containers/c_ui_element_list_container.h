#pragma once

#include "engine/ui/widgets/containers/c_ui_element_item_container.h"

// Stacks its visible items from the top down with a fixed gap and takes their height;
// hidden items keep their place and take no room.
class c_ui_element_list_container : public c_ui_element_item_container
{
public:
    // Between consecutive items.
    float spacing = 0.0f;

    // Height 0, transparent, without handler.
    c_ui_element_list_container(float x_offset, float y_offset, float box_width, uint32_t anchor_kind, float gap);

    // Each visible item below the last, y downwards from 0; the height follows.
    void layout(mm_ui_context& ctx) override;
    // Appends an empty widget of width 0 and the given height as an item.
    c_ui_element_composite_ext* add_spacer(mm_ui_context& ctx, float spacer_height);
};
