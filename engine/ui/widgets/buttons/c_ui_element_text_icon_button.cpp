/*
 * Stacks a text icon, an outline and a fully transparent rectangle button, and lets the last one
 * track enabled, hovered and pressed. The visible parts hold no state of their own: each update
 * first runs the children, then reads the button's flags and pushes matching colours to the pill,
 * icon, label and ring. Nothing exists before init, so the other methods test a child pointer
 * first.
 */
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"

#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"

namespace
{

constexpr mm_color8 light{230, 230, 230, 255};
constexpr mm_color8 blue{64, 145, 180, 255};
constexpr mm_color8 accent{192, 120, 86, 255};
constexpr mm_color8 clear{0, 0, 0, 0};
constexpr float icon_scale = 1.5f;

bool same_color(mm_color8 a, mm_color8 b)
{
    return math_color8_to_u32(a) == math_color8_to_u32(b);
}

} // namespace

// The label comes before the icon name here, but init hands them to the text icon in the opposite
// order. Both are strings, so the compiler will not notice a swap.
c_ui_element_text_icon_button::c_ui_element_text_icon_button(float x_offset, float y_offset, float box_width,
                                                             float box_height, uint32_t anchor_kind,
                                                             const mm_string& label, const mm_string& icon,
                                                             uint32_t release_command_code)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      release_command(release_command_code), icon_name(icon), text(label)
{
}

void c_ui_element_text_icon_button::init(mm_ui_context& ctx)
{
    const float w = width;
    const float h = height;
    text_icon = add_child(ctx, new c_ui_element_text_icon(0.0f, 0.0f, w, h, 0, icon_name, text,
                                                          c_ui_element_circle::style_none, blue, light, 0.0005f, 0.8f,
                                                          3));
    // The text icon has already built its icon child by now, so changing the factor alone would
    // not resize it. The side becomes h * 0.8 * 1.5: for a height of 0.1 that is 0.12, a little
    // taller than the box.
    if (text_icon->icon_scale != icon_scale)
    {
        text_icon->icon_scale = icon_scale;
        const float side = h * 0.8f * icon_scale;
        text_icon->icon->set_size(ctx, side, side);
    }
    outline = add_child(ctx, new c_ui_element_capsule(0.0f, 0.0f, w, h, 0, accent,
                                                      mm_string("main_ui_circle_outline")));
    button = add_child(ctx, new c_ui_element_rectangle_button(0.0f, 0.0f, w, h, 0, release_command, clear, clear,
                                                              clear, false));
}

void c_ui_element_text_icon_button::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    if (button == nullptr)
        return;
    // These are the resting colours, and each branch overrides only what differs. Disabled is
    // tested first so that a leftover pressed or hovered flag cannot light up a disabled button.
    mm_color8 pill = blue;
    mm_color8 icon = light;
    mm_color8 ring = clear;
    if (!button->enabled)
    {
        pill = mm_color8{64, 145, 180, 80};
        icon = mm_color8{230, 230, 230, 80};
    }
    else if (button->is_pressed)
    {
        pill = accent;
        icon = blue;
    }
    else if (button->is_hovered)
    {
        icon = accent;
        ring = accent;
    }
    // Each colour goes both into the text icon's own field and into the child that draws it, so
    // the two stay in step.
    text_icon->color = pill;
    text_icon->capsule->set_color(ctx, pill);
    text_icon->accent_color = icon;
    text_icon->icon->set_colors(ctx, icon, clear);
    // The label's colour is refreshed only when it really changes, not on every update.
    if (!same_color(text_icon->label->color, icon))
    {
        text_icon->label->color = icon;
        text_icon->label->update_color(ctx);
    }
    outline->set_color(ctx, ring);
}

void c_ui_element_text_icon_button::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (text_icon == nullptr)
        return;
    text_icon->set_alpha(ctx, value);
    // At alpha 0 the rectangle button hides itself, which also ends its role as a navigation
    // target.
    button->set_alpha(ctx, value);
    outline->set_alpha(ctx, value);
}

// Before init the request is dropped, not remembered. The dimmed or normal colours follow at the
// next update, which reads the button's flag.
void c_ui_element_text_icon_button::set_enabled(mm_ui_context& ctx, bool enabled)
{
    if (button != nullptr)
        button->set_enabled(ctx, enabled);
}
