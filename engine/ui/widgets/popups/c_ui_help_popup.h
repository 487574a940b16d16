#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_capsule;
class c_ui_element_clip_container;
class c_ui_element_icon;
class c_ui_element_text;
class c_ui_help_popup_container_base;

// A context hint: a dark pill with an information icon that fades in, unrolls sideways to
// show one line of text, and on closing hides the text, rolls up and fades out; each stage
// waits for the one before. Its container decides where it sits; the editor only says open
// or closed through `owner`.
class c_ui_help_popup : public c_ui_element_composite_ext
{
public:
    c_math_blend_value<float> text_fade;
    c_math_blend_value<float> fade;
    c_math_blend_value<float> width_blend;
    uint8_t open = 0;
    c_ui_element_icon* icon = nullptr;
    c_ui_element_text* text_element = nullptr;
    c_ui_element_capsule* body = nullptr;
    c_ui_element_clip_container* clip = nullptr;
    uint8_t alpha = 255;
    // The pill's height and its rolled-up width.
    float size = 0.075f;
    float margin = 0.005f;
    c_ui_help_popup_container_base* owner = nullptr;
    mm_string text;

    // A slow hint fades and unrolls over twice the steps, the unrolling with a bounce.
    // Rolled up: as wide as high.
    c_ui_help_popup(float x_offset, float y_offset, uint32_t anchor_kind, const mm_string& hint_text,
                    c_ui_help_popup_container_base* container, bool slow);

    void init(mm_ui_context& ctx) override;
    // Advances the stages of opening or closing by the steps the UI step stands for.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Lays the pill, the icon and the text's clip out for a width and height.
    void set_size(mm_ui_context& ctx, float new_width, float new_height) override;

    // A new hint text, laid out again only when it changed.
    void set_text(mm_ui_context& ctx, const mm_string& value);
    // True while any of the three stages still moves.
    bool is_animating() const;

private:
    void apply_alpha(mm_ui_context& ctx);
    // One 16 ms step of the three stages.
    void advance();
};
