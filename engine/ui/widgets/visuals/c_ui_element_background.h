#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_rectangle;

// A dimming backdrop behind a panel, usually far larger than the screen: it fades in and
// out over `steps` update steps as `shown` says (screens set it directly) and, while shown,
// takes every click inside its box, so nothing behind it gets one.
class c_ui_element_background : public c_ui_element_composite_ext
{
public:
    // The fill, an owned child.
    c_ui_element_rectangle* rectangle = nullptr;
    mm_color8 color{};
    // Fade position, 0 to steps.
    uint32_t counter = 0;
    uint32_t steps = 15;
    uint8_t shown = 0;

    c_ui_element_background(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                            mm_color8 fill, bool start_shown);

    // Makes the fill and starts fully shown or fully hidden.
    void init(mm_ui_context& ctx) override;
    // One fade step; the children are not updated.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Itself for any point strictly inside its box while shown; the children are not asked.
    mm_ui_element* hit_test(float x, float y) override;
    // Fades the fill; alpha 0 hides the backdrop.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // The box and its fill.
    void set_size(mm_ui_context& ctx, float new_width, float new_height) override;
};
