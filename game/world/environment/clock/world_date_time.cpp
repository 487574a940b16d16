/*
 * Formats the clock's fields as text, with zeros put in front until a number has its least width;
 * a longer number is kept whole.
 */
#include "game/world/environment/clock/world_date_time.h"

namespace
{

mm_string date_time_padded(int32_t value, uint32_t digits)
{
    mm_string text = mm_string::construct_format_int(value, "%d");
    while (text.length < digits)
        text = mm_string("0").concat(text);
    return text;
}

} // namespace

mm_string world_date_time::format_time(const world_date_time& record)
{
    // Integer division drops the rest, so minute 58 shows as 55.
    const int32_t minutes = record.minute / 5 * 5;
    return date_time_padded(record.hour, 2).concat_c_string(":").concat(date_time_padded(minutes, 2));
}

mm_string world_date_time::format_date(const world_date_time& record)
{
    return date_time_padded(record.day + 1, 2)
        .concat_c_string("/")
        .concat(date_time_padded(record.month + 1, 2))
        .concat_c_string("/")
        .concat(date_time_padded(record.year, 4));
}
