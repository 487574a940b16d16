#pragma once

#include <cstdint>

// The kind of round a weapon holds or fires, as the world's projectile list carries it.
// The ammunition kinds of the seven calibres, the launcher's two rockets, and "none" for
// an inventory item that is no ammunition.
enum e_projectile_type : int32_t
{
    projectile_type_machine_gun = 6,
    projectile_type_light_autocannon = 7,
    projectile_type_rotary_autocannon = 8,
    projectile_type_heavy_autocannon = 9,
    projectile_type_rocket = 10,
    projectile_type_rocket_heavy = 11,
    projectile_type_battle_cannon = 12,
    projectile_type_artillery = 13,
    projectile_type_bertha = 14,
    projectile_type_none = 15,
};
