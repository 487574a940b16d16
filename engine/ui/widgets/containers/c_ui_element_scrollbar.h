#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_capsule_vertical;

// The draggable handle of a scroll container: a vertical capsule that changes colour while
// hovered and pressed. Dragging moves it by the pointer's motion and tells the handler (its
// container) with a wheel of 0; a wheel turn over it goes to the handler as usual.
class c_ui_element_scrollbar : public c_ui_element_composite_ext
{
public:
    // The drawn handle, an owned child.
    c_ui_element_capsule_vertical* capsule = nullptr;
    mm_color8 normal_color{64, 145, 180, 255};
    mm_color8 hover_color{64, 145, 180, 255};
    mm_color8 pressed_color{192, 120, 86, 255};
    // The colour last given to the capsule.
    mm_color8 current_color{};
    // The height of the track the handle runs in.
    float track_length = 0.0f;

    c_ui_element_scrollbar(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                           float track);

    // Makes the capsule over the whole box.
    void init(mm_ui_context& ctx) override;
    // Itself strictly inside its box.
    mm_ui_element* hit_test(float x, float y) override;
    void on_hover_enter(mm_ui_context& ctx) override;
    void on_hover_leave(mm_ui_context& ctx) override;
    void on_press(mm_ui_context& ctx, float x, float y, mm_ui_command_queue& queue) override;
    void on_release(mm_ui_context& ctx, float x, float y, mm_ui_command_queue& queue) override;
    void on_mouse_move(mm_ui_context& ctx, float x, float y, float dx, float dy, int32_t wheel) override;
    // The capsule's alpha; alpha 0 hides the handle.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

private:
    void paint(mm_ui_context& ctx, mm_color8 color);
};
