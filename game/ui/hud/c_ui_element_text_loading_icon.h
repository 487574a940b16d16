#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_loading_icon;
class c_ui_element_text;

// A one-line busy indicator: a text followed by the spinning loading sprite, which stays
// 0.05 behind the text's end. The saving indicator and the spawn wait show one.
class c_ui_element_text_loading_icon : public c_ui_element_composite_ext
{
public:
    // The text's widest box before it is measured again.
    static constexpr float text_box_width = 0.8f;
    static constexpr float spinner_gap = 0.05f;

    c_ui_element_text* text = nullptr;
    c_ui_element_loading_icon* spinner = nullptr;
    uint32_t reserved = 0;

    // Top-left, 0.05 in from the corner.
    c_ui_element_text_loading_icon();

    // The text "LOADING" and the spinner behind it.
    void init(mm_ui_context& ctx) override;
    // A changed text is laid out again and the spinner follows its end; the same text
    // changes nothing.
    void set_text(mm_ui_context& ctx, const mm_string& value);
};
