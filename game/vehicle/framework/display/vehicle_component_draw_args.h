#pragma once

#include "engine/foundation/image/mm_color8.h"

#include <cstdint>

// What the caller of a body's draw hands through to each block it draws.
struct vehicle_component_draw_args
{
    // Leaves out parts a view does not want (a parachute's canopy, a seat's hat).
    bool suppress_parts = false;
    // Draws every paint channel in `override_color` instead of the block's colours.
    bool override_colors = false;
    mm_color8 override_color{};
    uint32_t flags = 0;
    // Lit parts at full brightness whatever the block's power (editor and previews).
    bool show_lit = false;
    // Moving parts (needles, vanes, hands, plungers) are drawn.
    bool draw_moving_parts = true;
    // The editor's pass: blocks show what they are set up to hold.
    bool editor_pass = false;
    // Stores show the contents they are set to start with even when empty.
    bool show_contents = false;
};
