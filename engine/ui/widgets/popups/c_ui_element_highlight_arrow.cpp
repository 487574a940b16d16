/*
 * Draws attention to a point with three arrows that repeatedly travel towards it while growing
 * more opaque. init creates them hidden, place positions and turns the group and makes it visible,
 * and update then moves each arrow along the axis of the chosen side.
 */
#include "engine/ui/widgets/popups/c_ui_element_highlight_arrow.h"

#include "engine/foundation/math/mm_float_to_int.h"
#include "engine/ui/draw/ui_clip_stack.h"
#include "engine/ui/widgets/visuals/c_ui_element_rotation_image.h"

namespace
{

constexpr float pi = 3.1415927f;
// The gap between the arrow's tip and the point.
constexpr float gap = 0.02f;

} // namespace

c_ui_element_highlight_arrow::c_ui_element_highlight_arrow(float x_offset, float y_offset)
    : c_ui_element_composite_ext(x_offset, y_offset, size, size, 0, mm_color8{})
{
}

void c_ui_element_highlight_arrow::init(mm_ui_context& ctx)
{
    // The first slot shows whether init has run; a second run would add three more children.
    if (arrows[0] != nullptr)
        return;
    for (c_ui_element_rotation_image*& arrow : arrows)
        arrow = add_child(ctx, new c_ui_element_rotation_image(0.0f, 0.0f, width, 0, mm_color8{192, 120, 86, 255},
                                                               mm_string("highlight_arrow")));
    set_visible(false);
}

void c_ui_element_highlight_arrow::place(float point_x, float point_y, uint32_t arrow_side)
{
    float angle = 0.0f;
    switch (arrow_side)
    {
    // x and y are the group's top-left corner. Side 0 puts it below the point, 1 above, 2 to the
    // right and 3 to the left, each time with the gap between; the sprite needs no turn for side
    // 0.
    case 0:
        x = point_x - width * 0.5f;
        y = point_y - gap;
        break;
    case 1:
        x = point_x - width * 0.5f;
        y = point_y + height + gap;
        angle = pi;
        break;
    case 2:
        x = point_x + gap;
        y = point_y + height * 0.5f;
        angle = pi * 0.5f;
        break;
    case 3:
        x = point_x - width - gap;
        y = point_y + height * 0.5f;
        angle = pi * 1.5f;
        break;
    // Any other side keeps the previous position with the angle at 0, and update then fades the
    // arrows without moving them.
    default:
        break;
    }
    for (c_ui_element_rotation_image* arrow : arrows)
        if (arrow != nullptr)
            arrow->angle = angle;
    side = arrow_side;
    set_visible(true);
}

void c_ui_element_highlight_arrow::update(mm_platform& platform, mm_ui_context& ctx)
{
    mm_ui_element_composite::update(platform, ctx);
    const float step_y = height / float(period);
    const float step_x = width / float(period);
    for (uint32_t i = 0; i < 3; ++i)
    {
        c_ui_element_rotation_image* arrow = arrows[i];
        if (arrow == nullptr)
            continue;
        // One phase per call, whatever time has passed. All three advance together, so their
        // spacing is kept.
        phases[i] += 1;
        if (phases[i] >= period)
            phases[i] = 0;
        const float phase = float(phases[i]);
        // Phases end at period - 1, so full opacity is not quite reached. Were the period 30,
        // phase 15 would give 127.5, cut to 127, with the arrow halfway along.
        arrow->set_alpha(ctx, uint8_t(math_trunc_to_s32(double(255.0f / float(period) * phase)) & 0xff));
        switch (side)
        {
        case 0:
            // Each side ends its travel near 0, the group's own place: here from -height upwards,
            // on side 1 from +height downwards.
            arrow->y = step_y * phase - height;
            break;
        case 1:
            arrow->y = height - step_y * phase;
            break;
        case 2:
            arrow->x = width - step_x * phase;
            break;
        case 3:
            arrow->x = step_x * phase - width;
            break;
        default:
            break;
        }
    }
}

void c_ui_element_highlight_arrow::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x_at,
                                          float y_at)
{
    // Keeps enclosing clip areas from cutting the arrows; clipping is on afterwards regardless of
    // its earlier state.
    ui_clip_set_enabled(false);
    mm_ui_element_composite::render(platform, ctx, camera, x_at, y_at);
    ui_clip_set_enabled(true);
}
