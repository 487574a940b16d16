#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The names of inputs as the controls screen and action references in texts show them. Key
// and mouse-button names are fixed English; the pad words come from the localisation table.

// "space", "a", "f1", "num 0", "lshift" and so on for the engine's key codes 0 to 104;
// "invalid_key" for any other code.
mm_string input_key_name(uint32_t key);
// "lmb", "rmb", "mmb", "mb4" to "mb8" for buttons 0 to 7; "invalid_key" otherwise.
mm_string input_mouse_button_name(uint32_t button);
// "pad 1 button 3" for pad 0, button 2 (pad and button counted from 1).
mm_string input_gamepad_button_name(int32_t pad_index, uint32_t button);
// "pad 1 axis 4" for pad 0, axis 3; "None" when either is -1.
mm_string input_gamepad_axis_name(int32_t pad_index, int32_t axis);
// The heading of a category (e_input_category); empty outside 0 to 8.
mm_string input_category_name(uint32_t category);
