#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

// One value a player chose for an addon's property control on the new-game screen: a
// checkbox gives its state (value 0), a slider its value (checked false).
struct env_mod_property_value
{
    bool checked = false;
    float value = 0.0f;
};

// The chosen values of one enabled addon, in the order of its property panel, which is the
// order its script asks for them; each request takes the first one left.
struct env_mod_addon_choice
{
    mm_queue<env_mod_property_value> values;
    // The addon's folder path with its root prefix (as stored for the user data folder).
    mm_string path;
};
