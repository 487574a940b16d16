#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"

#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"

namespace
{

constexpr mm_color8 dark{42, 41, 39, 255};
constexpr mm_color8 accent{192, 120, 86, 255};
constexpr mm_color8 blue{64, 145, 180, 255};
constexpr mm_color8 grey{82, 81, 79, 255};
constexpr mm_color8 clear{0, 0, 0, 0};
// The frame and the full tick against the box's width.
constexpr float sprite_share = 1.5f;
// The share of the remaining size the tick covers per step.
constexpr float tick_rate = 0.2f;

void store_color(mm_color8& field, mm_color8 value)
{
    if (math_color8_to_u32(field) != math_color8_to_u32(value))
        field = value;
}

} // namespace

c_ui_element_checkbox::c_ui_element_checkbox(float x_offset, float y_offset, float size, uint32_t anchor_kind,
                                             bool is_checked)
    : c_ui_element_composite_ext(x_offset, y_offset, size, size, anchor_kind, mm_color8{}),
      checked(is_checked ? 1 : 0)
{
}

void c_ui_element_checkbox::init(mm_ui_context& ctx)
{
    const float w = width;
    const float h = height;
    button = add_child(ctx, new c_ui_element_rectangle_button(0.0f, 0.0f, w, h, 4, 0, clear, clear, clear, true));
    frame = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, sprite_share * w, 4,
                                                           mm_string("checkbox_empty"), dark));
    tick = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, checked ? sprite_share * w : 0.0f, 4,
                                                          mm_string("checkbox_tick"), accent));
    button->click_callback = &c_ui_element_checkbox::toggle;
    button->user_data = this;
}

void c_ui_element_checkbox::toggle(mm_ui_context&, void* checkbox)
{
    if (checkbox == nullptr)
        return;
    auto* box = static_cast<c_ui_element_checkbox*>(checkbox);
    box->checked = box->checked ? 0 : 1;
}

void c_ui_element_checkbox::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    if (tick == nullptr)
        return;
    const float target = checked ? sprite_share * width : 0.0f;
    tick->set_size(ctx, tick->width + (target - tick->width) * tick_rate,
                   tick->height + (target - tick->height) * tick_rate);
    mm_color8 color = grey;
    if (button->enabled && button->is_pressed)
        color = accent;
    else if (button->enabled && button->is_hovered)
        color = blue;
    store_color(frame->color, color);
}

void c_ui_element_checkbox::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (button == nullptr)
        return;
    button->set_alpha(ctx, value);
    frame->set_alpha(ctx, value);
    tick->set_alpha(ctx, value);
}

void c_ui_element_checkbox::set_enabled(mm_ui_context& ctx, bool enabled)
{
    if (button == nullptr)
        return;
    button->set_enabled(ctx, enabled);
    store_color(tick->color, enabled ? accent : grey);
}
