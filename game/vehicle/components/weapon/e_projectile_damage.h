#pragma once

#include <cstdint>

// What a round does where it lands. Rounds in a box are counted per type 0 to 4;
// "unloaded" marks a holder or a box set to be stocked with nothing.
enum e_projectile_damage : int32_t
{
    projectile_damage_kinetic = 0,
    projectile_damage_high_explosive = 1,
    projectile_damage_fragmentation = 2,
    projectile_damage_armor_piercing = 3,
    projectile_damage_incendiary = 4,
    projectile_damage_unloaded = 5,
};

// The damage types a box counts separately.
constexpr int32_t projectile_damage_count = 5;

inline bool projectile_damage_is_round(int32_t damage)
{
    return damage >= 0 && damage < projectile_damage_count;
}
