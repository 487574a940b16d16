#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_text_icon;

// The world position under the map cursor, in a pill in the panel's bottom-right corner.
class c_ui_element_map_coordinates : public c_ui_element_composite_ext
{
public:
    // Owned child, made by init.
    c_ui_element_text_icon* text_icon = nullptr;

    c_ui_element_map_coordinates(float x_offset, float y_offset, float box_width, float box_height,
                                 uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;

    // Two lines, "X:" and "Y:" with the metres right-aligned in ten places; laid out again
    // only when the text changes.
    void set_position(float world_x, float world_y, mm_ui_context& ctx);
};
