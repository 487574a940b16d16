#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_icon_rectangle;
class c_ui_element_rectangle_button;

// A square toggle: a frame with a tick that grows in when checked and shrinks away when
// not, over an invisible button whose click flips `checked`. Owners read and set `checked`;
// the checkbox pushes no command.
class c_ui_element_checkbox : public c_ui_element_composite_ext
{
public:
    // Owned children, made by init.
    c_ui_element_rectangle_button* button = nullptr;
    c_ui_element_icon_rectangle* frame = nullptr;
    c_ui_element_icon_rectangle* tick = nullptr;
    uint8_t checked = 0;

    // A square box of side `size`, top-left anchored.
    c_ui_element_checkbox(float x_offset, float y_offset, float size, uint32_t anchor_kind, bool is_checked);

    void init(mm_ui_context& ctx) override;
    // The children's update, one step of the tick's size and the frame's colour.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // A disabled box takes no click and shows a grey tick.
    void set_enabled(mm_ui_context& ctx, bool enabled);

    // The button's click: flips the checkbox given as user data.
    static void toggle(mm_ui_context& ctx, void* checkbox);
};
