#include "engine/ui/widgets/inputs/c_ui_element_named_picker_base.h"

#include "engine/ui/widgets/visuals/c_ui_element_text.h"

c_ui_element_named_picker_base::c_ui_element_named_picker_base(float x_offset, float y_offset, float box_width,
                                                               float box_height, uint32_t anchor_kind,
                                                               const mm_string& caption, uint32_t command)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      label(caption), event_id(command)
{
}

void c_ui_element_named_picker_base::init(mm_ui_context& ctx)
{
    const float half = height * 0.5f;
    label_text = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, width, half, 0, label, 3,
                                                      mm_color8{0xe6, 0xe6, 0xe6, 0xff}, 0.0005f, 0.8f, false));
    picker_element = add_child(ctx, make_picker(0.0f, -half, width, half));
}

void c_ui_element_named_picker_base::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (label_text != nullptr)
        label_text->set_alpha(ctx, value);
    if (picker_element != nullptr)
        picker_element->set_alpha(ctx, value);
    set_visible(value != 0);
}
