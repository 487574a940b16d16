#include "engine/ui/mm_ui.h"

#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_gl.h"

#include <algorithm>

namespace
{

constexpr uint32_t update_step_ms = 16;
constexpr uint32_t step_ms_max = 1000;

} // namespace

mm_ui::mm_ui(clock_function clock)
    : mm_ui_element_composite(0.0f, 0.0f, 0.0f, 0.0f, 4, mm_color8{}), clock_ms(clock)
{
    camera.set_extents(-1.0f, 1.0f, -1.0f, 1.0f);
}

void mm_ui::init(mm_resource_manager& manager, mm_audio* audio, const mm_shared_data<mm_font>& font,
                 mm_resource_texture* font_texture, const mm_shared_data<mm_font>& fixed_font,
                 mm_resource_texture* fixed_font_texture)
{
    ctx.init(manager, audio, font, font_texture, fixed_font, fixed_font_texture);
    camera.transform.m[14] = -1.0;
    select_held = 0;
}

void mm_ui::update(mm_platform& platform)
{
    if (ctx.gamepad_mode)
        keep_gamepad_hover(platform);

    const uint32_t now = clock_ms();
    // Unsigned, so the step clock keeps going across the wrap of the millisecond clock.
    const uint32_t elapsed = now - last_update_ms;
    if (elapsed <= update_step_ms)
        return;
    ctx.modal = nullptr;
    // A stall counts as a second at most, so that one long frame does not end a fade at once.
    ctx.step_ms = stepped ? std::min(now - last_step_clock_ms, step_ms_max) : update_step_ms;
    stepped = true;
    last_step_clock_ms = now;
    mm_ui_element_composite::update(platform, ctx);
    // The later of one step on and one step behind now, judged by the time elapsed rather
    // than by value, which would pick the wrong one when the clock wraps between them.
    last_update_ms = elapsed < 2 * update_step_ms ? last_update_ms + update_step_ms : now - update_step_ms;
}

void mm_ui::keep_gamepad_hover(mm_platform& platform)
{
    mm_ui_navigation_box_list boxes;
    collect_navigation_boxes(platform, boxes);
    if (boxes.empty())
    {
        if (ctx.hovered != nullptr)
        {
            ctx.hovered->on_hover_leave(ctx);
            if (ctx.hovered != nullptr)
                ctx.hovered->is_hovered = 0;
        }
        return;
    }

    const auto claimed = [&](const mm_ui_element* element) {
        for (const mm_ui_navigation_box* box : boxes)
            if (box->element == element)
                return true;
        return false;
    };
    mm_ui_element* candidate = boxes.get(0)->element;
    const bool keep = ctx.hovered != nullptr && ctx.hovered->is_navigation_target() && claimed(ctx.hovered);
    if (ctx.modal == nullptr && ctx.hover_request != nullptr && ctx.hover_request->is_navigation_target() &&
        claimed(ctx.hover_request))
    {
        // Used up even when the hover stays.
        candidate = ctx.hover_request;
        ctx.hover_request = nullptr;
    }
    if (!keep)
        set_hovered(candidate);
}

void mm_ui::set_hovered(mm_ui_element* target)
{
    mm_ui_element* old = ctx.hovered;
    if (old != nullptr)
    {
        old->on_hover_leave(ctx);
        // Unless the handler took the element out of the tree.
        if (ctx.hovered == old)
            old->is_hovered = 0;
    }
    ctx.hovered = target;
    if (target != nullptr)
    {
        target->on_hover_enter(ctx);
        if (ctx.hovered == target)
            target->is_hovered = 1;
    }
}

mm_vec2 mm_ui::half_screen(float aspect)
{
    if (aspect > 1.0f)
        return {aspect, 1.0f};
    return {1.0f, 1.0f / aspect};
}

void mm_ui::fit_to_screen(float aspect)
{
    const mm_vec2 half = half_screen(aspect);
    width = 2.0f * half.x;
    height = 2.0f * half.y;
    camera.set_extents(-width * 0.5f, width * 0.5f, -height * 0.5f, height * 0.5f);
    camera.update(aspect);
}

void mm_ui::render(mm_platform& platform)
{
    fit_to_screen(platform.aspect);
    // The scene's passes leave their own blending (additive at some graphics settings).
    gl_set_alpha_blending();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    const float left = -width * 0.5f;
    const float bottom = -height * 0.5f;
    mm_ui_element_composite::render(platform, ctx, camera, left, bottom);
    mm_ui_element_composite::render_overlay(platform, ctx, camera, left, bottom);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void mm_ui::release(mm_ui_context& context)
{
    mm_ui_element_composite::release(context);
    ctx.release_resources();
}

void mm_ui::collect_navigation_boxes(mm_platform& platform, mm_ui_navigation_box_list& boxes)
{
    // The whole root, also for portrait windows, whose screen is taller than 2 units.
    const mm_vec2 half = half_screen(platform.aspect);
    const mm_vec2 min{-half.x, -half.y};
    const mm_vec2 max{half.x, half.y};
    const float left = -width * 0.5f;
    const float bottom = -height * 0.5f;
    if (ctx.modal != nullptr)
    {
        const mm_vec2 at = screen_position(*ctx.modal);
        ctx.modal->collect_navigation_boxes(left + at.x, bottom + at.y, min, max, boxes);
        return;
    }
    mm_ui_element_composite::collect_navigation_boxes(left, bottom, min, max, boxes);
}

mm_vec2 mm_ui::screen_position(const mm_ui_element& element) const
{
    mm_vec2 at;
    get_screen_position(element, at.x, at.y);
    return at;
}
