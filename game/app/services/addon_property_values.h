#pragma once

#include "engine/foundation/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// One value a player chose for an addon's property control on the new-game screen: a
// checkbox's state in byte 0 (0 false), a slider's 32-bit float in bytes 4 to 7.
struct addon_property_value
{
    uint8_t bytes[8] = {};
};

// The chosen values of one addon, in the order its script asks for them; each request takes
// the first one left.
struct c_addon_property_values
{
    // The addon's folder path with its root prefix.
    mm_string path;
    mm_queue<addon_property_value> values;
};
