/*
 * Collects caption and value pairs as text and joins them into one string; numbers are turned into
 * text when a row is added, so the formatter handles strings only.
 */
#include "game/logic/microprocessor_describe_rows.h"

void microprocessor_describe_rows_add_float(microprocessor_describe_rows& rows, const mm_string& label, float value)
{
    rows.push_back(microprocessor_describe_row{label, mm_string::construct_format_float(value, "%.2f")});
}

void microprocessor_describe_rows_add_u32(microprocessor_describe_rows& rows, const mm_string& label, uint32_t value)
{
    rows.push_back(microprocessor_describe_row{label, mm_string::construct_from_u64(value)});
}

void microprocessor_describe_rows_format(const microprocessor_describe_rows& rows, mm_string& text)
{
    text.assign_c_string("");
    for (uint32_t i = 0; i < rows.size(); ++i)
    {
        const microprocessor_describe_row& row = rows.get(i);
        // The break goes before each row but the first, so no newline trails: Min 0.00 and Max
        // 1.00 give "<0>Min: <1>0.00", a newline, then "<0>Max: <1>1.00".
        if (i > 0)
            text.push_back('\n');
        text.append(mm_string("<0>"));
        text.append(row.label);
        text.append(mm_string(": <1>"));
        text.append(row.value);
    }
}
