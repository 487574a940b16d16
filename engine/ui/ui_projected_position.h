#pragma once

#include "engine/foundation/math/mm_vec.h"

// A point projected to the window (-1 to 1 across it in each direction, y up) as a UI
// position from the root's centre, for a window of aspect ratio `aspect` (width / height):
// the shorter window side is 2 units.
inline mm_vec2 ui_position_of_projected(mm_vec2 projected, float aspect)
{
    if (aspect > 1.0f)
        return {projected.x * aspect, projected.y};
    return {projected.x, projected.y / aspect};
}
