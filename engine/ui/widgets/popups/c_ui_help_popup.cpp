/*
 * Runs a hint through three chained blends: the pill's opacity, its width, then the text's
 * opacity, and the reverse order on closing. The container writes `open`; `advance` reads it and
 * starts a stage only when the one before has stopped blending. `update` runs `advance` once per
 * elapsed step, then applies the resulting width and alphas to the children a single time. `init`
 * must precede `update`, since the stages measure the text and the icon.
 */
#include "engine/ui/widgets/popups/c_ui_help_popup.h"

#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

namespace
{

c_math_blend_value<float> blend(float steps, int32_t mode, int32_t curve)
{
    return c_math_blend_value<float>(0.0f, steps, mode, curve);
}

// A fraction to a byte, truncated, as the fades combine.
float truncated_byte(float fraction)
{
    return float(math_trunc_to_s32(double(fraction * 255.0f)));
}

// Combines a fade factor with the popup's own alpha, both from 0 to 1. The factor is cut to a
// whole byte first and the product is cut again: factor 1 and own 0.5 give 127.5, so 127.
uint8_t faded(float factor, float own)
{
    return uint8_t(math_trunc_to_s32(double(truncated_byte(factor) / 255.0f * own * 255.0f)) & 0xff);
}

} // namespace

c_ui_help_popup::c_ui_help_popup(float x_offset, float y_offset, uint32_t anchor_kind, const mm_string& hint_text,
                                 c_ui_help_popup_container_base* container, bool slow)
    : c_ui_element_composite_ext(x_offset, y_offset, 0.075f, 0.075f, anchor_kind, mm_color8{}),
      text_fade(blend(10.0f, blend_mode_in_out, blend_curve_sine)),
      fade(blend(slow ? 30.0f : 15.0f, blend_mode_in_out, blend_curve_sine)),
      width_blend(blend(slow ? 30.0f : 15.0f, blend_mode_out, slow ? blend_curve_bounce : blend_curve_sine)),
      owner(container), text(hint_text)
{
}

void c_ui_help_popup::init(mm_ui_context& ctx)
{
    const mm_color8 blue{107, 203, 255, 255};
    body = add_child(ctx, new c_ui_element_capsule(0.0f, 0.0f, size, size, 0, mm_color8{22, 22, 20, 235},
                                                   mm_string("main_ui_circle")));
    icon = add_child(ctx, new c_ui_element_icon(0.0f, -margin, size - 2.0f * margin, 0, mm_string("info_icon"), blue,
                                                blue, c_ui_element_circle::style_none));
    clip = add_child(ctx, new c_ui_element_clip_container(size + 2.0f * margin, -margin, 0.8f, size - 2.0f * margin, 0,
                                                          mm_color8{}));
    text_element = clip->add_child(ctx, new c_ui_element_text(0.0f, 0.0f, clip->width, clip->height, 4, text, 4,
                                                              mm_color8{230, 230, 230, 255}, 0.00035f, 0.7f, true));
    apply_alpha(ctx);
}

void c_ui_help_popup::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    // One pass per elapsed step keeps the speed of the stages tied to time rather than to how
    // often the UI updates.
    for (uint32_t i = ctx.elapsed_steps(); i > 0; --i)
        advance();
    set_size(ctx, width_blend.get(), size);
    apply_alpha(ctx);
}

void c_ui_help_popup::advance()
{
    fade.update();
    text_fade.update();
    width_blend.update();

    if (open != 0)
    {
        fade.set_target(1.0f);
        // The width waits for the pill to be fully faded in, and below the text waits for the full
        // width.
        if (!fade.is_blending())
        {
            // The full width is the text plus what `set_size` takes off again for the clip, with
            // 0.05 to spare. For a text 0.4 wide: 0.4 + 0.065 icon + 0.015 margins + 0.05 + 0.0375
            // = 0.5675, which leaves the clip 0.45.
            float w = text_element->layout.measured_width;
            w += icon->width;
            w += 3.0f * margin;
            w += 0.05f;
            w += 0.5f * size;
            width_blend.set_target(w);
            if (!width_blend.is_blending())
                text_fade.set_target(1.0f);
        }
    }
    else
    {
        // Closing runs the chain backwards, so the text is gone before the pill narrows and the
        // pill is rolled up before it fades.
        text_fade.set_target(0.0f);
        if (!text_fade.is_blending())
        {
            width_blend.set_target(size);
            if (!width_blend.is_blending())
                fade.set_target(0.0f);
        }
    }
}

void c_ui_help_popup::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    alpha = value;
    apply_alpha(ctx);
}

void c_ui_help_popup::set_size(mm_ui_context& ctx, float new_width, float new_height)
{
    width = new_width;
    height = new_height;
    // `init` makes the body first, and its pointer stands here for all the children. Before that
    // only the size is stored.
    if (body == nullptr)
        return;
    body->set_size(ctx, new_width, new_height);
    const float inner = new_height - 2.0f * margin;
    icon->set_size(ctx, inner, inner);
    icon->x = margin;
    icon->y = -margin;
    // Must follow the icon's resizing, since the clip's width and x are worked out from the icon's
    // new width.
    clip->width = new_width - icon->width - 3.0f * margin - 0.5f * size;
    clip->height = inner;
    clip->x = 2.0f * margin + icon->width;
}

void c_ui_help_popup::set_text(mm_ui_context& ctx, const mm_string& value)
{
    text = value;
    // The text is stored even before `init`, which then builds the text element from it.
    if (text_element == nullptr || text_element->text == value)
        return;
    text_element->text = value;
    text_element->refresh_text(ctx);
}

bool c_ui_help_popup::is_animating() const
{
    return fade.is_blending() || text_fade.is_blending() || width_blend.is_blending();
}

void c_ui_help_popup::apply_alpha(mm_ui_context& ctx)
{
    if (body == nullptr)
        return;
    const float own = float(alpha) / 255.0f;
    // The text takes the product of both fades, so it also dims with the pill, while the pill and
    // the icon follow `fade` alone.
    text_element->set_alpha(ctx, faded(text_fade.get() * fade.get(), own));
    const uint8_t part = faded(fade.get(), own);
    body->set_alpha(ctx, part);
    icon->set_alpha(ctx, part);
}
