#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

// A flat coloured rectangle that may hold children, drawn on top of it.
class c_ui_element_rectangle : public c_ui_element_composite_ext
{
public:
    mm_color8 color{};
    uint8_t alpha = 255;

    c_ui_element_rectangle(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                           mm_color8 fill);

    // Fills the box, then draws the children.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // A new alpha; alpha 0 hides the rectangle.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Stores the size.
    void set_size(mm_ui_context& ctx, float new_width, float new_height) override;
};
