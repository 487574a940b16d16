#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"

#include "engine/ui/mm_ui_context.h"
#include "engine/ui/ui_text_layout.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"

c_ui_element_editbox::c_ui_element_editbox(float x_offset, float y_offset, float box_width, float box_height,
                                           uint32_t anchor_kind, const mm_string& text, uint32_t submit)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      initial_text(text), submit_command(submit)
{
}

void c_ui_element_editbox::init(mm_ui_context& ctx)
{
    content = new editbox_content(this, width, height, initial_text, mm_color8{82, 81, 79, 255},
                                  mm_color8{192, 120, 86, 255}, mm_color8{230, 230, 230, 255}, submit_command);
    add_leaf_child(ctx, content);
}

void c_ui_element_editbox::set_alpha(mm_ui_context&, uint8_t value)
{
    alpha = value;
    if (content != nullptr)
    {
        const float field = content->enabled ? 255.0f : 128.0f;
        content->alpha = uint8_t(uint32_t(field / 255.0f * (float(value) / 255.0f) * 255.0f));
    }
    set_visible(value != 0);
}

mm_string c_ui_element_editbox::get_text() const
{
    return content != nullptr ? content->text : mm_string();
}

void c_ui_element_editbox::set_text_color(mm_ui_context& ctx, mm_color8 color)
{
    if (content == nullptr)
        return;
    content->text_color = color;
    ui_text_paint(ctx, content->layout, content->text, color);
}

void c_ui_element_editbox::release_focus(mm_ui_context& ctx)
{
    if (content == nullptr)
        return;
    if (ctx.captured == content)
    {
        ctx.captured = nullptr;
        content->is_pressed = 0;
        // The end command goes nowhere: the screen is already dealing with the field.
        mm_ui_command_queue discarded;
        content->on_capture_lost(ctx, discarded);
    }
    if (ctx.hovered == content)
    {
        ctx.hovered = nullptr;
        content->is_hovered = 0;
    }
}
