#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class mm_dev_ui_item_selector;

// The rules behind the simulation's UI commands that read developer controls or compute
// values, kept apart from the command table so each can be checked alone.

// The selected item's value; 0 for a missing selector or one without items.
int32_t simulation_selector_value(const mm_dev_ui_item_selector* selector);
// A decimal number typed in an edit box; empty or unreadable text gives 0.
float simulation_parse_float(const mm_string& text);
int32_t simulation_parse_int(const mm_string& text);

// The vehicle file a developer spawn reads: the debris folder, or the vehicles folder for
// source 1, then the typed name with ".xml", or the autosave when no name is typed.
mm_string simulation_debug_vehicle_path(const mm_string& name, int32_t source);

// Every creature kind spawned at once, on a square grid 3 m apart around the player.
constexpr int32_t simulation_creature_grid_count = 103;
mm_vec3 simulation_creature_grid_offset(int32_t kind);


// The photo-mode logo's place for the "Logo" value: 0 hidden, 1 to 6 the corners and edge
// middles of the top and bottom rows.
struct simulation_logo_place
{
    bool shown = false;
    uint32_t anchor = 0;
    float x = 0.0f;
    float y = 0.0f;
};
simulation_logo_place simulation_logo_placement(int32_t value);
// The "Logo Color" value's colour (red in the lowest byte); white for values outside 1 to 4.
uint32_t simulation_logo_color(int32_t value);
