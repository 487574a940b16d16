#pragma once

#include "engine/templates/mm_blend_value.h"
#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_capsule;
class c_ui_element_rounded_rectangle;

// The frame that fades in around a chooser button while its entry is the one chosen for
// placement. The owner sets `shown`.
class c_ui_component_highlight : public c_ui_element_composite_ext
{
public:
    c_ui_element_rounded_rectangle* outline = nullptr;
    c_math_blend_value<float> opacity{0.0f, 10.0f, blend_mode_in_out, blend_curve_polynomial};
    uint8_t shown = 0;
    uint8_t alpha = 255;

    c_ui_component_highlight(float box_width, float box_height);

    void init(mm_ui_context& ctx) override;
    // Fades the frame towards shown or hidden.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Stored and applied at once.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

private:
    void apply(mm_ui_context& ctx);
};

// The bar under a hotbar slot that slides up into view while the slot's entry is the
// chosen one, clipped to its thin box. The owner sets `shown`.
class c_ui_component_highlight_hotbar : public c_ui_element_clip_container
{
public:
    static constexpr float bar_height = 0.01f;

    c_ui_element_capsule* bar = nullptr;
    c_math_blend_value<float> opacity{0.0f, 10.0f, blend_mode_in_out, blend_curve_polynomial};
    uint8_t shown = 0;
    uint8_t alpha = 255;

    explicit c_ui_component_highlight_hotbar(float slot_width);

    void init(mm_ui_context& ctx) override;
    // Slides and fades the bar towards shown or hidden.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Stored and applied at once.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

private:
    void apply(mm_ui_context& ctx);
};
