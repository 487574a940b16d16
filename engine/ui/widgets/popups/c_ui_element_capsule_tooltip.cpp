/*
 * Sizes a bubble around a content widget, sets a pointer against a fixed point and animates the
 * whole along the pointing axis. Every change of content or side goes through layout, which
 * computes sizes first, then the cross-axis position, then place_on_axis and apply_alpha. Starting
 * a show or an animated hide only records start and end values and resets the counter; update does
 * the moving and fading. What is seen is the product of two alphas, the owner's and the animated
 * fade, so neither overwrites the other. Parts are created by init and get their final places from
 * the next layout.
 */
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"

#include "engine/foundation/math/mm_float_to_int.h"
#include "engine/ui/draw/ui_clip_stack.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/elements/mm_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"

#include <algorithm>

namespace
{

// The bubble never gets smaller than one rounded corner on each side.
constexpr float min_body_side = 0.085f;
// The sum of both sides, so the content has 0.01275 free on each.
constexpr float content_margin = 0.0255f;
// How far the bubble reaches over the pointer's base.
constexpr float body_overlap = 0.01275f;
// How far the bubble starts from the point when shown and ends when hidden.
constexpr float slide_distance = 0.1f;

// Pointer sprites by side: the pointer points from the bubble towards the point.
const char* pointer_sprite(uint32_t side)
{
    switch (side)
    {
    case 0:
        return "main_ui_tooltip_down";
    case 1:
        return "main_ui_tooltip_up";
    case 2:
        return "main_ui_tooltip_right";
    default:
        return "main_ui_tooltip_left";
    }
}

// The pointer sits on the bubble's edge at the tip's side.
uint32_t pointer_anchor(uint32_t side)
{
    // Sides 1 and 3 share anchor 0, because there the pointer starts at the tooltip's own top or
    // left edge.
    return side == 0 ? 6 : side == 2 ? 2 : 0;
}

uint8_t low_byte(float value)
{
    // Converting an out-of-range float straight to uint8_t is undefined, so the value passes
    // through a signed integer first. The mask then wraps instead of clamping: 256 would become 0.
    return uint8_t(math_trunc_to_s32(double(value)) & 0xff);
}

} // namespace

// The offsets are kept twice: point stays where it was given, while x and y are recomputed from it
// by layout and by each animation step. The tint's alpha is also stored on its own as the fade
// target, which a later set_color leaves alone.
c_ui_element_capsule_tooltip::c_ui_element_capsule_tooltip(float x_offset, float y_offset, float box_width,
                                                           float box_height, mm_color8 tint, uint32_t pointer_side)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, 0, mm_color8{}), color_alpha(tint.a),
      color(tint), point{x_offset, y_offset}, side(pointer_side)
{
}

float c_ui_element_capsule_tooltip::direction() const
{
    return side == 1 || side == 2 ? -1.0f : 1.0f;
}

void c_ui_element_capsule_tooltip::init(mm_ui_context& ctx)
{
    // The body doubles as the mark that init has run; a second pass would add another bubble and
    // pointer.
    if (body != nullptr)
        return;
    body = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, width, height, 0, color,
                                                             mm_string("main_ui_circle")));
    create_pointer(ctx);
}

void c_ui_element_capsule_tooltip::create_pointer(mm_ui_context& ctx)
{
    pointer = static_cast<mm_ui_element_image*>(add_leaf_child(
        ctx, new mm_ui_element_image(0.0f, 0.0f, pointer_size, pointer_anchor(side), color,
                                     mm_string(pointer_sprite(side)))));
}

void c_ui_element_capsule_tooltip::set_content(mm_ui_context& ctx, c_ui_element_composite_ext* element)
{
    // The bubble is measured from the content's width and height at this moment, so content that
    // changes size later needs another layout call.
    content = add_child(ctx, element);
    layout(ctx);
}

