#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_slider;
class c_ui_element_text;

// A caption over a slider: the caption fills the upper half of the box, the slider the
// lower half. Owners reach the value through `slider`.
class c_ui_element_named_slider : public c_ui_element_composite_ext
{
public:
    // Owned children, made by init.
    c_ui_element_text* label_text = nullptr;
    mm_string label;
    float min_value = 0.0f;
    float max_value = 1.0f;
    float step = 0.0f;
    mm_string format;
    c_ui_element_slider* slider = nullptr;

    c_ui_element_named_slider(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                              const mm_string& caption, float min, float max, float value_step,
                              const mm_string& value_format);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};
