#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/net/records/c_inventory_item.h"

// The one-line status of an item that the interaction tooltips put below its name: remaining
// air, battery, water or gas, or the count, with colour tags for the text layout (label in
// entry 1; a value at its full level in entry 2, below it in entry 3). Empty for kinds that
// show no status.
mm_string item_status_text(const c_inventory_item& item);
