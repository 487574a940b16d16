#pragma once

#include <cstdint>

// What an inventory item holds as vehicle ammunition: the kind of round, its damage type
// and the calibre that fires it. Items that are no ammunition decode to kind 15, damage
// 5 and class 7.
struct ammo_item
{
    int32_t kind = 15;
    int32_t damage = 5;
    int32_t weapon_class = 7;
};

// The inventory item of rounds of a kind and damage type; 0 (no item) for a kind without
// items (the heaviest shells among them) or a damage type outside 0 to 4.
uint32_t ammo_item_id(int32_t kind, int32_t damage);
ammo_item ammo_item_decode(uint32_t item_id);

// The packed colour (red in the lowest byte) of items and rounds of a damage type.
uint32_t ammo_damage_color(int32_t damage);
