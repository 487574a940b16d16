#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"

#include "engine/foundation/text/mm_string_utf8_iterator.h"
#include "engine/platform/mm_clipboard.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/inputs/ui_expression_markup.h"

#include <algorithm>

namespace
{

// Letter keys run from key_a in alphabetical order.
constexpr uint32_t letter_key(char letter)
{
    return uint32_t(key_a) + uint32_t(letter - 'a');
}

} // namespace

c_ui_element_editbox::editbox_content::editbox_content(c_ui_element_composite_ext* frame, float box_width,
                                                       float box_height, const mm_string& text, mm_color8 background,
                                                       mm_color8 hover_background, mm_color8 caret_fill,
                                                       uint32_t submit)
    : mm_ui_element_editbox(box_width, box_height, text, background, hover_background, caret_fill, submit),
      owner(frame)
{
}

void c_ui_element_editbox::editbox_content::render(mm_platform&, mm_ui_context& ctx, mm_camera& camera, float x,
                                                   float y)
{
    draw(ctx, camera, x, y, is_hovered ? hover_color : current_color, float(alpha) / 255.0f);
}

void c_ui_element_editbox::editbox_content::on_capture_lost(mm_ui_context& ctx, mm_ui_command_queue& queue)
{
    mm_ui_element_editbox::on_capture_lost(ctx, queue);
    selection_length = 0;
}

bool c_ui_element_editbox::editbox_content::allows(uint32_t code_point) const
{
    for (mm_string_utf8_iterator it(allowed_chars); !it.at_end(); it.advance())
        if (it.get_code_point() == code_point)
            return true;
    return false;
}

bool c_ui_element_editbox::editbox_content::on_char(mm_ui_context& ctx, mm_ui_command_queue& queue,
                                                    uint32_t code_point)
{
    if (!allows(code_point))
        return false;
    return mm_ui_element_editbox::on_char(ctx, queue, code_point);
}

void c_ui_element_editbox::editbox_content::copy_selection() const
{
    const uint32_t selected = selection_in_text();
    if (selected > 0)
        clipboard_set_text(text.substr(caret, int32_t(selected)));
}

bool c_ui_element_editbox::editbox_content::paste(mm_ui_context& ctx)
{
    mm_string clipboard;
    if (!clipboard_get_text(clipboard))
        return false;
    if (!enabled)
        return true;
    // A full text takes nothing more, however long the clipboard is; the text is laid out
    // once at the end.
    for (mm_string_utf8_iterator it(clipboard); !it.at_end(); it.advance())
    {
        if (text.length >= max_length && selection_in_text() == 0)
            break;
        const uint32_t code_point = it.get_code_point();
        if (allows(code_point))
            insert_character(code_point);
    }
    rebuild_text(ctx, text);
    return true;
}

bool c_ui_element_editbox::editbox_content::on_key(mm_platform& platform, mm_ui_context& ctx,
                                                   mm_ui_command_queue& queue, e_key_code key, uint32_t action)
{
    const bool pressed = action == 1;
    const bool control =
        platform.input.is_key_held(key_left_control) || platform.input.is_key_held(key_right_control);
    if (control && pressed)
    {
        switch (uint32_t(key))
        {
        case letter_key('v'):
            if (paste(ctx))
                return true;
            break;
        case letter_key('c'):
            copy_selection();
            return true;
        case letter_key('x'):
            copy_selection();
            delete_selection();
            rebuild_text(ctx, text);
            return true;
        case letter_key('a'):
            caret = 0;
            selection_length = text.length;
            break;
        default:
            break;
        }
    }
    else if (!control && pressed && (key == key_enter || key == key_kp_enter) && submit_command == 0 &&
             allows('\n'))
    {
        mm_ui_element_editbox::on_char(ctx, queue, '\n');
    }
    return mm_ui_element_editbox::on_key(platform, ctx, queue, key, action);
}

void c_ui_element_editbox::editbox_content::on_mouse_move(mm_ui_context& ctx, float x, float y, float dx, float dy,
                                                          int32_t wheel)
{
    if (owner != nullptr && wheel != 0)
    {
        owner->on_child_scroll(ctx, owner, wheel);
        return;
    }
    mm_ui_element_editbox::on_mouse_move(ctx, x, y, dx, dy, wheel);
}

void c_ui_element_editbox::editbox_content::rebuild_text(mm_ui_context& ctx, const mm_string& shown)
{
    if (highlight_numeric)
        mm_ui_element_editbox::rebuild_text(ctx, ui_expression_markup_numeric(shown));
    else if (highlight_bool)
        mm_ui_element_editbox::rebuild_text(ctx, ui_expression_markup_bool(shown));
    else
        mm_ui_element_editbox::rebuild_text(ctx, shown);
}
