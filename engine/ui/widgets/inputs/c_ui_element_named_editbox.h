#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_editbox;
class c_ui_element_text;

// A text field with a caption line above it; the caption dims while the field is disabled.
// Owners read and write the text through `editbox`.
class c_ui_element_named_editbox : public c_ui_element_composite_ext
{
public:
    static constexpr float caption_height = 0.075f;

    c_ui_element_text* label_text = nullptr;
    mm_string label;
    // The caption's colour while the field is enabled; disabled, it shows at half alpha.
    mm_color8 caption_color{230, 230, 230, 255};
    // The field's text at init.
    mm_string text;
    c_ui_element_editbox* editbox = nullptr;

    c_ui_element_named_editbox(float x_offset, float y_offset, float box_width, float box_height,
                               const mm_string& caption, const mm_string& initial_text);

    void init(mm_ui_context& ctx) override;
    // The children's update, then the caption's colour follows the field's `enabled` flag.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};
