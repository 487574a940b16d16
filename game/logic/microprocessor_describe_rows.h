#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// One line of a node's settings text: a caption and its value.
struct microprocessor_describe_row
{
    mm_string label;
    mm_string value;
};

// The settings a node shows under its name in the editor, in order.
using microprocessor_describe_rows = mm_queue<microprocessor_describe_row>;

// The value printed with "%.2f".
void microprocessor_describe_rows_add_float(microprocessor_describe_rows& rows, const mm_string& label, float value);
void microprocessor_describe_rows_add_u32(microprocessor_describe_rows& rows, const mm_string& label, uint32_t value);
// Replaces `text` with the rows as "<0>label: <1>value", joined by "\n"; no rows give "".
void microprocessor_describe_rows_format(const microprocessor_describe_rows& rows, mm_string& text);