void c_ui_element_capsule_tooltip::set_pointer_side(mm_ui_context& ctx, uint32_t pointer_side)
{
    if (pointer_side == side)
        return;
    side = pointer_side;
    // Before init there is no pointer to replace; storing the side is enough, as init creates the
    // pointer from it.
    if (pointer == nullptr)
        return;
    // Sprite and anchor are constructor arguments, so a change of side needs a new pointer. The
    // old one must go first, since create_pointer overwrites the only member that refers to it.
    remove_child(ctx, pointer);
    create_pointer(ctx);
    layout(ctx);
}

void c_ui_element_capsule_tooltip::layout(mm_ui_context& ctx)
{
    // Without content the current width and height are kept and the bubble fills them with no
    // overlap.
    float body_width = width;
    float body_height = height;
    float pad = 0.0f;
    if (content != nullptr)
    {
        pad = body_overlap;
        // Content of 0.3 by 0.05 gives a body of 0.3255 by 0.085, the height being raised from
        // 0.0755 to the minimum. On side 0 the tooltip is then 0.125 high, pointer included.
        body_height = std::max(min_body_side, content->height + content_margin);
        body_width = std::max(min_body_side, content->width + content_margin);
        // The content's centre on the bubble's centre; the bubble is moved towards the
        // pointer by the overlap.
        if (is_vertical())
        {
            height = body_height + pointer_size;
            width = body_width;
            content->x = width * 0.5f - content->width * 0.5f;
            // The literals repeat the body's own shift below: 0.01275 is body_overlap and 0.02725
            // is pointer_size minus body_overlap. They must change together with those constants,
            // or the content leaves the bubble's centre.
            content->y = content->height * 0.5f - body_height * 0.5f - (side == 0 ? 0.01275f : 0.02725f);
        }
        else
        {
            height = body_height;
            width = body_width + pointer_size;
            content->y = content->height * 0.5f - body_height * 0.5f;
            content->x = body_width * 0.5f - content->width * 0.5f + (side == 2 ? 0.01275f : 0.02725f);
        }
    }
    if (body != nullptr)
    {
        body->set_size(ctx, body_width, body_height);
        if (is_vertical())
        {
            body->x = 0.0f;
            body->y = side == 0 ? -pad : pad - pointer_size;
        }
        else
        {
            body->x = side == 2 ? pad : pointer_size - pad;
            body->y = 0.0f;
        }
    }
    if (pointer != nullptr)
    {
        if (is_vertical())
        {
            pointer->x = width * 0.5f - pointer_size * 0.5f;
            pointer->y = 0.0f;
        }
        else
        {
            pointer->x = 0.0f;
            // With y as the top edge and lower positions negative, a height of 0.085 puts the
            // pointer's top at -0.0225 and its middle at -0.0425, halfway down.
            pointer->y = pointer_size * 0.5f - height * 0.5f;
        }
    }
    if (is_vertical())
        x = point.x - width * 0.5f;
    else
        y = point.y + height * 0.5f;
    // Must follow the sizing above, because sides 0 and 2 are placed by the new height or width.
    place_on_axis();
    apply_alpha(ctx);
}

void c_ui_element_capsule_tooltip::place_on_axis()
{
    switch (side)
    {
    case 0:
        // y is the top edge, so the height is added to bring the bottom edge to the point. Side 2
        // subtracts the width for the same reason; sides 1 and 3 already start at the edge nearest
        // the point.
        y = point.y + offset + height;
        break;
    case 1:
        y = point.y + offset;
        break;
    case 2:
        x = point.x + offset - width;
        break;
    default:
        x = point.x + offset;
        break;
    }
}

void c_ui_element_capsule_tooltip::apply_alpha(mm_ui_context& ctx)
{
    const uint8_t a = ui_alpha_multiply(fade, alpha);
    if (body != nullptr)
        body->set_alpha(ctx, a);
    if (pointer != nullptr)
    {
        // Starts again from the full colour on each call; multiplying the pointer's current alpha
        // would darken it further with every animation step.
        pointer->color = color;
        pointer->color.a = ui_alpha_multiply(color.a, a);
    }
    if (content != nullptr)
        content->set_alpha(ctx, a);
    // Visibility follows the owner's alpha alone, not the fade.
    set_visible(alpha != 0);
}

