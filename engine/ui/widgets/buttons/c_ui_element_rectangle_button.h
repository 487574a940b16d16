#pragma once

#include "engine/ui/widgets/buttons/c_ui_element_button_base.h"

class c_ui_element_rectangle;
class c_ui_element_rounded_rectangle;

// A rectangular or rounded button whose background takes the state's colour; screens add
// its label or icon as children. Disabled, it is not dimmed.
class c_ui_element_rectangle_button : public c_ui_element_button_base
{
public:
    // The background in use, an owned child made by init: one of the two.
    c_ui_element_rectangle* background = nullptr;
    c_ui_element_rounded_rectangle* rounded_background = nullptr;
    // By state: normal, hovered, pressed.
    mm_color8 colors[3] = {};
    uint8_t rounded = 0;

    c_ui_element_rectangle_button(float x_offset, float y_offset, float box_width, float box_height,
                                  uint32_t anchor_kind, uint32_t release_command_code, mm_color8 normal,
                                  mm_color8 hovered, mm_color8 pressed, bool is_rounded);

    // Makes the plain or the rounded background.
    void init(mm_ui_context& ctx) override;
    // Itself strictly inside the box; the children are not asked.
    mm_ui_element* hit_test(float x, float y) override;
    bool is_navigation_box() override;
    bool is_navigation_target() override;
    // Alpha 0 only hides the button. Any other alpha shows it, goes to the tooltip and
    // fades the background's colour.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // The new size, passed to the background.
    void set_size(mm_ui_context& ctx, float new_width, float new_height) override;
    void update_state_colors(mm_ui_context& ctx) override;

protected:
    mm_vec2 highlight_arrow_point(uint32_t side) const override;
};
