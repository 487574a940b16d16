#include "engine/ui/widgets/inputs/c_ui_element_named_checkbox.h"

#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

c_ui_element_named_checkbox::c_ui_element_named_checkbox(float x_offset, float y_offset, float box_width,
                                                         float box_height, uint32_t anchor_kind,
                                                         const mm_string& caption)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}), label(caption)
{
}

void c_ui_element_named_checkbox::init(mm_ui_context& ctx)
{
    const float w = width;
    const float h = height;
    checkbox = add_child(ctx, new c_ui_element_checkbox(0.0f, 0.0f, h, 0, false));
    label_text = add_child(ctx, new c_ui_element_text(h + 0.025f, 0.0f, w - h - 0.025f, h, 0, label, 3,
                                                      mm_color8{230, 230, 230, 255}, 0.0005f, 0.8f, false));
}

void c_ui_element_named_checkbox::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (checkbox == nullptr)
        return;
    label_text->set_alpha(ctx, value);
    checkbox->set_alpha(ctx, value);
}
