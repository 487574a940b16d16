#pragma once

#include "engine/ui/widgets/properties/c_ui_properties_element.h"

class c_ui_element_slider;

// What the slider rows share: the label, a slider from `min` to `max` by `step` printing
// its value with `format`, and `scale` between the slider's value and the bound variable.
class c_ui_properties_element_slider_base : public c_ui_properties_element
{
public:
    mm_string label;
    mm_string format{"%.2f"};
    float scale = 1.0f;
    float min = 0.0f;
    float max = 1.0f;
    float step = 0.0f;
    c_ui_element_text* label_text = nullptr;
    c_ui_element_slider* slider = nullptr;

protected:
    // The label, then the slider at (slider_x, 0), `slider_width` wide, with the handle
    // placed for the bound value `bound_value` (divided by `scale`).
    void build(mm_ui_context& ctx, float slider_x, float slider_width, float bound_value);
    // The slider's value, snapped to the row's own step when that is above 0.
    float committed_value() const;
};

// Puts a slider's handle on the step nearest to the value, kept in range.
void ui_slider_place(mm_ui_context& ctx, c_ui_element_slider& slider, float value);
