#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The text of help popup `index` (0 to 11) as it stands now: its localised hint with the
// key it names, a fixed key or the current bindings of its actions, each in brackets.
mm_string vehicle_editor_help_popup_text(uint32_t index);
