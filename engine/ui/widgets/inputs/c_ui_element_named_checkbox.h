#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_checkbox;
class c_ui_element_text;

// A checkbox as high as the box with its caption to the right.
class c_ui_element_named_checkbox : public c_ui_element_composite_ext
{
public:
    // Owned children, made by init.
    c_ui_element_checkbox* checkbox = nullptr;
    c_ui_element_text* label_text = nullptr;
    mm_string label;

    c_ui_element_named_checkbox(float x_offset, float y_offset, float box_width, float box_height,
                                uint32_t anchor_kind, const mm_string& caption);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};
