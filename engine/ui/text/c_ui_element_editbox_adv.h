#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_editbox_adv_text;
class c_ui_element_rectangle;
class c_ui_element_rounded_rectangle;
class c_ui_element_scroll_container;

// The framed, scrolling box around one multi-line editor: the editor grows with its text,
// the box shows a fixed window onto it and keeps the caret in view while it moves. A press
// anywhere in the box but the scrollbar strip on the right reaches the editor. The box
// sets its own alpha to 255 every update step.
class c_ui_element_editbox_adv : public c_ui_element_composite_ext
{
public:
    // The editor draws at the box's alpha; when false at half of it.
    bool full_alpha = true;
    c_ui_element_scroll_container* scroll_container = nullptr;
    c_ui_element_editbox_adv_text* editor = nullptr;
    // The only scroll item; holds the editor.
    c_ui_element_composite_ext* content = nullptr;
    c_ui_element_rectangle* background = nullptr;
    c_ui_element_rounded_rectangle* outline = nullptr;
    // The editor's caret at the last update.
    uint32_t last_caret = 0;
    bool code_mode = false;
    bool read_only = false;

    c_ui_element_editbox_adv(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                             bool code, bool is_read_only);

    // Makes the background, the outline, the scroll container and the editor.
    void init(mm_ui_context& ctx) override;
    // Fits the content to the editor and scrolls the caret into view after it moved.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    mm_ui_element* hit_test(float x, float y) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};
