#pragma once

#include "engine/templates/mm_blend_color8.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_background;
class c_ui_element_text;

// The radial emote menu: nine emote names on a circle over a dark backdrop, the chosen one
// highlighted. It only draws and animates; the game state that owns it opens and closes it
// and writes the selection fields from the pointer's motion.
class c_ui_emote_wheel : public c_ui_element_composite_ext
{
public:
    static constexpr uint32_t segment_count = 9;
    // The localised name of segment 0; the others follow in order.
    static constexpr uint32_t first_text_id = 1167;

    c_ui_element_text* labels[segment_count] = {};
    c_ui_element_background* backdrop = nullptr;
    blend_color8 backdrop_color{mm_color8{255, 255, 255, 255}, 20.0f};
    // The labels' alpha factor.
    c_math_blend_value<float> fade{0.0f, 20.0f, blend_mode_none, blend_curve_polynomial};
    float pointer_travel = 0.0f;
    uint8_t has_selection = 0;
    // The chosen segment, -1 for none.
    int32_t selected = 0;

    c_ui_emote_wheel();

    void init(mm_ui_context& ctx) override;
    // Fades the backdrop and labels; hides the wheel once the backdrop is transparent.
    void update(mm_platform& platform, mm_ui_context& ctx) override;

    // Opening shows the wheel and clears the selection; both fade towards the new state.
    void set_open(bool open);
    // Places the labels on the circle and colours the selected one.
    void update_highlight(mm_ui_context& ctx);
};
