/*
 * Runs the drag picture through its life: begin_drag fills it, places it and shows it, update
 * trails the target and steps the two blends, and once active is cleared the picture fades out and
 * hides itself. init has to run first, because begin_drag and update both reach through image and
 * icon.
 */
#include "game/editors/vehicle/ui/chooser/c_ui_component_dragged.h"

#include "engine/foundation/math/mm_float_to_int.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"

#include <algorithm>

namespace
{

constexpr uint32_t anchor_centre = 4;
constexpr mm_color8 opaque_white{255, 255, 255, 255};

} // namespace

c_ui_component_dragged::c_ui_component_dragged()
    : c_ui_element_composite_ext(0.0f, 0.0f, side, side, anchor_centre, mm_color8{})
{
    visible = 0;
}

void c_ui_component_dragged::init(mm_ui_context& ctx)
{
    image = add_child(ctx, new c_ui_element_image(0.0f, 0.0f, side, side, 0, opaque_white));
    icon = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, side, 0, mm_string(), opaque_white));
}

void c_ui_component_dragged::begin_drag(mm_ui_context& ctx, float at_x, float at_y,
                                        const component_chooser_entry* dragged)
{
    // Stored before the null check, so a drag without an entry also drops the entry of the
    // previous drag.
    entry = dragged;
    dragging = 1;
    if (dragged == nullptr)
        return;
    component_chooser_entry_show_picture(ctx, *dragged, *image, *icon);
    x = at_x;
    y = at_y;
    // Position and target start equal, so the picture does not glide over from where the last drag
    // ended. The blends are not reset: a drag begun during a fade-out carries on from the current
    // size and opacity.
    target_x = at_x;
    target_y = at_y;
    active = 1;
    visible = 1;
    apply_blends(ctx);
}

void c_ui_component_dragged::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    // Each step leaves 70% of the gap: 1.0 becomes 0.7, then 0.49, so the picture nears a resting
    // target without overshooting it.
    x += (target_x - x) * follow;
    y += (target_y - y) * follow;
    const float goal = active != 0 ? 1.0f : 0.0f;
    opacity.set_target(goal);
    scale.set_target(goal);
    opacity.update();
    scale.update();
    // Clearing active does not hide the picture at once; it stays visible until the opacity blend
    // has finished.
    if (active == 0 && !opacity.is_blending())
        visible = 0;
    apply_blends(ctx);
}

void c_ui_component_dragged::apply_blends(mm_ui_context& ctx)
{
    const float edge = side * scale.get();
    width = edge;
    height = edge;
    // The cap keeps the cast from wrapping above 255, and fractions are cut off: opacity 0.5 gives
    // 127.
    const uint8_t alpha = uint8_t(std::min(255u, math_trunc_to_u32_saturating(opacity.get() * 255.0f)));
    for (c_ui_element_composite_ext* part : {static_cast<c_ui_element_composite_ext*>(image),
                                             static_cast<c_ui_element_composite_ext*>(icon)})
    {
        part->set_size(ctx, edge, edge);
        part->set_alpha(ctx, alpha);
    }
}
