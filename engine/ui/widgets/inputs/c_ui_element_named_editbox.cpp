#include "engine/ui/widgets/inputs/c_ui_element_named_editbox.h"

#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

c_ui_element_named_editbox::c_ui_element_named_editbox(float x_offset, float y_offset, float box_width,
                                                       float box_height, const mm_string& caption,
                                                       const mm_string& initial_text)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, 0, mm_color8{}), label(caption),
      text(initial_text)
{
}

void c_ui_element_named_editbox::init(mm_ui_context& ctx)
{
    label_text = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, width, caption_height, 0, label, 3, caption_color,
                                                      0.0005f, 0.8f, false));
    editbox = add_child(ctx, new c_ui_element_editbox(0.0f, -caption_height, width, height - caption_height, 0, text, 0));
}

void c_ui_element_named_editbox::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    if (label_text == nullptr || editbox == nullptr)
        return;
    const mm_color8 wanted =
        editbox->enabled ? caption_color : mm_color8{caption_color.r, caption_color.g, caption_color.b, 128};
    if (label_text->color.r == wanted.r && label_text->color.g == wanted.g && label_text->color.b == wanted.b &&
        label_text->color.a == wanted.a)
        return;
    label_text->color = wanted;
    label_text->update_color(ctx);
}

void c_ui_element_named_editbox::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (label_text != nullptr)
        label_text->set_alpha(ctx, value);
    if (editbox != nullptr)
        editbox->set_alpha(ctx, value);
    visible = value != 0;
}
