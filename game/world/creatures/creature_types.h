#pragma once

#include <cstdint>

// One row of the land-creature species table, shared by every creature of its kind.
struct creature_type_info
{
    // The row's own kind.
    int32_t type = 0;
    // Health of a new creature is 100 x strength x its scale.
    float strength = 0.0f;
    // Seating places the creature by these (metres, before the creature's scale).
    float height = 0.0f;
    float size = 0.0f;
    float foot_depth = 0.0f;
};

// Kinds 0 to 102.
constexpr int32_t creature_type_count = 103;

// The row of a kind; the table is built on the first call from any thread. Kinds arrive from
// saves and scripts unchecked: one outside 0 to 102 has no row and gives null.
creature_type_info* creature_types_get(int32_t kind);
