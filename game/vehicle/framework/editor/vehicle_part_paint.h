#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/templates/mm_queue.h"

// The colours an editor paints a new part with: the three base colours and one colour per
// surface, in surface order.
struct vehicle_part_paint
{
    mm_color8 color_base{};
    mm_color8 color_base_2{};
    mm_color8 color_base_3{};
    mm_queue<mm_color8> surface_colors;
};
