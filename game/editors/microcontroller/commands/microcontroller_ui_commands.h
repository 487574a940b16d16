#pragma once

#include <cstdint>

class c_microprocessor_editor;
class c_persistent_data;
class mm_platform;

// The microcontroller editor's UI command codes, offered by the vehicle editor before it
// handles them itself. True when the code is the microcontroller editor's, whether or not
// its condition held; the back button (101), the block update's confirmation (103) and
// every other code are left to the vehicle editor. `settings` holds the hotbar texts and
// the backup slot.
bool microcontroller_handle_ui_command(c_microprocessor_editor& editor, mm_platform& platform,
                                       c_persistent_data& settings, uint32_t code);
