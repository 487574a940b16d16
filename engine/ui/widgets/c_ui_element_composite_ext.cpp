#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include "engine/audio/c_audio_manager.h"
#include "engine/ui/mm_ui_context.h"

c_ui_element_composite_ext::c_ui_element_composite_ext(float x_offset, float y_offset, float box_width,
                                                       float box_height, uint32_t anchor_kind,
                                                       mm_color8 background_color)
    : mm_ui_element_composite(x_offset, y_offset, box_width, box_height, anchor_kind, background_color)
{
}

void c_ui_element_composite_ext::release(mm_ui_context& ctx)
{
    mm_ui_element_composite::release(ctx);
    ctx.forget_element(this);
}

void c_ui_element_composite_ext::on_hover_enter(mm_ui_context& ctx)
{
    if (handler != nullptr)
        handler->on_child_hover(ctx, this, this, 0);
}

void c_ui_element_composite_ext::on_release(mm_ui_context& ctx, float, float, mm_ui_command_queue&)
{
    if (handler != nullptr)
        handler->on_child_click(ctx, this, 0);
}

bool c_ui_element_composite_ext::on_char(mm_ui_context& ctx, mm_ui_command_queue& queue, uint32_t code_point)
{
    return handler != nullptr && handler->on_char(ctx, queue, code_point);
}

bool c_ui_element_composite_ext::on_key(mm_platform& platform, mm_ui_context& ctx, mm_ui_command_queue& queue,
                                        e_key_code key, uint32_t action)
{
    return handler != nullptr && handler->on_key(platform, ctx, queue, key, action);
}

bool c_ui_element_composite_ext::on_key_repeat(mm_ui_context& ctx, mm_ui_command_queue& queue, e_key_code key)
{
    return handler != nullptr && handler->on_key_repeat(ctx, queue, key);
}

void c_ui_element_composite_ext::on_mouse_move(mm_ui_context& ctx, float, float, float, float, int32_t wheel)
{
    if (wheel != 0 && handler != nullptr)
        handler->on_child_scroll(ctx, this, wheel);
}

void c_ui_element_composite_ext::on_child_scroll(mm_ui_context& ctx, c_ui_element_composite_ext*, int32_t wheel)
{
    if (handler != nullptr)
        handler->on_child_scroll(ctx, this, wheel);
}

void c_ui_element_composite_ext::on_child_hover(mm_ui_context& ctx, c_ui_element_composite_ext*,
                                                c_ui_element_composite_ext* element, uint32_t arg)
{
    if (handler != nullptr)
        handler->on_child_hover(ctx, this, element, arg);
}

void c_ui_element_composite_ext::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext*, uint32_t arg)
{
    if (handler != nullptr)
        handler->on_child_click(ctx, this, arg);
}

bool c_ui_element_composite_ext::store_alpha(uint8_t& alpha_field, uint8_t value)
{
    if (alpha_field == value)
        return false;
    alpha_field = value;
    set_visible(value != 0);
    return true;
}

void c_ui_element_composite_ext::play_sound(const c_audio_sound& sound, c_audio_manager* player) const
{
    if (sound.buffer.get() == nullptr || player == nullptr)
        return;
    // The handle goes at once: the voice plays the sound to its end on its own.
    player->play_sound_buffer(sound, opacity);
}
