/*
 * Edits a hue as a whole percentage and shows the resulting colour in a disc with a ring around
 * it. The shared build places the slider; commit then does its own rounding, stores the hue and
 * recolours the disc from it.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element_slider_hue.h"

#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"

#include <cmath>

c_ui_properties_element_slider_hue::c_ui_properties_element_slider_hue()
{
    format = mm_string("%.f%%");
    min = 0.0f;
    max = 100.0f;
    step = 1.0f;
    scale = 0.01f;
}

void c_ui_properties_element_slider_hue::init(mm_ui_context& ctx)
{
    const float h = height;
    // The slider gives up two gaps and a square of side h, which leaves room at its right for the
    // swatch.
    const float slider_width = width - label_width - 2.0f * control_gap - h;
    build(ctx, control_x(), slider_width, bound != nullptr ? *bound : 0.0f);
    const float swatch_x = control_x() + slider_width + control_gap;
    swatch = add_child(ctx, new c_ui_element_circle(swatch_x, 0.0f, h, 0, mm_color8{255, 255, 255, 255},
                                                    c_ui_element_circle::style_disc,
                                                    c_ui_element_circle::portion_whole));
    swatch_ring = add_child(ctx, new c_ui_element_circle(swatch_x, 0.0f, h, 0, mm_color8{255, 255, 255, 255},
                                                         c_ui_element_circle::style_ring,
                                                         c_ui_element_circle::portion_whole));
}

void c_ui_properties_element_slider_hue::commit_value(mm_platform&, mm_ui_context&, c_audio_manager*)
{
    if (bound == nullptr || slider == nullptr)
        return;
    // A slider at 33.4 rounds to 33 and stores 0.33. The factor is written out here, so the scale
    // used for placing the handle must stay 0.01 to match.
    const float v = std::floor(slider->get_value() + 0.5f);
    *bound = v * 0.01f;
    mm_color8 color{};
    math_color8_from_hsv(color, *bound, saturation, brightness);
    // The disc starts white and takes its first colour here; init makes it together with the
    // slider, so the slider test above covers it too.
    if (math_color8_to_u32(color) != math_color8_to_u32(swatch->color))
        swatch->color = color;
}
