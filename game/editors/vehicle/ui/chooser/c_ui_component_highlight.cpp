/*
 * Both highlights work alike: the owner sets shown, update steps an opacity blend towards 1 or 0,
 * and apply multiplies that blend by the alpha from set_alpha and hands the result to the single
 * child. The hotbar version also takes the child's vertical offset from the same blend, so the
 * slide and the fade stay in step. apply does nothing without a child, so an alpha set before init
 * is kept and used when init calls apply.
 */
#include "game/editors/vehicle/ui/chooser/c_ui_component_highlight.h"

#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"

#include <algorithm>

namespace
{

constexpr uint32_t anchor_top_centre = 1;
constexpr uint32_t anchor_centre = 4;
constexpr uint32_t anchor_bottom_centre = 7;
constexpr uint32_t highlight_color = 0xFF5678C0u;

uint8_t faded(float opacity, uint8_t alpha)
{
    return uint8_t(std::clamp(opacity, 0.0f, 1.0f) * float(alpha));
}

// The target is set anew each step, so the owner only has to flip shown, even in the middle of a
// fade.
void advance(c_math_blend_value<float>& opacity, uint8_t shown)
{
    opacity.set_target(shown != 0 ? 1.0f : 0.0f);
    opacity.update();
}

} // namespace

c_ui_component_highlight::c_ui_component_highlight(float box_width, float box_height)
    : c_ui_element_composite_ext(0.0f, 0.0f, box_width, box_height, anchor_centre, mm_color8{})
{
}

void c_ui_component_highlight::init(mm_ui_context& ctx)
{
    outline = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, width, height, anchor_centre,
                                                                math_color8_from_u32(highlight_color),
                                                                mm_string("main_ui_rectangle_outline")));
    // The blend starts at 0, so this makes the frame clear from the start instead of showing it in
    // full colour until the first update.
    apply(ctx);
}

void c_ui_component_highlight::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    advance(opacity, shown);
    apply(ctx);
}

void c_ui_component_highlight::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Kept apart from the blend, so a fade asked for by the parent scales the highlight's own fade
    // instead of overwriting it.
    alpha = value;
    apply(ctx);
}

void c_ui_component_highlight::apply(mm_ui_context& ctx)
{
    if (outline != nullptr)
        outline->set_alpha(ctx, faded(opacity.get(), alpha));
}

c_ui_component_highlight_hotbar::c_ui_component_highlight_hotbar(float slot_width)
    : c_ui_element_clip_container(0.0f, 0.0f, slot_width, bar_height, anchor_bottom_centre, mm_color8{})
{
}

void c_ui_component_highlight_hotbar::init(mm_ui_context& ctx)
{
    // The bar is as high as the clip box, so moving it by one bar height takes it entirely out of
    // view.
    bar = add_child(ctx, new c_ui_element_capsule(0.0f, 0.0f, width, height, anchor_top_centre,
                                                  math_color8_from_u32(highlight_color),
                                                  mm_string("main_ui_circle")));
    apply(ctx);
}

void c_ui_component_highlight_hotbar::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_clip_container::update(platform, ctx);
    advance(opacity, shown);
    apply(ctx);
}

void c_ui_component_highlight_hotbar::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    alpha = value;
    apply(ctx);
}

// For a bar 0.01 high, opacity 0 puts y at -0.01, 0.5 at -0.005 and 1 at 0.
void c_ui_component_highlight_hotbar::apply(mm_ui_context& ctx)
{
    if (bar == nullptr)
        return;
    bar->set_alpha(ctx, faded(opacity.get(), alpha));
    // Hidden below the clip box at rest, level with it when fully shown.
    bar->y = (opacity.get() - 1.0f) * bar->height;
}
