#pragma once

#include "game/vehicle/definitions/surfaces/surface_shape_record.h"

#include <array>

// The 67 surface shape records, indexed by kind. Kinds 0 to 8 are empty: their geometry is
// made by the triangle generators. Built among the static initialisers, before main, and
// read-only afterwards, so every thread may read it without a lock. Callers treat a kind
// above 66 as a kind without geometry.
const std::array<surface_shape_record, surface_shape_count>& surface_shape_table();
