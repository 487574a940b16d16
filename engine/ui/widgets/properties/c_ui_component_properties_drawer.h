#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "engine/ui/widgets/properties/c_ui_properties_container_base.h"

class c_ui_element_rectangle;
class c_ui_element_scroll_container;

// A property panel: a dark sheet at the screen's left edge holding a scroll list of rows.
// It eases in while `shown` and back out beyond the edge otherwise, and restacks its rows
// every step while shown, so rows that grew move the ones below.
class c_ui_component_properties_drawer : public c_ui_element_composite_ext, public c_ui_properties_container_base
{
public:
    // Set by the owner.
    uint8_t shown = 0;
    // Owned children, made by init.
    c_ui_element_rectangle* background = nullptr;
    c_ui_element_scroll_container* scroll_container = nullptr;
    float slide_offset = 0.0f;

    // Anchored at the parent's left edge, vertically centred.
    c_ui_component_properties_drawer(float box_width, float box_height);

    void init(mm_ui_context& ctx) override;
    // The children's update, then one step of the slide and the restacking.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void add_row(mm_ui_context& ctx, c_ui_element_composite_ext* row) override;
    void clear(mm_ui_context& ctx) override;
};
