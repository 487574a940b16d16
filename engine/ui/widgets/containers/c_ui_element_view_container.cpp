/*
 * Drives the fade and slide of a panel from one flag, shown. set_shown picks the goal, update
 * moves fade and offset towards it and pushes the resulting alpha to the parts, and render and
 * hit_test apply the same offset, so clicks land where things are drawn.
 */
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"

namespace
{

// The share of the remaining distance the fade and the slide cover in one step.
constexpr float approach = 0.2f;

float step_towards(float current, float target)
{
    // Counted in steps, not in time: a fade from 1 to 0 runs 0.8, 0.64, 0.512 and so on.
    return (target - current) * approach + current;
}

} // namespace

c_ui_element_view_container::c_ui_element_view_container()
    : c_ui_element_composite_ext(0.0f, 0.0f, 0.0f, 0.0f, 4, mm_color8{})
{
}

void c_ui_element_view_container::init(mm_ui_context& ctx)
{
    background_rectangle = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, background_size.x, background_size.y,
                                                                     4, mm_color8{22, 22, 20, 235}));
}

uint8_t c_ui_element_view_container::effective_alpha() const
{
    // Single precision throughout, each byte the low byte of a truncation.
    const uint8_t faded = uint8_t(uint32_t(fade * 255.0f));
    // A fade of 0.5 gives 127, and with an alpha of 128 the result is 63.7, cut to 63.
    return uint8_t(uint32_t(float(faded) / 255.0f * (float(alpha) / 255.0f) * 255.0f));
}

void c_ui_element_view_container::push_alpha(mm_ui_context& ctx)
{
    alpha_applied = true;
    const uint8_t effective = effective_alpha();
    if (background_rectangle != nullptr)
        background_rectangle->set_alpha(ctx, has_background ? effective : 0);
    apply_alpha(ctx, effective);
}

void c_ui_element_view_container::update(mm_platform& platform, mm_ui_context& ctx)
{
    mm_ui_element_composite::update(platform, ctx);
    fade = step_towards(fade, shown ? 1.0f : 0.0f);
    const mm_vec2 target = shown ? mm_vec2{} : hidden_offset;
    offset.x = step_towards(offset.x, target.x);
    offset.y = step_towards(offset.y, target.y);
    push_alpha(ctx);
}

void c_ui_element_view_container::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x,
                                         float y)
{
    // An immediate change can be drawn before the next update, and set_shown has no context to
    // push the alpha with, so it is done here.
    if (!alpha_applied)
        push_alpha(ctx);
    mm_ui_element_composite::render(platform, ctx, camera, x + offset.x, y + offset.y);
}

mm_ui_element* c_ui_element_view_container::hit_test(float x, float y)
{
    if (!shown)
        return nullptr;
    return mm_ui_element_composite::hit_test(x - offset.x, y - offset.y);
}

void c_ui_element_view_container::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    alpha = value;
    push_alpha(ctx);
}

void c_ui_element_view_container::set_shown(bool value, bool immediate)
{
    if (value != shown && immediate)
        alpha_applied = false;
    shown = value;
    // An animated hide only flips the flag: the container must stay visible for update to fade it
    // out.
    if (!value && !immediate)
        return;
    set_visible(value);
    if (!immediate)
        return;
    fade = value ? 1.0f : 0.0f;
    offset = value ? mm_vec2{} : hidden_offset;
}
