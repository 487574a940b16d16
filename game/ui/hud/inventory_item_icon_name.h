#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The sprite of an item kind in an inventory slot (1 large, 2 to 9 small, 10 outfit): an
// empty slot shows its placeholder; a kind outside the table shows the small one.
mm_string inventory_item_icon_name(uint32_t item_type, uint32_t slot_index);
