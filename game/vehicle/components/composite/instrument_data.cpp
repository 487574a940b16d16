#include "game/vehicle/components/composite/instrument_data.h"

#include <cmath>

mm_color8* instrument_data::get_color_slot_at(const mm_vec2& point)
{
    resize_col_extra_for_type();
    const uint32_t count = col_extra.count;
    if (count == 0)
        return &col;
    if (type == type_bar_segment)
    {
        // Segment 4 starts at the centre; points beyond either end take the end segment.
        const float slot = std::floor(point.x / bar_segment_spacing) + 4.0f;
        const float last = float(count - 1);
        const float clamped = slot > 0.0f ? (slot < last ? slot : last) : 0.0f;
        return col_extra.at(uint32_t(clamped));
    }
    if (!(point.x * point.x + point.y * point.y > 0.000001f))
        return col_extra.at(0);
    const float length = std::sqrt(point.x * point.x + point.y * point.y);
    constexpr float two_pi = 6.2831853f;
    const float angle = math_vec2_signed_angle(mm_vec2{point.x / length, point.y / length}, mm_vec2{1.0f, 0.0f});
    // Segments lie every eighth of a turn; an angle just below 0 wraps to the last one. A
    // point that is not a number picks the first.
    const float slot = std::floor(angle / two_pi * 8.0f + 0.5f);
    if (!(std::fabs(slot) <= 8.0f))
        return col_extra.at(0);
    return col_extra.at(uint32_t(int32_t(slot)) % count);
}
