#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/net/records/c_inventory_item.h"
#include "game/services/items/c_item_data.h"

#include <cstdint>

// Writes every item kind's localised name and control hint from the current texts. Runs once
// at start-up, right after the built-in texts are registered.
void item_types_refresh_texts();

// The record of a kind; a kind above 78 gives kind 0's.
c_item_data& item_type_get(uint32_t type);
mm_string item_type_get_name(uint32_t type);
mm_string item_type_get_hint(uint32_t type);

// Makes `item` a new item of the kind: its full level and starting count, white. The
// record's other fields stay as the caller made them. A kind above 78 makes the empty item.
void item_type_make_item(uint32_t type, c_inventory_item& item);

// Charges (`uses`) of `from` moved onto `into`, an item of the same type, while `into` holds
// fewer than the type's most and `from` has any; returns how many moved. Nothing for types
// that never merge. Counted in 64 bits, so a huge or negative count from a file or a peer
// neither loops nor wraps.
int32_t item_type_move_charges(c_inventory_item& into, c_inventory_item& from);
