/*
 * Builds a pill, an icon and a label as child elements and keeps their places in proportion to the
 * pill's height. The parts exist only from init on; before that the setters store the size and
 * text, which init then reads. The proportions stand in both init and set_size, so a change to one
 * must be made in the other.
 */
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"

#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

namespace
{

// The icon holder's side against the pill's height, and the label's colour.
constexpr float holder_share = 0.8f;
constexpr mm_color8 label_color{230, 230, 230, 255};

} // namespace

c_ui_element_text_icon::c_ui_element_text_icon(float x_offset, float y_offset, float box_width, float box_height,
                                               uint32_t anchor_kind, const mm_string& sprite, const mm_string& value,
                                               uint32_t icon_style, mm_color8 pill_color, mm_color8 accent,
                                               float scale, float spacing, uint32_t text_anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      sprite_name(sprite), text(value), style(icon_style), color(pill_color), accent_color(accent),
      glyph_scale(scale), line_spacing(spacing), text_anchor(text_anchor_kind)
{
}

void c_ui_element_text_icon::init(mm_ui_context& ctx)
{
    const float w = width;
    const float h = height;
    // Only the disc style puts the sprite in the pill's own colour, since the accent colour then
    // fills the backdrop behind it.
    const mm_color8 icon_color = style == c_ui_element_circle::style_disc ? color : accent_color;
    const mm_color8 backdrop = style == c_ui_element_circle::style_none ? mm_color8{} : accent_color;
    capsule = add_child(ctx, new c_ui_element_capsule(0.0f, 0.0f, w, h, 0, color, mm_string("main_ui_circle")));
    // For a height of 40 the holder is a square of side 32 at x 4, y -4.
    icon_holder = add_child(ctx, new c_ui_element_composite_ext(0.1f * h, -0.1f * h, holder_share * h,
                                                                holder_share * h, 0, mm_color8{}));
    icon = icon_holder->add_child(
        ctx, new c_ui_element_icon(0.0f, 0.0f, holder_share * h, 4, sprite_name, icon_color, backdrop, style));
    // The label starts one height in and leaves half a height free at the right: a 200 by 40 pill
    // gives it x 40 and width 140. The width must exceed 1.5 heights for any label room to remain.
    label = add_child(ctx, new c_ui_element_text(h, 0.0f, w - 1.5f * h, h, 0, text, text_anchor, label_color,
                                                 glyph_scale, line_spacing, false));
}

void c_ui_element_text_icon::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (value == 0)
    {
        set_visible(false);
        return;
    }
    set_visible(true);
    // Init makes all the parts together, so the capsule's pointer stands for the others too.
    if (capsule != nullptr)
    {
        capsule->set_alpha(ctx, value);
        icon->set_alpha(ctx, value);
        label->set_alpha(ctx, value);
    }
}

void c_ui_element_text_icon::set_size(mm_ui_context& ctx, float new_width, float new_height)
{
    if (new_width == width && new_height == height)
        return;
    width = new_width;
    height = new_height;
    if (capsule == nullptr)
        return;
    capsule->set_size(ctx, new_width, new_height);
    icon_holder->x = 0.1f * new_height;
    icon_holder->y = -0.1f * new_height;
    icon_holder->width = holder_share * new_height;
    icon_holder->height = holder_share * new_height;
    // `icon_scale` is read only here, so a new value takes effect at the next call with a
    // different size.
    const float icon_side = icon_scale * holder_share * new_height;
    icon->set_size(ctx, icon_side, icon_side);
    label->x = new_height;
    label->y = 0.0f;
    label->set_size(ctx, new_width - 1.5f * new_height, new_height);
}

void c_ui_element_text_icon::set_text(mm_ui_context& ctx, const mm_string& value)
{
    // Stored before the label is looked at, so a text given before init is the one init hands to
    // the label.
    text = value;
    if (label == nullptr || value.equals(label->text))
        return;
    label->text = value;
    label->refresh_text(ctx);
}
