/*
 * Fades a ring of nine labels and a dark backdrop in and out together. `set_open` sets the targets
 * of the two blends; each `update` then advances them, copies the blended backdrop colour to the
 * elements that draw it, hides the wheel when the closing fade has ended and finishes with
 * `update_highlight`, which colours the labels from `fade` and `selected`. `init` must have run
 * before `update`, which uses `backdrop` without a null check.
 */
#include "engine/ui/widgets/popups/c_ui_emote_wheel.h"

#include "engine/foundation/math/mm_float_to_int.h"
#include "engine/ui/mm_ui_services.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <cmath>

namespace
{

mm_color8 current_color(const blend_color8& blend)
{
    return mm_color8{uint8_t(blend.red.get()), uint8_t(blend.green.get()), uint8_t(blend.blue.get()),
                     uint8_t(blend.alpha.get())};
}

bool same_color(const mm_color8& a, const mm_color8& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

c_ui_emote_wheel::c_ui_emote_wheel() : c_ui_element_composite_ext(0.0f, 0.0f, 4.0f, 2.0f, 4, mm_color8{})
{
}

void c_ui_emote_wheel::init(mm_ui_context& ctx)
{
    // Replaces the opaque white the member starts with, so the backdrop made below begins fully
    // transparent.
    backdrop_color.init(mm_color8{0, 0, 0, 0});
    fade = c_math_blend_value<float>(0.0f, 20.0f, blend_mode_none, blend_curve_polynomial);
    backdrop = add_child(ctx, new c_ui_element_background(0.0f, 0.0f, 4.0f, 2.0f, 4, current_color(backdrop_color),
                                                          true));
    for (uint32_t i = 0; i < segment_count; ++i)
        labels[i] = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, 0.56f, 0.14f, 4,
                                                         ui_services().get_text(first_text_id + i), 4,
                                                         mm_color8{0, 0, 0, 100}, 0.0006f, 0.9f, false));
    update_highlight(ctx);
}

void c_ui_emote_wheel::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    fade.update();
    backdrop_color.red.update();
    backdrop_color.green.update();
    backdrop_color.blue.update();
    backdrop_color.alpha.update();

    const mm_color8 now = current_color(backdrop_color);
    if (!same_color(backdrop->color, now))
    {
        // The backdrop draws through its fill rectangle, which holds its own copy.
        backdrop->color = now;
        if (backdrop->rectangle != nullptr)
            backdrop->rectangle->color = now;
    }
    // A blend holds its start on its first step, so an opening wheel is still at alpha 0
    // then: only a backdrop that is meant to be transparent hides the wheel.
    if (now.a == 0 && backdrop_color.alpha.target == 0)
        visible = 0;
    update_highlight(ctx);
}

void c_ui_emote_wheel::set_open(bool open)
{
    if (open)
    {
        visible = 1;
        // Cleared on opening only: after a choice the chosen label stays highlighted while the
        // wheel fades out.
        selected = -1;
        has_selection = 0;
        pointer_travel = 0.0f;
    }
    backdrop_color.set_target(mm_color8{0, 0, 0, uint8_t(open ? 100 : 0)});
    fade.set_target(open ? 1.0f : 0.0f);
}

void c_ui_emote_wheel::update_highlight(mm_ui_context& ctx)
{
    for (uint32_t i = 0; i < segment_count; ++i)
    {
        c_ui_element_text* label = labels[i];
        if (label == nullptr)
            continue;
        // Brightness and alpha share this base. Halfway through the fade an unselected label gets
        // alpha 200 * 0.5 = 100, the selected one 255 * 0.5 = 127.5, truncated to 127.
        const uint8_t base = int32_t(i) == selected ? 255 : 200;
        const mm_color8 wanted{base, base, base,
                               uint8_t(math_trunc_to_s32(double(float(base) * fade.get())) & 0xff)};
        // The text is recoloured only on a change, so an open wheel at rest with a steady
        // selection does no colour updates.
        if (!same_color(label->color, wanted))
        {
            label->color = wanted;
            label->update_color(ctx);
        }
        // A ninth of a turn per segment, each label in the middle of its segment,
        // clockwise from straight up.
        const float angle = (float(i) + 0.5f) * 0.69813174f;
        // Sine gives x and cosine y because the angle is measured from straight up. Segment 0 has
        // angle 0.349, which puts its label at about (0.21, 0.56).
        label->x = 0.6f * std::sin(angle);
        label->y = 0.6f * std::cos(angle);
    }
}
