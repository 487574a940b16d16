#include "engine/foundation/math/mm_float_to_int.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/mm_ui.h"

#include <algorithm>
#include <cmath>

namespace
{

// Squared stick lengths: beyond 0.3 the stick acts; within 0.25 it is back at rest.
constexpr float stick_active_squared = 0.09f;
constexpr float stick_rest_squared = 0.0625f;
// A captured element is dragged by this share of the stick per event.
constexpr float stick_drag = 0.005f;
constexpr float two_pi = 6.2831855f;

struct direction
{
    float x;
    float y;
};

// Up, right, down, left: clockwise from straight up.
constexpr direction directions[4] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}};

// The stick's direction rounded to the nearest of the four; a diagonal goes to the next
// one clockwise.
direction quantise(float sx, float sy)
{
    const float length = std::sqrt(sx * sx + sy * sy);
    float nx = 1.0f;
    float ny = 0.0f;
    if (length > 0.0f)
    {
        nx = sx / length;
        ny = sy / length;
    }
    const float turns = float(std::atan2(double(nx), double(ny))) * 4.0f / two_pi + 4.0f + 0.5f;
    // A stick of infinite length gives NaN, which converts to 0 (up) rather than overflowing.
    const int32_t k = math_trunc_to_s32(std::floor(turns)) & 3;
    return directions[k];
}

} // namespace

bool mm_ui::on_gamepad_axis(mm_platform& platform, const mm_vec2& stick)
{
    // The pad's y axis points down.
    const float sx = stick.x;
    const float sy = -stick.y;
    const float m = sx * sx + sy * sy;
    const bool active = m > stick_active_squared;
    if (active)
        ctx.gamepad_mode = 1;
    if (active && ctx.captured != nullptr)
        ctx.captured->on_mouse_move(ctx, 0.0f, 0.0f, sx * stick_drag, sy * stick_drag, 0);
    if (m < stick_rest_squared)
        stick_rearmed = 1;
    if (select_held || ctx.text_entry_active || !stick_rearmed || !active)
        return false;
    stick_rearmed = 0;

    mm_ui_navigation_box_list boxes;
    collect_navigation_boxes(platform, boxes);
    mm_ui_navigation_box* target = navigation_target(boxes, {sx, sy});
    if (target == nullptr)
        return false;
    if (target->element != ctx.hovered)
        set_hovered(target->element);
    return true;
}

mm_ui_navigation_box* mm_ui::navigation_target(const mm_ui_navigation_box_list& boxes, const mm_vec2& stick) const
{
    mm_ui_element* hovered = ctx.hovered;
    if (hovered == nullptr)
        return nullptr;
    const mm_ui_navigation_box* current = nullptr;
    for (const mm_ui_navigation_box* box : boxes)
    {
        if (box->element == hovered)
        {
            current = box;
            break;
        }
    }
    if (current == nullptr)
        return nullptr;

    const direction d = quantise(stick.x, stick.y);
    const float cx = current->centre_x;
    const float cy = current->centre_y;
    const float hw = current->half_width;
    const float hh = current->half_height;
    // The current box stretched by one unit towards the direction.
    const float left = cx - hw + std::min(d.x, 0.0f);
    const float right = cx + hw + std::max(d.x, 0.0f);
    const float bottom = cy - hh + std::min(d.y, 0.0f);
    const float top = cy + hh + std::max(d.y, 0.0f);

    // Boxes no element claimed lead nowhere: moving there would drop the hover.
    const auto eligible = [&](const mm_ui_navigation_box* b) {
        return b->element != nullptr && b->element != hovered;
    };

    // First pass: boxes in the stretched area, by their nearest projected point ahead.
    mm_ui_navigation_box* best = nullptr;
    float best_distance = 0.0f;
    for (mm_ui_navigation_box* b : boxes)
    {
        if (!eligible(b))
            continue;
        const float b_left = b->centre_x - b->half_width;
        const float b_right = b->centre_x + b->half_width;
        const float b_bottom = b->centre_y - b->half_height;
        const float b_top = b->centre_y + b->half_height;
        if (!(left <= b_right && b_left <= right && bottom <= b_top && b_bottom <= top))
            continue;
        float distance = d.x * (b->centre_x - cx) + d.y * (b->centre_y - cy);
        const float lower_left = d.x * (b_left - cx) + d.y * (b_bottom - cy);
        if (lower_left > 0.0f && lower_left <= distance)
            distance = lower_left;
        const float upper_right = d.x * (b_right - cx) + d.y * (b_top - cy);
        if (upper_right > 0.0f && upper_right <= distance)
            distance = upper_right;
        if (distance > 0.0f && (best == nullptr || distance < best_distance))
        {
            best = b;
            best_distance = distance;
        }
    }
    if (best != nullptr)
        return best;

    // Second pass: any box ahead of the middle of the current box's edge in the direction,
    // by how far ahead plus how far away it is.
    float best_score = 0.0f;
    for (mm_ui_navigation_box* b : boxes)
    {
        if (!eligible(b))
            continue;
        const float ox = b->centre_x - (d.x * hw + cx);
        const float oy = b->centre_y - (d.y * hh + cy);
        const float ahead = ox * d.x + oy * d.y;
        if (ahead <= 0.0f)
            continue;
        const float score = ahead + std::sqrt(ox * ox + oy * oy);
        if (best == nullptr || score < best_score)
        {
            best = b;
            best_score = score;
        }
    }
    return best;
}
