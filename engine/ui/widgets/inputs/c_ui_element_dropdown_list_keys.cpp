#include "engine/platform/mm_clipboard.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/mm_ui_services.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/inputs/c_ui_element_dropdown_list_base.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"

#include <algorithm>
#include <cstring>

// The keyboard, type-ahead and gamepad side of the dropdown, the same for every value type.

namespace
{

bool control_held(const mm_platform& platform)
{
    return platform.input.is_key_held(key_left_control) || platform.input.is_key_held(key_right_control);
}

} // namespace

bool c_ui_element_dropdown_list_base::on_key(mm_platform& platform, mm_ui_context& ctx, mm_ui_command_queue& events,
                                             e_key_code key, uint32_t action)
{
    if (!is_open())
        return false;
    if (action != 1)
        return true;
    if (!control_held(platform))
    {
        if (key == key_down)
            select_next(ctx, events);
        else if (key == key_up)
            select_previous(ctx, events);
        else if (key == key_enter || key == key_kp_enter)
            close_list(ctx);
        return true;
    }
    if (key == e_key_code(key_a + ('v' - 'a')))
    {
        mm_string pasted;
        if (clipboard_get_text(pasted) && !pasted.empty())
            type_ahead(ctx, pasted, events);
    }
    else if (key == e_key_code(key_a + ('c' - 'a')) && selected_index < option_count())
    {
        clipboard_set_text(labels.get(selected_index));
    }
    return true;
}

bool c_ui_element_dropdown_list_base::on_key_repeat(mm_ui_context& ctx, mm_ui_command_queue& events, e_key_code key)
{
    if (!is_open())
        return false;
    if (key == key_down)
        select_next(ctx, events);
    else if (key == key_up)
        select_previous(ctx, events);
    else
        return false;
    return true;
}

bool c_ui_element_dropdown_list_base::on_char(mm_ui_context& ctx, mm_ui_command_queue& events, uint32_t code_point)
{
    if (!is_open())
        return false;
    // The character's UTF-8 bytes, so that typed text stays whole characters; code points
    // that have no encoding are ignored.
    const bool encodable = code_point != 0 && code_point <= 0x10ffff && (code_point < 0xd800 || code_point > 0xdfff);
    if (encodable)
    {
        mm_string typed;
        typed.append_code_point(code_point);
        type_ahead(ctx, typed, events);
    }
    return true;
}

bool c_ui_element_dropdown_list_base::on_gamepad_button(mm_ui_context& ctx, mm_ui_command_queue&, uint32_t pad,
                                                        uint32_t pad_button, uint32_t action)
{
    if (!is_open() || ctx.modal != this || action != 1)
        return false;
    if (!ui_services().is_action_pad_button(mm_string("action_ui_back"), int32_t(pad), pad_button))
        return false;
    close_list(ctx);
    return true;
}

void c_ui_element_dropdown_list_base::select_next(mm_ui_context& ctx, mm_ui_command_queue& events)
{
    const uint32_t n = option_count();
    if (n == 0)
        return;
    select_and_notify(ctx, (selected_index + 1) % n, events);
}

void c_ui_element_dropdown_list_base::select_previous(mm_ui_context& ctx, mm_ui_command_queue& events)
{
    const uint32_t n = option_count();
    if (n == 0)
        return;
    select_and_notify(ctx, (selected_index + n - 1) % n, events);
}

void c_ui_element_dropdown_list_base::type_ahead(mm_ui_context& ctx, const mm_string& text,
                                                 mm_ui_command_queue& events)
{
    typed_text.append(text);
    typed_text = typed_text.to_lower();
    if (!typed_text.empty())
    {
        for (uint32_t i = 0; i < option_count(); ++i)
        {
            const mm_string& candidate = labels.get(i);
            if (candidate.length < typed_text.length)
                continue;
            const mm_string lowered = candidate.to_lower();
            if (std::memcmp(lowered.c_str(), typed_text.c_str(), typed_text.length) == 0)
            {
                select_and_notify(ctx, i, events);
                return;
            }
        }
    }
    forget_typing();
    clear_highlights();
    typing_idle_steps = 0;
}

void c_ui_element_dropdown_list_base::select_and_notify(mm_ui_context& ctx, uint32_t index,
                                                        mm_ui_command_queue& events)
{
    if (index < option_count())
        select_index(ctx, index);
    scroll_to_selected();
    typing_idle_steps = 0;
    set_highlight(selected_index);
    if (change_callback != nullptr)
        change_callback(ctx, user_data);
    if (event_id != 0)
        events.push_back(event_id);
}

void c_ui_element_dropdown_list_base::scroll_to_selected()
{
    if (list_box_element == nullptr)
        return;
    c_ui_element_scroll_container* rows = list_box_element->scroll_container;
    if (selected_index >= rows->items.size())
        return;
    const c_ui_element_composite_ext* row = rows->items.get(selected_index);
    const float centred = row->height * 0.5f - (rows->height * 0.5f + row->y);
    rows->target_scroll = std::min(std::max(centred, 0.0f), std::max(rows->content_height - rows->height, 0.0f));
}

void c_ui_element_dropdown_list_base::set_highlight(uint32_t index)
{
    if (list_box_element == nullptr)
        return;
    const mm_queue<c_ui_element_composite_ext*>& rows = list_box_element->scroll_container->items;
    for (uint32_t i = 0; i < rows.size(); ++i)
        static_cast<list_item*>(rows.get(i))->highlighted = i == index;
}

void c_ui_element_dropdown_list_base::clear_highlights()
{
    set_highlight(UINT32_MAX);
}

void c_ui_element_dropdown_list_base::forget_typing()
{
    // A fresh string: the text's block goes back to its smallest size.
    typed_text = mm_string();
}
