#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_clip_container;
class c_ui_element_rectangle;
class c_ui_element_rounded_rectangle;
class c_ui_element_text;

// The bottom-left panel listing the controls of the pilot seat the player sits in: the
// seat's name, one line per labelled input and the key that collapses or expands it. A
// collapsed panel fades out after 601 steps; new labels reset it at once.
class c_ui_driving_controls : public c_ui_element_composite_ext
{
public:
    static constexpr float panel_width = 0.5f;
    static constexpr float blend_steps = 15.0f;
    // Steps a collapsed panel stays before it fades out.
    static constexpr uint32_t collapsed_fade_steps = 601;

    c_ui_element_text* title = nullptr;
    c_ui_element_text* labels = nullptr;
    c_ui_element_text* hint = nullptr;
    c_ui_element_rectangle* divider = nullptr;
    c_ui_element_rounded_rectangle* background = nullptr;
    c_ui_element_clip_container* clip_box = nullptr;
    c_math_blend_value<float> height_blend{0.0f, blend_steps, blend_mode_out, blend_curve_polynomial};
    c_math_blend_value<float> fade{0.0f, blend_steps, blend_mode_in_out, blend_curve_polynomial};
    uint32_t collapsed_steps = 0;
    float full_height = 0.0f;
    float collapsed_height = 0.15f;
    uint8_t collapsed = 0;
    uint8_t alpha = 255;

    c_ui_driving_controls(float x_offset, float y_offset, uint32_t anchor_kind);

    // The parts, with the hint to hide the controls.
    void init(mm_ui_context& ctx) override;
    // The children's step, one step of both blends, the collapsed count and the fade.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // To every part.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // The background at the size, the clip box inside it.
    void set_size(mm_ui_context& ctx, float new_width, float new_height) override;

    // New content from the seat: laid out, at its height and fully opaque at once.
    void set_labels(mm_ui_context& ctx, const mm_string& seat_name, const mm_string& labels_text);
    // Starts collapsing or expanding; ignored while the height still moves.
    void set_collapsed(mm_ui_context& ctx, bool value);

private:
    // The hint with the toggle's current key and the text id.
    void set_hint(mm_ui_context& ctx, uint32_t text_id);
};
