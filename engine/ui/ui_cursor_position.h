#pragma once

#include "engine/foundation/math/mm_vec.h"

// A cursor in window units (-1 to 1 across the window in each direction, y down) as a point
// in UI units from the lower-left corner of a box of w x h centred on the window, for a
// window of aspect ratio `aspect` (width / height): the shorter window side is 2 units.
inline mm_vec2 ui_cursor_to_box(float aspect, float w, float h, float cx, float cy)
{
    if (aspect > 1.0f)
        return {aspect * cx + w * 0.5f, h * 0.5f - cy};
    return {w * 0.5f + cx, h * 0.5f - cy / aspect};
}