void c_ui_element_capsule_tooltip::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    alpha = value;
    if (value == 0)
    {
        // With the fade at 0 and the animation stopped, raising alpha again draws nothing until a
        // new animation lifts the fade.
        fade = 0;
        counter = steps;
        animating = 0;
    }
    apply_alpha(ctx);
}

void c_ui_element_capsule_tooltip::set_color(mm_ui_context& ctx, mm_color8 tint)
{
    color = tint;
    if (body != nullptr)
        body->set_color(ctx, tint);
    apply_alpha(ctx);
}

void c_ui_element_capsule_tooltip::show()
{
    if (shown)
        return;
    shown = 1;
    set_visible(true);
    // Starts from the current fade, so a show during a fade-out does not flash to transparent
    // first. The slide does restart from its full distance.
    fade_from = fade;
    fade_to = color_alpha;
    offset = direction() * slide_distance;
    offset_from = offset;
    offset_to = 0.0f;
    steps = animation_steps;
    counter = 0;
    animating = 1;
}

void c_ui_element_capsule_tooltip::hide(bool immediate)
{
    if (!shown)
        return;
    shown = 0;
    if (immediate)
    {
        set_visible(false);
        return;
    }
    // Stays visible: faded out, it draws fully transparent.
    fade_from = color_alpha;
    // The fade-out runs from the full target alpha, whatever fade had been reached.
    fade_to = 0;
    offset = 0.0f;
    offset_from = 0.0f;
    offset_to = direction() * slide_distance;
    steps = animation_steps;
    counter = 0;
    animating = 1;
}

void c_ui_element_capsule_tooltip::update(mm_platform& platform, mm_ui_context& ctx)
{
    if (animating)
    {
        // Quadratic ease in and out: the values reach their targets at the last step. A slow
        // frame stands for several steps.
        counter = std::min(counter + ctx.elapsed_steps(), steps);
        // t runs from 0 to 2 and the curve changes branch at 1. With 15 steps, counter 7 gives t =
        // 0.93 and counter 15 gives t = 2, s = 1, where the second branch yields exactly the
        // target. The lower limit of 1 prevents a division by zero.
        const float t = float(counter) / std::max(1.0f, float(steps) * 0.5f);
        const float s = t - 1.0f;
        // Signed, as a fade-out has a negative change, such as -255 from 255 to 0.
        const int32_t fade_change = int32_t(fade_to) - int32_t(fade_from);
        float value = 0.0f;
        if (t < 1.0f)
            value = float(fade_change / 2) * t * t + float(fade_from);
        else
            value = float(fade_from) - ((s - 2.0f) * s - 1.0f) * (float(fade_change) * 0.5f);
        fade = low_byte(value);
        apply_alpha(ctx);

        // Same curve as the fade: showing on side 0 goes from 0.1 to 0, and at counter 3 (t = 0.4)
        // the offset is 0.092.
        const float offset_change = offset_to - offset_from;
        if (t < 1.0f)
            offset = offset_change * 0.5f * t * t + offset_from;
        else
            offset = offset_from - ((s - 2.0f) * s - 1.0f) * (offset_change * 0.5f);
        // Only the pointing axis moves; the cross-axis position set by layout stays valid.
        place_on_axis();
        if (counter >= steps)
            animating = 0;
    }
    mm_ui_element_composite::update(platform, ctx);
}

void c_ui_element_capsule_tooltip::render_unclipped(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera,
                                                    float x_at, float y_at)
{
    ui_clip_set_enabled(false);
    mm_ui_element_composite::render(platform, ctx, camera, x_at, y_at);
    // Clipping ends switched on whatever its state was before the call.
    ui_clip_set_enabled(true);
}

void c_ui_element_capsule_tooltip::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x_at,
                                          float y_at)
{
    // This test and the one in render_overlay are opposites, so a tooltip draws in just one of the
    // two passes.
    if (!draw_in_overlay)
        render_unclipped(platform, ctx, camera, x_at, y_at);
}

void c_ui_element_capsule_tooltip::render_overlay(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera,
                                                  float x_at, float y_at)
{
    if (draw_in_overlay)
        render_unclipped(platform, ctx, camera, x_at, y_at);
}
