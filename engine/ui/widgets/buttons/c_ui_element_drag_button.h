#pragma once

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"

// The handle of the sliders: a round button that, while pressed, follows the pointer (or
// the stick) horizontally and reports every move to its handler as a wheel notification of
// 0, which a real wheel turn never carries. The handler keeps it in range.
class c_ui_element_drag_button : public c_ui_element_point_button
{
public:
    // Anchored middle-left: placed by its x from the parent's left edge, centred vertically.
    c_ui_element_drag_button(float x_offset, float y_offset, float diameter, const mm_string& sprite);

    bool is_navigation_box() override { return true; }
    bool is_navigation_target() override { return enabled && visible; }
    // While pressed and enabled: x moves by dx and the handler hears of it. Otherwise
    // nothing, a wheel over the handle included.
    void on_mouse_move(mm_ui_context& ctx, float x, float y, float dx, float dy, int32_t wheel) override;
};
