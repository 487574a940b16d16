#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include <cstdint>

// The three colour words a block's moving parts are drawn in: its own base colours, or the
// caller's override colour in all three.
struct component_draw_paint
{
    uint32_t words[3] = {};

    component_draw_paint(const c_scene_vehicle_component_base& block, const vehicle_component_draw_args& args)
    {
        const mm_color8* own[3] = {&block.color_base, &block.color_base_2, &block.color_base_3};
        for (int i = 0; i < 3; ++i)
            words[i] = math_color8_to_u32(args.override_colors ? args.override_color : *own[i]);
    }
};
