#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"

#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

c_ui_element_named_slider::c_ui_element_named_slider(float x_offset, float y_offset, float box_width,
                                                     float box_height, uint32_t anchor_kind, const mm_string& caption,
                                                     float min, float max, float value_step,
                                                     const mm_string& value_format)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      label(caption), min_value(min), max_value(max), step(value_step), format(value_format)
{
}

void c_ui_element_named_slider::init(mm_ui_context& ctx)
{
    const float w = width;
    const float h = height;
    label_text = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, w, h / 2.0f, 0, label, 3,
                                                      mm_color8{230, 230, 230, 255}, 0.0005f, 0.8f, false));
    slider = add_child(ctx, new c_ui_element_slider(0.0f, -h / 2.0f, w, h / 2.0f, 0, min_value, max_value, step,
                                                    format));
}

void c_ui_element_named_slider::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (label_text != nullptr)
    {
        label_text->set_alpha(ctx, value);
        slider->set_alpha(ctx, value);
    }
    set_visible(value != 0);
}
