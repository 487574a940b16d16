#pragma once

#include <cstdint>

// How many units of a kind of ammunition one purchase is worth (the price of a round in
// rounds bought): 8 → 2, 9 → 5, 12 → 50, 13 → 100, 14 → 500, any other kind 1; doubled
// when `doubled` is not zero.
int32_t ammo_kind_get_amount(int32_t kind, int32_t doubled);
