#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// Bulk resources: coal, ores and ingots, carried as items of one type whose `uses` holds
// the resource kind, 0 to 11. Any other kind counts as coal.
constexpr uint32_t item_type_bulk_resource = 28;

// The localised name of the kind.
mm_string resource_kind_name(uint32_t kind);
// How many updates a spawned bulk resource of the kind lives: gold ore and the ingots
// 14400, the rest 3600.
uint32_t resource_kind_lifespan(uint32_t kind);
