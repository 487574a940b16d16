/*
 * Builds the label and slider for the slider rows and reads the slider back in steps. Placing
 * divides by the scale, which must not be 0; the derived rows multiply by it again when they
 * commit.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element_slider_base.h"

#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <cmath>

void ui_slider_place(mm_ui_context& ctx, c_ui_element_slider& slider, float value)
{
    slider.set_value(ctx, slider.snap_to_step(value));
}

void c_ui_properties_element_slider_base::build(mm_ui_context& ctx, float slider_x, float slider_width,
                                                float bound_value)
{
    label_text = add_label(ctx, label);
    slider = add_child(ctx, new c_ui_element_slider(slider_x, 0.0f, slider_width, height, 3, min, max, step, format));
    ui_slider_place(ctx, *slider, bound_value / scale);
    grow_to(label_text->height);
}

float c_ui_properties_element_slider_base::committed_value() const
{
    // Rounds to the nearest multiple of the step: with step 0.25, 0.6 gives floor(2.4 + 0.5) = 2
    // and so 0.5.
    float v = slider->get_value();
    if (step > 0.0f)
        v = std::floor(v / step + 0.5f) * step;
    return v;
}
